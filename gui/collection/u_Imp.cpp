/*
 * Lays out the printed page as a disabled dialog and turns it into an image for a paint device.
 * FormShow composes the pictures and the date, Page renders the widget as it stands, and Imprime
 * draws that image on the device. FormShow must have run first, as the other two compose nothing.
 * The window title doubles as a busy mark: while it is not empty, the dialog refuses to close.
 */
#include "u_Imp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>

#include "collection/PrintPage.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

// The frame of the page: a black outline of one pixel, white inside.
class Cadre : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        // A one pixel pen covers one pixel more than the size given, so a width of 599 is drawn as
        // 598 to fill columns 0 to 598 and keep the right edge visible.
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
};

}  // namespace

TfrmImp::TfrmImp(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmImp", kLargeurPage, kHauteurPage);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Black on white in every state: the page is disabled so that it takes no input.
    QPalette pal = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, Qt::white);
        pal.setColor(group, QPalette::WindowText, Qt::black);
    }
    setPalette(pal);
    setAutoFillBackground(true);

    shp_Cadre = Place(new Cadre(this), 0, 0, kLargeurPage, kHauteurPage);
    pct_Col = Place(new PictureBox(this, 300, 17), 36, 2, 300, 17);
    pct_Lig = Place(new PictureBox(this, 17, 300), 2, 32, 17, 300);
    pct_Oth = Place(new PictureBox(this, 321, 321), 20, 20, 321, 321);
    l_Date = Place(new QLabel(this), 384, 16, 177, 17);
    l_Date->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pct_Inf = Place(new PictureBox(this, 81, 41), 432, 49, 81, 41);
    pct_Pos = Place(new PictureBox(this, 241, 241), 352, 100, 241, 241);
    setEnabled(false);
}

// Runs on spontaneous shows too, so a restored window gets a fresh page and date.
void TfrmImp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Centre(*this);
    FormShow();
}

void TfrmImp::FormShow() {
    ImagesPage images;
    ComposePage(images, velk_.game);
    pct_Col->image = images.col;
    pct_Lig->image = images.lig;
    pct_Oth->image = images.oth;
    pct_Inf->image = images.inf;
    pct_Pos->image = images.pos;
    l_Date->setText(TexteDateImp(QDateTime::currentDateTime(), QLocale::system()));
    for (PictureBox* p : {pct_Col, pct_Lig, pct_Oth, pct_Inf, pct_Pos}) p->update();
}

QImage TfrmImp::Page() {
    QImage page(kLargeurPage, kHauteurPage, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before rendering.
    page.fill(Qt::white);
    render(&page);
    return page;
}

bool TfrmImp::Imprime(QPagedPaintDevice& device) {
    const QImage page = Page();
    QPainter p;
    if (!p.begin(&device)) return false;
    // The target rectangle follows the device resolution, and drawImage scales the page to fit it.
    p.drawImage(ZoneImpression(device.logicalDpiX(), device.logicalDpiY()), page);
    return p.end();
}

void TfrmImp::closeEvent(QCloseEvent* e) {
    if (!windowTitle().isEmpty()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmImp::reject() {
    // Escape calls reject without a close event, so the title is tested here as well as in
    // closeEvent.
    if (!windowTitle().isEmpty()) return;
    QDialog::reject();
}

}  // namespace velk
