#pragma once
// The spin pair on the screen: a horizontal scroll bar with an edit box laid
// over its middle, between the bar's two arrows. The routines serve every
// spin pair of the program; the dialog base (PlatformForm.h) calls them.

#include <QRect>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace velk {

class Messages;

struct SpinPair {
    QScrollBar* bar = nullptr;
    QLineEdit* edit = nullptr;
};

// The bar from min to max and its edit box of at most maxLength characters,
// each at its place in parent; the bar takes the focus like any control.
SpinPair CreeSpinPair(QWidget* parent, const char* barName, const char* editName, const QRect& barPlace,
                      const QRect& editPlace, int min, int max, int maxLength);

// The edit box drawn in the selection colours while its bar has the focus,
// black on the window colour otherwise.
void EditActif(QLineEdit& edit, bool actif);

// When the edit box loses the focus: its text becomes the bar's value,
// limited to the bar's range, and the edit box shows that value again. A
// text that is not a number is reported through messages.Erreur and changes
// neither; false then.
bool TexteBarre(QLineEdit& edit, QScrollBar& bar, Messages& messages);

// The digit filter of the edit boxes: true when the typed key is to be
// discarded.
bool RefuseTouche(const QKeyEvent& e);

// True for a focus event that the spin pair routines should act on: a control
// entered or left within its dialog, not the focus going to another window
// (a message box) or the dialog closing.
bool ChangementDeFocus(const QEvent& e, const QWidget& dialog);

}  // namespace velk
