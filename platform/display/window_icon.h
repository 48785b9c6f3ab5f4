#pragma once
// The icon a window shows in the task bar and the dock, from the PNG picture the application
// handed to the display (display::seticon). Display thread only.

#include <SDL.h>

#include <cstddef>

namespace display {

// Gives the window the picture of the PNG as its icon (on X11 its _NET_WM_ICON); leaves it
// without one if the picture cannot be read.
void setwindowicon(SDL_Window* window, const unsigned char* pngdata, std::size_t pngsize);

}  // namespace display
