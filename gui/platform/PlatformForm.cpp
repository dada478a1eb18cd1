/*
 * Supplies the shared widgets and helpers that forms are built from, all laid out in fixed pixels.
 * A dialog registers each scroll bar and edit box pair once through SuitPaire. From then on its
 * event filter sees their focus changes and key presses, moves typed text to the bar and runs the
 * pair's callbacks. The remaining pieces paint pictures and shapes, scope the wait cursor, and
 * read or set window geometry without the window manager's frame.
 */
#include "PlatformForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformSpin.h"

namespace velk {

// The font families are looked up on the first call only, so the application object must already
// exist by then. The size is in pixels, not points, so text keeps its proportion to the fixed
// pixel layouts.
QFont FontePrincipale() {
    static const bool hasMsSans = QFontDatabase::families().contains("MS Sans Serif");
    QFont f(hasMsSans ? QString("MS Sans Serif") : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

void PrepareForm(QWidget& form, const char* objectName, int clientWidth, int clientHeight) {
    form.setObjectName(objectName);
    form.setFont(FontePrincipale());
    // Makes the minimum and maximum sizes equal, which is how QtPlacedWindow::SetBounds recognises
    // a form that must keep its size.
    form.setFixedSize(clientWidth, clientHeight);
}

void DialogForm::SuitPaire(QScrollBar* bar, QLineEdit* edit, Messages& messages, std::function<void()> barreQuittee,
                           std::function<void()> texteRepris) {
    // The pair keeps plain pointers, so the bar, the edit box and the messages must remain valid
    // as long as the filter can run.
    paires_.push_back({bar, edit, &messages, std::move(barreQuittee), std::move(texteRepris)});
    bar->installEventFilter(this);
    edit->installEventFilter(this);
}

void DialogForm::PairesSelonFocus(bool montre) {
    // With a null focus no bar can match, so hiding unselects every edit box.
    const QWidget* focus = montre ? focusWidget() : nullptr;
    for (const Paire& p : paires_) EditActif(*p.edit, focus == p.bar);
}

void DialogForm::keyPressEvent(QKeyEvent* e) {
    // An Enter that the focused child did not consume stops here; QDialog would otherwise look for
    // a default button to click.
    if (EstEntree(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool DialogForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (const Paire& p : paires_) {
        if (watched != p.bar && watched != p.edit) continue;
        if (ChangementDeFocus(*event, *this)) {
            const bool entre = type == QEvent::FocusIn;
            if (watched == p.bar) {
                EditActif(*p.edit, entre);
                // Runs after the edit box has been redrawn, and only on leaving the bar.
                if (!entre && p.barreQuittee) p.barreQuittee();
            } else if (!entre && TexteBarre(*p.edit, *p.bar, *p.messages) && p.texteRepris) {
                // TexteBarre stands before the callback test on purpose: the text must reach the
                // bar even when no callback was given.
                p.texteRepris();
            }
        } else if (type == QEvent::KeyPress && watched == p.edit && RefuseTouche(*static_cast<QKeyEvent*>(event))) {
            // Swallows the refused key before the edit box sees it. Focus events are only observed
            // and still reach their widget.
            return true;
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QLabel* Etiquette(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* l = Place(new QLabel(parent), x, y, width, height);
    l->setObjectName(name);
    return l;
}

QPushButton* Bouton(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* b = Place(new QPushButton(parent), x, y, width, height);
    b->setObjectName(name);
    return b;
}

bool EstEntree(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

PictureBox::PictureBox(QWidget* parent, int width, int height)
    : QWidget(parent), image(width, height, QImage::Format_RGB32) {
    // A new QImage has undefined pixels, so it is filled before the first paint.
    image.fill(Qt::white);
    resize(width, height);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) onMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

Panel::Panel(QWidget* parent, Bevel bevel) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    switch (bevel) {
        case Bevel::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
        case Bevel::Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
        case Bevel::None: setFrameStyle(QFrame::NoFrame); break;
    }
    setLineWidth(1);
}

// Qt stacks override cursors, so nested scopes work: each destructor removes one level.
CurseurSablier::CurseurSablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CurseurSablier::~CurseurSablier() { QApplication::restoreOverrideCursor(); }

// The window's own area, without the frame the window manager adds: the
// frame is not known before the window is first shown, so a place saved and
// restored with it would move the window by the frame at every start.
int QtPlacedWindow::Left() const { return w_->geometry().left(); }
int QtPlacedWindow::Top() const { return w_->geometry().top(); }
int QtPlacedWindow::Width() const { return w_->geometry().width(); }
int QtPlacedWindow::Height() const { return w_->geometry().height(); }

void QtPlacedWindow::SetBounds(int left, int top, int width, int height) {
    // Fixed-size forms keep their size.
    if (w_->minimumSize() == w_->maximumSize()) {
        width = w_->width();
        height = w_->height();
    }
    // A zero or negative size becomes 1 pixel.
    w_->setGeometry(left, top, std::max(1, width), std::max(1, height));
}

ScreenSize TailleEcran() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize sz = s->size();
        return {sz.width(), sz.height()};
    }
    return {};
}

void Centre(QWidget& w) {
    // The window's own area, as for the remembered places: the same place
    // whether or not the window manager's frame is known yet.
    const ScreenSize s = TailleEcran();
    // On a screen 1920 wide, an 800 wide window starts at (1920 - 800) / 2 = 560. A window larger
    // than the screen gets a negative origin.
    w.setGeometry((s.width - w.width()) / 2, (s.height - w.height()) / 2, w.width(), w.height());
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(brush_);
    // The one pixel outline falls on the far edge too: a width of 20 is drawn with 19, keeping it
    // inside columns 0 to 19.
    if (forme_ == Forme::Cercle)
        p.drawEllipse(0, 0, width() - 1, height() - 1);
    else
        p.drawRect(0, 0, width() - 1, height() - 1);
}

void AfficheHorloge(Panel& panel, Shape& disque, const ThinkingClock& horloge) {
    panel.setText(VersQString(TexteTemps(horloge.SecPense)));
    // Paints at once instead of waiting for the event loop; SetBrush does the same for the disc.
    panel.repaint();
    disque.SetBrush(CouleurPlateau(horloge.BlinkColour()));
}

QColor CouleurPlateau(int index) {
    // C++ remainders keep the sign, so 6 is added before the second one: -1 gives 5, and 7 gives
    // 1.
    const Rgb c = Couleurs[static_cast<std::size_t>(((index % 6) + 6) % 6)];
    return QColor(c.r, c.g, c.b);
}

}  // namespace velk
