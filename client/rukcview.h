#pragma once
// The person's table: the shared table and status view, and under the status view the chat
// input field. A click on the draw pile, a hand card or a colour disc becomes the move
// request that the game connection takes on its next pass; Enter in the field leaves the
// line for the game connection to send, unless it holds nothing but blanks.
//
// The table by keyboard: the window moves the keyboard between the chat field and the hand
// (Tab, Shift+Tab; Esc back to the chat field). While the hand has it, a frame marks the
// selected card: Left and Right move it, Home and End to the ends; Return or Space plays
// it, D or Down draws, 1 to 4 choose a colour, S sorts the hand by colour and value (and
// back to the server's order), M turns the colours' marks on and off; both are kept for the
// next run. A key makes the same request a click would, so one that makes no move is told
// why in the status view.

#include "client/tableview.h"
#include "interface/TextControl.h"

class rukcview : public tableview {
public:
    explicit rukcview(BRect frame);
    ~rukcview() override;

    void MessageReceived(BMessage* message) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void Draw(BRect update) override;

    // The keyboard goes to the hand, its leftmost card selected; or to the chat field.
    void focushand();
    void focuschat();
    bool handfocused() const { return IsFocus(); }
    // The slot of the hand, as shown, that the keyboard has selected.
    int selection() const;

protected:
    // Leaves the move request for the game connection (the client application's cell).
    virtual void setrequest(int32 value);

private:
    void addcontrols(BRect field) override;
    void placecontrols(BRect field) override;
    void sendline();
    void select(int slot);
    void turnsorting();
    void keepsettings();

    BTextControl* input = nullptr;
    int selected = 0;
};

constexpr uint32 inputmessage = fourcc("inpt");

// What the person's client is, and its keys, for the About box.
constexpr const char* aboutthetable =
    "A card game for four players over the network.\n\n"
    "Keys: Tab and Shift+Tab move between the chat field and your hand. In the hand, Left, "
    "Right, Home and End choose a card, Return or Space plays it, D or Down draws, 1 to 4 "
    "choose a colour, S sorts the hand by colour and value, M turns the colour marks on and "
    "off; Esc goes back to the chat field. F1 shows this box, Ctrl+Q closes the window.";
