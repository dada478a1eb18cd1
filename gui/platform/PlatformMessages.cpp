#include "PlatformMessages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTranslator>

#include "core/Text1252.h"
#include "shell/StringTable.h"

namespace velk {

namespace {

// The window manager's frame puts an icon and three buttons beside the title.
constexpr int kMargeTitre = 120;

// Qt's own translation of each language; English needs none.
const char* TraductionQt(int langue) {
    switch (langue) {
        case LangueAnglais: return nullptr;
        case LangueEspagnol: return "qtbase_es";
        default: return "qtbase_fr";
    }
}

void TexteBouton(QMessageBox& box, QMessageBox::StandardButton b, const std::string& texte) {
    if (QAbstractButton* bouton = box.button(b); bouton && !texte.empty()) bouton->setText(VersQString(texte));
}

// Room for the whole title in the window manager's bar, whose font is
// bolder than the box's own.
void PlacePourLeTitre(QMessageBox& box) {
    auto* grille = qobject_cast<QGridLayout*>(box.layout());
    if (!grille) return;
    QFont f = box.font();
    f.setBold(true);
    const int largeur = QFontMetrics(f).horizontalAdvance(box.windowTitle()) + kMargeTitre;
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grille->rowCount(), 0, 1,
                    grille->columnCount());
}

bool Boite(QWidget* proprietaire, QMessageBox::Icon icone, const std::string& text, bool annuler,
           const StringTable* textes) {
    // A language change still on its way would give the buttons Qt's texts back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QMessageBox::StandardButtons boutons = annuler ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(icone, QApplication::applicationName(), VersQString(text), boutons, proprietaire);
    box.setDefaultButton(QMessageBox::Ok);
    if (textes) {
        TexteBouton(box, QMessageBox::Ok, textes->sOk);
        TexteBouton(box, QMessageBox::Cancel, textes->sAnnuler);
    }
    PlacePourLeTitre(box);
    // A disabled owner (the print page takes no input) must not disable its box.
    box.setEnabled(true);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace

PlatformMessages::PlatformMessages(QWidget* parent) : parent_(parent) {}

PlatformMessages::~PlatformMessages() {
    if (traduction_) QCoreApplication::removeTranslator(traduction_.get());
}

void PlatformMessages::SetTextes(const StringTable* textes) {
    textes_ = textes;
    suivi_ = std::make_unique<QObject>();
    // The main window names the application after the title of the texts
    // each time a language is applied.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::applicationNameChanged, suivi_.get(), [this] { SuitLangue(); });
    SuitLangue();
}

void PlatformMessages::SuitLangue() {
    const int langue = textes_ ? textes_->LangueTextes : LangueFrancais;
    if (langue == langueQt_) return;
    langueQt_ = langue;
    if (traduction_) QCoreApplication::removeTranslator(traduction_.get());
    traduction_.reset();
    const char* nom = TraductionQt(langue);
    if (!nom) return;
    auto t = std::make_unique<QTranslator>();
    // Without Qt's translations installed, Qt's few texts stay in English.
    if (t->load(QString::fromLatin1(nom), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t.get()))
        traduction_ = std::move(t);
}

QWidget* PlatformMessages::Proprietaire() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return w;
    if (QWidget* actif = QApplication::activeWindow()) return actif;
    return parent_;
}

void PlatformMessages::Information(const std::string& text) {
    SuitLangue();
    Boite(Proprietaire(), QMessageBox::Information, text, false, textes_);
}

bool PlatformMessages::Confirme(const std::string& text) {
    SuitLangue();
    return Boite(Proprietaire(), QMessageBox::Question, text, true, textes_);
}

void PlatformMessages::Erreur(const std::string& text) {
    SuitLangue();
    Boite(Proprietaire(), QMessageBox::Critical, text, false, textes_);
}

std::string PlatformMessages::ChoisitDossier(const std::string& titre, const std::string& depart) {
    SuitLangue();
    const QString d =
        QFileDialog::getExistingDirectory(Proprietaire(), VersQString(titre), QString::fromLocal8Bit(depart.c_str()));
    return d.toLocal8Bit().toStdString();
}

}  // namespace velk
