#pragma once
// The small layer every form is built on: the program's font, dialogs of a
// fixed client size, picture controls that show a QImage of exactly their
// size, bevelled panels, the hourglass cursor, and windows seen as places
// for the settings file.

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "shell/Settings.h"
#include "shell/ThinkingClock.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velk {

// Bold sans-serif, 11 pixels high: "MS Sans Serif" where present.
QFont FontePrincipale();

// Applies the program's font and a fixed client size to a top-level form.
void PrepareForm(QWidget& form, const char* objectName, int clientWidth, int clientHeight);

// Places a child at its given pixel place and size.
template <class W>
W* Place(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

// A named push button at its place, 81 x 25 unless given.
QPushButton* Bouton(QWidget* parent, const char* name, int x, int y, int width = 81, int height = 25);
// A named label placed at its given place.
QLabel* Etiquette(QWidget* parent, const char* name, int x, int y, int width, int height);

// The Enter key, of the main keyboard or the keypad.
bool EstEntree(const QKeyEvent& e);

class Messages;

// A dialog with the keys and focus rules its forms share. Enter presses
// only the button that has the focus: a dialog has no default button. A
// spin pair follows the focus: its edit box is drawn selected while the bar
// has it; the edit box takes digits only, and its text goes to the bar
// when it loses the focus.
class DialogForm : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // `barreQuittee` runs after the bar has lost the focus, `texteRepris`
    // after the bar has taken the edit box's text.
    void SuitPaire(QScrollBar* bar, QLineEdit* edit, Messages& messages, std::function<void()> barreQuittee = {},
                   std::function<void()> texteRepris = {});
    // Each pair's edit box drawn as the focus stands now (shown), or
    // unselected (hidden): a bar may have kept the focus at the last close.
    void PairesSelonFocus(bool montre);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Paire {
        QScrollBar* bar;
        QLineEdit* edit;
        Messages* messages;
        std::function<void()> barreQuittee;
        std::function<void()> texteRepris;
    };
    std::vector<Paire> paires_;
};

// A picture control: shows its image at 1:1; painters draw into `image`.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int width, int height);
    QImage image;
    std::function<void(Qt::MouseButton, int, int)> onMouseDown;
    void Refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// A panel with a bevel, and optional centred caption.
class Panel : public QLabel {
    Q_OBJECT
public:
    enum class Bevel { Raised, Lowered, None };
    Panel(QWidget* parent, Bevel bevel = Bevel::Raised);
};

// The hourglass cursor for the length of a scope.
class CurseurSablier {
public:
    CurseurSablier();
    ~CurseurSablier();
    CurseurSablier(const CurseurSablier&) = delete;
    CurseurSablier& operator=(const CurseurSablier&) = delete;
};

// A window as the settings file sees it: the place and size of its own area,
// inside the window manager's frame.
class QtPlacedWindow : public PlacedWindow {
public:
    explicit QtPlacedWindow(QWidget* w) : w_(w) {}
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;

private:
    QWidget* w_;
};

ScreenSize TailleEcran();
void Centre(QWidget& w);

// A shape control: a circle or a rectangle, black outline, with a fill colour.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Forme { Cercle, Rectangle };
    Shape(QWidget* parent, Forme forme) : QWidget(parent), forme_(forme) {}
    void SetBrush(const QColor& c) {
        brush_ = c;
        repaint();
    }
    QColor Brush() const { return brush_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Forme forme_;
    QColor brush_ = Qt::white;
};

QColor CouleurPlateau(int index);

// A thinking clock on the screen: its panel shows the seconds counted and its
// disc takes the colour of the second (blue, green, cyan, red, magenta, yellow).
void AfficheHorloge(Panel& panel, Shape& disque, const ThinkingClock& horloge);

// List items of a fixed height, as the program's lists are drawn. The height
// is the delegate's, not each item's: a size hint set on an item is one more
// change signalled per row.
class LignesFixes : public QStyledItemDelegate {
public:
    LignesFixes(QObject* parent, int hauteur) : QStyledItemDelegate(parent), hauteur_(hauteur) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), hauteur_};
    }

private:
    int hauteur_;
};

}  // namespace velk
