#pragma once
// The icon every window of ours shows in the task bar and the dock: the project's icon, whose
// PNG the build renders from desktop/ruk.svg and embeds into the program, so that a program
// run from the build tree shows it as an installed one does. Display thread only.

#include <SDL.h>

namespace display {

// Gives the window the icon (on X11 its _NET_WM_ICON); leaves it without one if the
// embedded picture cannot be read.
void set_window_icon(SDL_Window* window);

}  // namespace display
