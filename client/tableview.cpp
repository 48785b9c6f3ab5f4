/*
 * Draws the table off-screen and keeps the view's layout in step with its size. redraw() paints
 * the bitmap, Draw() copies the damaged part to the screen, and a 'draw' message does both. On
 * each pulse relayout() calls fitbounds() once the size has settled. fitbounds() then remakes the
 * bitmap, resizes workview, moves the status strip and hands the chat field to placecontrols().
 */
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

// lastrect starts at the frame, so AttachedToWindow() can tell a view that was resized before it
// was attached.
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
    // Null when the running application is not a clientapp.
    return dynamic_cast<clientapp*>(be_app);
}

gamestate tableview::snapshot() const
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
    // The strip is laid out from the bitmap's bounds, rounded up to whole pixels.
    const stripframes strip = stripframes::first(std::ceil(bounds.right - bounds.left),
                                                 std::ceil(bounds.bottom - bounds.top));
    stt = makelogview(strip.status, strip.text, statusback);
    AddChild(stt);
    addcontrols(strip.field);
    redraw();
    // A window that opens at the size it had last time is laid out for it at once.
    if (Bounds() != lastrect)
        fitbounds();
}

void tableview::addcontrols(BRect) {}

void tableview::placecontrols(BRect) {}

void tableview::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case drawmessage:
        redraw();
        Invalidate();
        break;
    default:
        // Lines for the status view are taken by takelogline(); anything it refuses goes on to
        // BView.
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
    fitbounds();
}

void tableview::fitbounds()
{
    lastrect = Bounds();
    // The cached marks are dropped, so they are made again at the new layout's sizes.
    drawnmarks.clear();
    delete bitmap;
    bitmap = newbitmap(lastrect);
    workview->ResizeTo(lastrect.right - lastrect.left, lastrect.bottom - lastrect.top);
    redraw();
    Invalidate();

    const stripframes strip = stripframes::relaid(int32(std::ceil(lastrect.right - lastrect.left)),
                                                  int32(std::ceil(lastrect.bottom - lastrect.top)));
    stt->MoveTo(strip.status.left, strip.status.top);
    stt->ResizeTo(strip.status.Width(), strip.status.Height());
    stt->ScrollToOffset(0);
    // Scrolling to the end keeps the newest status line in sight after the resize.
    stt->ScrollToOffset(stt->TextLength());
    stt->SetTextRect(strip.text);
    placecontrols(strip.field);
}
