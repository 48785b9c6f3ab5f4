#include "rukview.h"

#include "app/Message.h"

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

    BFont font(*be_plain_font);
    font.SetSize(15.0);
    const rgb_color white = {255, 255, 255, 0};
    stt = new BTextView(BRect(0, 0, 399, 299), "ruk_stt", BRect(10, 10, 389, 289), &font, &white,
                        B_FOLLOW_NONE, B_WILL_DRAW);
    stt->SetViewColor(0, 0, 0, 255);
    stt->MakeEditable(false);
    stt->MakeSelectable(false);
    AddChild(stt);
}

void rukview::MessageReceived(BMessage* message)
{
    if (message->what != fourcc("prnt")) {
        BView::MessageReceived(message);
        return;
    }
    const char* text = nullptr;
    if (message->FindString("str", &text) != B_OK)
        return;
    AppendToLog(stt, text);
}

void rukview::Draw(BRect) {}
