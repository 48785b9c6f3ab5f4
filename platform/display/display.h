#pragma once
// The screen. One display thread owns SDL: it makes the native windows, turns their input
// into messages for the window's looper, and shows the pictures that window threads hand it.
//
// Without a display (no DISPLAY or WAYLAND_DISPLAY, RUK_HEADLESS=1, or no video driver that
// SDL can start) there is no display thread: windows, views and messages work the same and
// nothing is shown; the text put into text views is then also written to standard error.

#include "interface/Rect.h"
#include "kernel/OS.h"

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace display {

bool headless();

// The icon of the windows opened from now on: a PNG picture, which the caller keeps for the
// program's life. Without one a window has none of its own.
void seticon(const unsigned char* png, std::size_t size);

// A native window whose input goes to the looper; -1 when headless. A modal window cannot
// be resized and takes the keyboard when it is shown.
int32 open(uint64 looper, const char* title, BRect frame, bool modal);
// Shows the picture in the window (the display takes its own reference). Pictures are shown
// in the order they are handed in, each one; the last is kept to repaint the window.
void present(int32 window, cairo_surface_t* picture);
void close(int32 window);
// Wanted: the window asks for the person's attention (the urgency hint, which task bars
// show) if it has not the keyboard now, until it gets the keyboard or is no longer wanted.
void attention(int32 window, bool wanted);

// How many pictures have reached the screen so far, in all windows.
uint64 presented();

// The screens' frames, in the coordinates that windows are placed in; none when headless.
std::vector<BRect> screens();

}  // namespace display
