#include "tableview.h"

#include "client/clientapp.h"

#include <cmath>

namespace {

const rgb_color tablehigh = {255, 255, 255, 255};
const rgb_color tablecolour = {0, 204, 0, 255};
const rgb_color tablelow = {100, 100, 100, 255};
const rgb_color statustext = {255, 255, 255, 0};
const rgb_color statusback = {34, 34, 68, 255};

BBitmap* newbitmap(BRect frame)
{
    return new BBitmap(frame, B_RGB32, true, false);
}

}  // namespace

tableview::tableview(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED),
      lastrect(frame),
      workview(new BView(frame, "workview", 2, B_WILL_DRAW)),
      bitmap(newbitmap(frame))
{
}

tableview::~tableview()
{
    delete stt;
    delete workview;
    delete bitmap;
}

gamestate tableview::table() const
{
    const auto* app = dynamic_cast<const clientapp*>(be_app);
    return app != nullptr ? app->table() : gamestate{};
}

void tableview::AttachedToWindow()
{
    SetHighColor(tablehigh);
    SetViewColor(tablecolour);
    SetLowColor(tablelow);
    SetFont(be_bold_font, B_FONT_ALL);

    BFont font(*be_plain_font);
    font.SetSize(15.0);
    const BRect bounds = bitmap->Bounds();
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
    redraw();
}

void tableview::addcontrols(float, float) {}

void tableview::placecontrols(int32, int32) {}

void tableview::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case drawmessage:
        redraw();
        Invalidate();
        break;
    case printmessage: {
        const char* text = nullptr;
        if (message->FindString("str", &text) != B_OK)
            return;
        AppendToLog(stt, text);
        break;
    }
    default:
        BView::MessageReceived(message);
    }
}

void tableview::Draw(BRect update)
{
    if (bitmap != nullptr)
        DrawBitmap(bitmap, update, update);
}

void tableview::Pulse()
{
    relayout();
}

// Never while a button is held (the window may be being resized), and only when the size
// has changed since the last time.
void tableview::relayout()
{
    BPoint point;
    uint32 buttons = 0;
    GetMouse(&point, &buttons, true);
    if (buttons != 0 || Bounds() == lastrect)
        return;
    lastrect = Bounds();
    delete bitmap;
    bitmap = newbitmap(lastrect);
    workview->ResizeTo(lastrect.right - lastrect.left, lastrect.bottom - lastrect.top);
    redraw();
    Invalidate();

    const int32 W = int32(std::ceil(lastrect.right - lastrect.left));
    const int32 H = int32(std::ceil(lastrect.bottom - lastrect.top));
    const int32 half = W / 2;
    stt->MoveTo(half, 0);
    stt->ResizeTo(half, float(0.7 * H - 21));
    stt->ScrollToOffset(0);
    stt->ScrollToOffset(stt->TextLength());
    stt->SetTextRect(BRect(10, 10, half - 11, float(0.7 * H - 31)));
    placecontrols(half, H);
}
