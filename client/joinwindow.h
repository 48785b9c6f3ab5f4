#pragma once
// The join window, "Join a table": the person's name, the tables found on the local network
// (client/tablesfound.h, listed as client/tablerows.h says) and a field for a host by name or
// address. A double click on a table, or Enter, joins; Tab and Shift+Tab move between the
// name, the list and the host, the arrows and Page Up and Page Down choose a table, the wheel
// scrolls the list, Esc closes the window. A full table is not joined. A private table (its
// announcement says so, or it answered that it needs its password) is joined once a password
// field, which the window then shows in place of the line on the keys, holds its password.
// Without an Avahi daemon the window offers the host field alone.
//
// The program tries each choice while the window waits and shows "Joining ...": once the
// table seats the person, the program closes the window and the table takes its place;
// otherwise the window says why and waits for another choice. Closing the window ends the
// program as the table's window would (quitflag).

#include "app/Messenger.h"
#include "client/joinmemory.h"
#include "interface/Rect.h"

#include <memory>
#include <optional>
#include <string>

struct joinanswers;  // what the window hands the program, in joinwindow.cpp

class joinask {
public:
    // Shows the window in the frame with the choice filled in.
    joinask(BRect frame, const joinchoice& preset);
    // Closes the window if it is still open.
    ~joinask();
    joinask(const joinask&) = delete;
    joinask& operator=(const joinask&) = delete;

    // Waits until the person joins (the name and the host to join) or closes the window
    // (nothing).
    std::optional<joinchoice> next();
    // The last choice did not seat the person: the window says why and takes another.
    void refused(const std::string& why);
    // The table takes the window's place.
    void close();

private:
    std::shared_ptr<joinanswers> answers;
    BMessenger window;
};
