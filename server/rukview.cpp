#include "rukview.h"

#include "program/logview.h"

rukview::rukview(BRect frame) : BView(frame, "rukview", B_FOLLOW_NONE, B_WILL_DRAW) {}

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

    stt = makelogview(BRect(0, 0, 399, 299), BRect(10, 10, 389, 289), {0, 0, 0, 255});
    AddChild(stt);
}

void rukview::MessageReceived(BMessage* message)
{
    if (!takelogline(stt, message))
        BView::MessageReceived(message);
}

void rukview::Draw(BRect) {}
