#include "rukview.h"

#include "program/logview.h"

// The log follows the window's size, so that the whole window is black and the lines take
// its width.
rukview::rukview(BRect frame) : BView(frame, "rukview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {}

rukview::~rukview()
{
    delete stt;
}

void rukview::AttachedToWindow()
{
    SetHighColor(255, 255, 255);
    SetViewColor(0, 0, 0);
    SetLowColor(100, 100, 100);
    SetFont(be_bold_font, B_FONT_ALL);

    const BRect bounds = Bounds();
    stt = makelogview(bounds, BRect(10, 10, bounds.right - 10, bounds.bottom - 10), {0, 0, 0, 255},
                      B_FOLLOW_ALL_SIDES);
    AddChild(stt);
}

void rukview::MessageReceived(BMessage* message)
{
    if (!takelogline(stt, message))
        BView::MessageReceived(message);
}

void rukview::Draw(BRect) {}
