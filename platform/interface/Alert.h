#pragma once
// A modal box with a text and up to three buttons. Go() waits until a button is pressed
// (clicked, or Enter for the last one) or the box is closed, and returns the button's index;
// the alert then deletes itself. Without a screen the text goes to standard error and the
// first button counts as pressed.

#include "app/Messenger.h"
#include "interface/Window.h"

#include <functional>
#include <string>
#include <vector>

enum button_width { B_WIDTH_AS_USUAL, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL };
enum alert_type { B_EMPTY_ALERT, B_INFO_ALERT, B_IDEA_ALERT, B_WARNING_ALERT, B_STOP_ALERT };

class BAlert {
public:
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
           const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
           alert_type type = B_INFO_ALERT);

    int32 Go();
    // Shows the box and returns at once; the alert deletes itself. Once a button is pressed
    // or the box is closed, the message goes to the target with the button's index in
    // "which" (closing counts as the first button).
    void Go(const BMessenger& target, const BMessage& message);

    const std::string& Text() const { return text; }

private:
    // Shows the box (or, without a screen, writes its text); tell gets the button's index.
    void show(std::function<void(int32)> tell);

    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};
