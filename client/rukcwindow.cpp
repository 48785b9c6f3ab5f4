#include "rukcwindow.h"

#include "client/rukcview.h"
#include "interface/InterfaceDefs.h"

rukcwindow::rukcwindow(BRect frame)
    : gamewindow(frame, "rukc ver.0.00", new rukcview(BRect(0, 0, 399, 299)), "table"),
      table(static_cast<rukcview*>(view))
{}

void rukcwindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_KEY_DOWN && handler == this && movedfocus(message)) {
        // Taken here: the window draws what changed, as after any input.
        BMessage drawn(B_EXPOSED);
        gamewindow::DispatchMessage(&drawn, this);
        return;
    }
    gamewindow::DispatchMessage(message, handler);
}

// With the keyboard nowhere yet, Tab goes to the hand and Shift+Tab to the chat field, as if
// it had been in the other one.
bool rukcwindow::movedfocus(BMessage* message)
{
    const char* bytes = nullptr;
    int32 modifiers = 0;
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[1] != 0)
        return false;
    message->FindInt32("modifiers", &modifiers);
    if (modifiers & B_CONTROL_KEY)
        return false;
    if (bytes[0] == B_TAB) {
        const bool tohand =
            CurrentFocus() == nullptr ? (modifiers & B_SHIFT_KEY) == 0 : !table->handfocused();
        if (tohand)
            table->focushand();
        else
            table->focuschat();
        return true;
    }
    if (bytes[0] == B_ESCAPE && table->handfocused()) {
        table->focuschat();
        return true;
    }
    return false;
}
