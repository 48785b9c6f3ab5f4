#pragma once
// The person's table: the shared table and status view, and under the status view the chat
// input field. A click on the draw pile, a hand card or a colour disc becomes the move
// request that the game connection takes on its next pass; Enter in the field leaves the
// line for the game connection to send.

#include "client/tableview.h"
#include "interface/TextControl.h"

class rukcview : public tableview {
public:
    explicit rukcview(BRect frame);
    ~rukcview() override;

    void MessageReceived(BMessage* message) override;
    void MouseDown(BPoint where) override;

protected:
    // Leaves the move request for the game connection (the client application's cell).
    virtual void setrequest(int32 value);

private:
    void addcontrols(BRect field) override;
    void placecontrols(BRect field) override;
    void sendline();

    BTextControl* input = nullptr;
};

constexpr uint32 inputmessage = fourcc("inpt");
