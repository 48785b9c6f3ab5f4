#pragma once
// What the views of both clients share: the table, and the status text view in a strip at
// the right that shows every line the game connection prints. Messages: 'draw' (the table
// has changed) and 'prnt' (a line for the status view, in the string field "str").

#include "interface/TextView.h"

class tableview : public BView {
public:
    ~tableview() override;

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;

protected:
    tableview(BRect frame, const char* name);

    // Adds the program's own controls under the status view; w and h are the view's size.
    virtual void addcontrols(float w, float h);

    BRect lastrect;  // the bounds for which the controls were last laid out
    BTextView* stt = nullptr;
};

// The messages of the game connection to the view.
constexpr uint32 drawmessage = fourcc("draw");
constexpr uint32 printmessage = fourcc("prnt");
