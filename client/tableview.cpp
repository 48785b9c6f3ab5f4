#include "tableview.h"

#include <cmath>

namespace {

const rgb_color tablehigh = {255, 255, 255, 255};
const rgb_color tablecolour = {0, 204, 0, 255};
const rgb_color tablelow = {100, 100, 100, 255};
const rgb_color statustext = {255, 255, 255, 0};
const rgb_color statusback = {34, 34, 68, 255};

}  // namespace

tableview::tableview(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED), lastrect(frame)
{
}

tableview::~tableview()
{
    delete stt;
}

void tableview::AttachedToWindow()
{
    SetHighColor(tablehigh);
    SetViewColor(tablecolour);
    SetLowColor(tablelow);
    SetFont(be_bold_font, B_FONT_ALL);

    BFont font(*be_plain_font);
    font.SetSize(15.0);
    const BRect bounds = Bounds();
    const float w = std::ceil(bounds.right - bounds.left);
    const float h = std::ceil(bounds.bottom - bounds.top);
    stt = new BTextView(BRect(w - 200, 0, w, float(0.7 * h - 21)), "ruk_stt",
                        BRect(10, 10, 189, float(0.7 * h - 31)), &font, &statustext,
                        B_FOLLOW_NONE, B_WILL_DRAW);
    stt->MakeEditable(false);
    stt->MakeSelectable(false);
    AddChild(stt);
    stt->SetViewColor(statusback);
    addcontrols(w, h);
}

void tableview::addcontrols(float, float) {}

void tableview::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case drawmessage:
        Invalidate();
        break;
    case printmessage: {
        const char* text = nullptr;
        if (message->FindString("str", &text) != B_OK)
            return;
        stt->Insert(text, nullptr);
        stt->ScrollToOffset(stt->TextLength());
        break;
    }
    default:
        BView::MessageReceived(message);
    }
}
