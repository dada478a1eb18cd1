#pragma once
// The pictures of the main window's toolbar buttons, drawn by code.

#include <QImage>

#include <string>

namespace velk {

constexpr int kTailleGlyphe = 16;

// A toolbar button and its x place on the toolbar.
struct BoutonBarre {
    const char* nom = nullptr;
    int x = 0;
};

// A 16 x 16 picture on a transparent ground for the named button; a null
// image for a name that is not a toolbar button.
QImage GlyphFor(const std::string& buttonName);

}  // namespace velk
