#pragma once
// The join window, "Join a table": the person's name, the tables found on the local network
// (client/tablesfound.h) and a field for a host by name or address. A double click on a
// table, or Enter, joins; Tab and Shift+Tab move between the name, the list and the host,
// the arrows choose a table, Esc closes the window. Without an Avahi daemon the window offers
// the host field alone.

#include "client/joinmemory.h"
#include "interface/Rect.h"

#include <optional>

// Shows the window in the frame with the choice filled in, and waits until the person joins
// (the name and the host to join) or closes it (nothing).
std::optional<joinchoice> askjoin(BRect frame, const joinchoice& preset);
