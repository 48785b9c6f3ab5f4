#pragma once
// The person's table: the shared table and status view, and under the status view the chat
// input field. Enter in the field leaves the line for the game connection to send.

#include "client/tableview.h"
#include "interface/TextControl.h"

class rukcview : public tableview {
public:
    explicit rukcview(BRect frame);
    ~rukcview() override;

    void MessageReceived(BMessage* message) override;

private:
    void addcontrols(float w, float h) override;
    void sendline();

    BTextControl* input = nullptr;
};

constexpr uint32 inputmessage = fourcc("inpt");
