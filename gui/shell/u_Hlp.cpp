/*
 * Shows the help text in a browser window, scrolled to the section of a context number. Montre
 * reads the file, settles the window's modality and shows it before Charge fills it; Traduit
 * reloads an open window at the remembered contexte_.
 */
#include "u_Hlp.h"

#include <QApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Text1252.h"
#include "shell/Aide.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

TfrmHlp::TfrmHlp(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    setObjectName("frmHlp");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    txt_Aide = new QTextBrowser(this);
    txt_Aide->setObjectName("txt_Aide");
    // Links between sections only; the guide opens nothing else.
    txt_Aide->setOpenLinks(false);
    connect(txt_Aide, &QTextBrowser::anchorClicked, this, [this](const QUrl& lien) {
        // A link such as "#score" has only a fragment and scrolls; one with a scheme or a path is
        // ignored.
        if (lien.scheme().isEmpty() && lien.path().isEmpty() && !lien.fragment().isEmpty())
            txt_Aide->scrollToAnchor(lien.fragment());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txt_Aide);
    resize(660, 560);
}

bool TfrmHlp::Montre(int contexte) {
    std::string fichier;
    // Read before the window is touched, so a failure leaves an open guide as it was.
    if (!LitFichierAide(velk_.strings.FichierAide, fichier)) {
        // Without this, F1 would do nothing and say nothing.
        velk_.messages.Erreur(velk_.strings.sLectureRefusee + TexteChemin(velk_.strings.FichierAide));
        return false;
    }
    const bool dejaVisible = isVisible();
    const bool surModal = QApplication::activeModalWidget() && QApplication::activeModalWidget() != this;
    // Qt applies a new modality only when a window is next shown, so an open one is hidden here
    // and shown again below, without being centred a second time.
    if (dejaVisible && (windowModality() == Qt::ApplicationModal) != surModal) hide();
    setWindowModality(surModal ? Qt::ApplicationModal : Qt::NonModal);
    if (!isVisible()) {
        if (!dejaVisible) Centre(*this);
        show();
    }
    Charge(fichier, contexte);
    raise();
    activateWindow();
    return true;
}

void TfrmHlp::Traduit() {
    if (!isVisible()) return;
    std::string fichier;
    // The guide of the old language closes when the new one cannot be read.
    if (LitFichierAide(velk_.strings.FichierAide, fichier))
        Charge(fichier, contexte_);
    else
        hide();
}

void TfrmHlp::Charge(const std::string& fichier, int contexte) {
    const int langue = velk_.strings.LangueTextes;
    contexte_ = contexte;
    ancre_ = AncreAide(langue, contexte);
    setWindowTitle(VersQString(velk_.strings.Titre + " - " + velk_.strings.sAide));
    txt_Aide->setHtml(QString::fromUtf8(GuideLangue(fichier, langue)));
    // The anchor exists only once setHtml has loaded the new text, so the scroll comes last.
    txt_Aide->scrollToAnchor(QString::fromStdString(ancre_));
}

}  // namespace velk
