#pragma once
// A window that only remembers its place, for the tests and fuzz targets of
// the settings file's window places.

#include "shell/Settings.h"

namespace velk {

struct Fenetre : PlacedWindow {
    int l = 0, t = 0, w, h;
    Fenetre(int width, int height) : w(width), h(height) {}
    int Left() const override { return l; }
    int Top() const override { return t; }
    int Width() const override { return w; }
    int Height() const override { return h; }
    void SetBounds(int left, int top, int width, int height) override { l = left, t = top, w = width, h = height; }
};

}  // namespace velk
