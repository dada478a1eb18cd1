/*
 * Collects the layout options for a text export, previews them, then runs the export. The two
 * scroll bars set the number of columns and rows, and Visuel redraws the sample page whenever one
 * of them moves. c_OkClick passes Options to ExporteAscii, shows progress in t_Inf through
 * callbacks, and hands the resulting bytes to EcritExport. The work is done inside the click
 * handler, so the dialog handles no ordinary events until it ends.
 */
#include "u_Exp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

TfrmExp::TfrmExp(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmExp", 354, 184);

    pnl_Exp = Place(new Panel(this), 8, 8, 337, 121);
    pct_Page = Place(new PictureBox(pnl_Exp, 65, 85), 16, 8, 65, 85);
    pct_Page->setObjectName("pct_Page");
    pct_Page->setEnabled(false);
    hs_Hor = Place(new QScrollBar(Qt::Horizontal, pnl_Exp), 16, 92, 65, 17);
    hs_Hor->setObjectName("hs_Hor");
    hs_Hor->setRange(2, 3);
    hs_Hor->setValue(2);
    // Ranges and values are set before the signals are connected, so Visuel does not run during
    // construction.
    hs_Ver = Place(new QScrollBar(Qt::Vertical, pnl_Exp), 80, 8, 17, 85);
    hs_Ver->setObjectName("hs_Ver");
    hs_Ver->setRange(3, 4);
    hs_Ver->setValue(3);
    t_Inf = Place(new QLineEdit(pnl_Exp), 132, 32, 165, 20);
    t_Inf->setObjectName("t_Inf");
    t_Inf->setEnabled(false);
    t_Inf->hide();
    chk_Tri = Place(new QCheckBox(pnl_Exp), 120, 96, 193, 17);
    chk_Tri->setObjectName("chk_Tri");

    pnl_Bouton = Place(new Panel(this), 8, 136, 337, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 16, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 240, 8);

    connect(hs_Hor, &QScrollBar::valueChanged, this, [this] { hs_VerChange(); });
    connect(hs_Ver, &QScrollBar::valueChanged, this, [this] { hs_VerChange(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

void TfrmExp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Centre(*this);
    FormShow();
}

// The sort box is reset at each showing, but the scroll bars are not touched, so the chosen layout
// lasts as long as the form object.
void TfrmExp::FormShow() {
    const StringTable& t = velk_.strings;
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    chk_Tri->setText(VersQString(t.sOptTri));
    chk_Tri->setChecked(false);
    t_Inf->hide();
    c_Annuler->setFocus();
    Visuel();
}

void TfrmExp::hs_VerChange() { Visuel(); }

void TfrmExp::Visuel() {
    QImage& im = pct_Page->image;
    {
        // The painter lives in its own block so that it is finished with the image before the
        // update.
        QPainter p(&im);
        // Drawn as the old canvas drew a rectangle: its pen outline, the
        // right and bottom edges left out.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(0, 0, im.width() - 1, im.height() - 1);
        p.setBrush(CouleurPlateau(velk_.settings.Couleur));
        // Cells are 20 pixels apart and cover 15 with their outline. Column 3 starts at 45 and
        // ends at 59, row 4 starts at 65 and ends at 79, so the largest layout still fits the 65
        // by 85 page.
        for (int i = 1; i <= hs_Ver->value(); ++i)
            for (int j = 1; j <= hs_Hor->value(); ++j) p.drawRect(20 * j - 15, 20 * i - 15, 14, 14);
    }
    pct_Page->update();
}

OptionsExport TfrmExp::Options() const { return {hs_Hor->value(), hs_Ver->value(), chk_Tri->isChecked()}; }

void TfrmExp::Progres(const QString& texte) {
    t_Inf->setText(texte);
    // Paints at once; a queued update would wait for the event loop, which does not run during the
    // export.
    t_Inf->repaint();
}

void TfrmExp::c_OkClick() {
    t_Inf->clear();
    t_Inf->show();
    std::string bytes;
    {
        const CurseurSablier sablier;
        ProgresExport progres;
        progres.tri = [this] { Progres(chk_Tri->text()); };
        // For the third of 120 games the field reads 3/120.
        progres.partie = [this](int j, int n) { Progres(QString("%1/%2").arg(j).arg(n)); };
        bytes = ExporteAscii({velk_.store, velk_.players, velk_.tournaments}, velk_.selection, velk_.game, Options(),
                             progres);
        // An empty result writes no file, yet the dialog still closes with accept.
        if (!bytes.empty()) EcritExport(velk_.files, bytes, velk_.strings, velk_.messages);
    }
    accept();
}

// The base class is named explicitly: a plain reject() would come back here through the override
// and recurse without end.
void TfrmExp::c_AnnulerClick() { QDialog::reject(); }

void TfrmExp::reject() { c_AnnulerClick(); }

}  // namespace velk
