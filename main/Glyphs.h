#pragma once
// The pictures of the main window's toolbar buttons, drawn by code.

#include <QImage>

#include <array>
#include <string>

namespace velk {

constexpr int kTailleGlyphe = 16;

// The toolbar buttons in order, with their x place on the toolbar.
struct BoutonBarre {
    const char* nom;
    int x;
};
constexpr std::array<BoutonBarre, 23> kBoutonsBarre = {{
    {"sp_Quit", 0},      {"sp_New", 32},     {"sp_Read", 56},    {"sp_Save", 80},    {"sp_Imp", 104},
    {"sp_Undo", 136},    {"sp_Redo", 160},   {"sp_Histoire", 184}, {"sp_Echange", 208}, {"sp_Vue", 232},
    {"sp_Add", 256},     {"sp_Sub", 280},    {"sp_a1h8", 312},   {"sp_a8h1", 336},   {"sp_Centre", 360},
    {"sp_Posit", 384},   {"sp_Diag", 408},   {"sp_Eval", 432},   {"sp_Joueurs", 464}, {"sp_Load", 488},
    {"sp_Stat", 512},    {"sp_List", 536},   {"sp_Exp", 560},
}};

// A 16 x 16 picture on a transparent ground for the named button; a null
// image for a name that is not a toolbar button.
QImage GlyphFor(const std::string& buttonName);

}  // namespace velk
