#pragma once
// The person's window: "rukc ver.0.00", holding the table view. Tab and Shift+Tab move the
// keyboard between the chat field and the hand, and Esc takes it from the hand back to the
// chat field, whichever view has it; the other keys go to that view.

#include "program/gamewindow.h"

class rukcview;

class rukcwindow : public gamewindow {
public:
    explicit rukcwindow(BRect frame);

protected:
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    // Whether the key moved the keyboard.
    bool movedfocus(BMessage* message);

    rukcview* table;
};
