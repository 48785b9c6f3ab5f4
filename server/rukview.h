#pragma once
// The one view of the log window: a text view that collects every line the server logs.

#include "interface/TextView.h"

class rukview : public BView {
public:
    explicit rukview(BRect frame);
    ~rukview() override;

    void MessageReceived(BMessage* message) override;
    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;

    BTextView* stt = nullptr;
};
