#include "tableview.h"

#include "client/clientapp.h"
#include "program/logview.h"

#include <cmath>

namespace {

const rgb_color tablehigh = {255, 255, 255, 255};
const rgb_color tablelow = {100, 100, 100, 255};
const rgb_color statusback = {34, 34, 68, 255};

BBitmap* newbitmap(BRect frame)
{
    return new BBitmap(frame, B_RGB32, true, false);
}

}  // namespace

tableview::tableview(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED), lastrect(frame),
      workview(new BView(frame, "workview", 2, B_WILL_DRAW)), bitmap(newbitmap(frame))
{}

tableview::~tableview()
{
    delete stt;
    delete workview;
    delete bitmap;
}

clientapp* tableview::connection()
{
    return dynamic_cast<clientapp*>(be_app);
}

gamestate tableview::table() const
{
    const clientapp* app = connection();
    return app != nullptr ? app->table() : gamestate{};
}

void tableview::AttachedToWindow()
{
    SetHighColor(tablehigh);
    SetViewColor(tablegreen);
    SetLowColor(tablelow);
    SetFont(be_bold_font, B_FONT_ALL);

    const BRect bounds = bitmap->Bounds();
    const float w = std::ceil(bounds.right - bounds.left);
    const float h = std::ceil(bounds.bottom - bounds.top);
    const double end = statusstrip::height * h;
    stt = makelogview(BRect(w - statusstrip::width, 0, w, float(end - statusstrip::statusbottom)),
                      BRect(statusstrip::margin, statusstrip::margin,
                            statusstrip::width - statusstrip::margin - 1,
                            float(end - statusstrip::textbottom)),
                      statusback);
    AddChild(stt);
    addcontrols(w, h);
    redraw();
}

tablelayout tableview::layout(const gamestate& game) const
{
    const BRect bounds = bitmap->Bounds();
    return tablelayout(int32(std::ceil(bounds.right - bounds.left)),
                       int32(std::ceil(bounds.bottom - bounds.top)), game);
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
    default:
        if (!takelogline(stt, message))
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
    const double end = statusstrip::height * H;
    stt->MoveTo(half, 0);
    stt->ResizeTo(half, float(end - statusstrip::statusbottom));
    stt->ScrollToOffset(0);
    stt->ScrollToOffset(stt->TextLength());
    stt->SetTextRect(BRect(statusstrip::margin, statusstrip::margin,
                           float(half) - statusstrip::margin - 1,
                           float(end - statusstrip::textbottom)));
    placecontrols(half, H);
}
