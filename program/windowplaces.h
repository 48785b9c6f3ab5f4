#pragma once
// Where the person left the programs' windows: the size and place of each window, by its
// name ("table", "log", "join"), kept in $XDG_STATE_HOME/ruk/windows (program/userfiles.h)
// when the window closes, and used when it opens again while it fits wholly on one of the
// screens. Without a screen, nothing is kept or used.
//
// The file holds a line a window: its name, then its left and top edges, width and height in
// pixels ("table 100 100 400 300"); lines it does not know are kept as they are.

#include "interface/Rect.h"

namespace windowplaces {

// The frame the window of this name opens at: the one kept, else given.
BRect recall(const char* name, BRect given);
// Keeps the window's frame for the next time it opens.
void keep(const char* name, BRect frame);

}  // namespace windowplaces
