#pragma once

namespace display {

// Replaces Xlib's default error handler, which ends the program, with one that ignores the
// error. Requests on SDL's two X connections can cross: a wake-up sent to a window on one
// may reach the X server after the window was closed on the other, which is harmless.
void ignorexerrors();

}  // namespace display
