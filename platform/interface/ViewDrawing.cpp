// The drawing calls of BView and what it asks of its window.

#include "interface/View.h"

#include "interface/Bitmap.h"
#include "interface/Window.h"
#include "interface/canvas.h"

void BView::FillRect(BRect rect, pattern fill)
{
    checkthread("BView::FillRect");
    // With no window composing and no bitmap attached there is no canvas, so the call draws
    // nothing instead of failing.
    if (drawing != nullptr)
        drawing->fillrect(rect, fillcolor(fill));
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill)
{
    checkthread("BView::FillRoundRect");
    if (drawing != nullptr)
        drawing->fillroundrect(rect, xRadius, yRadius, fillcolor(fill));
}

void BView::FillEllipse(BRect rect, pattern fill)
{
    checkthread("BView::FillEllipse");
    if (drawing != nullptr)
        drawing->fillellipse(rect, fillcolor(fill));
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill)
{
    // This is the ellipse's bounding rectangle. A centre of (10, 10) with radii 4 and 2 gives (6,
    // 8, 14, 12), which the canvas fills as 9 by 5 pixels because whole numbers are pixel centres.
    FillEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
        fill);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern fill)
{
    const BPoint corners[] = {a, b, c};
    FillPolygon(corners, 3, fill);
}

void BView::FillPolygon(const BPoint* points, int32 count, pattern fill)
{
    checkthread("BView::FillPolygon");
    // A null point array is ignored here, and the canvas itself drops fewer than three points.
    if (drawing != nullptr && points != nullptr)
        drawing->fillpolygon(points, int(count), fillcolor(fill));
}

void BView::DrawString(const char* text, BPoint baseline)
{
    checkthread("BView::DrawString");
    // The view's current font goes with the text, so the last SetFont decides how the letters
    // look.
    if (drawing != nullptr && text != nullptr)
        drawing->drawstring(text, baseline, font, high, low);
}

void BView::drawtext(const textlayout& layout, int line, BPoint baseline)
{
    // Like the public drawing calls, this draws nothing when there is no canvas.
    if (drawing != nullptr)
        drawing->drawtext(layout, line, baseline, high, low);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
    checkthread("BView::DrawBitmap");
    if (drawing != nullptr && bitmap != nullptr)
        drawing->drawsurface(bitmap->surface, source, destination);
}

void BView::Sync()
{
    checkthread("BView::Sync");
    if (drawing != nullptr)
        drawing->flush();
}

void BView::Invalidate()
{
    // This only marks the window dirty. The picture is drawn again after the window's current
    // message, in BWindow::update.
    if (window != nullptr)
        window->invalidate();
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
    BPoint where;
    uint32 held = 0;
    if (window != nullptr) {
        // The window keeps the mouse in window pixels, so subtracting this view's origin gives
        // view coordinates. A mouse at (50, 30) and an origin at (20, 10) give (30, 20). Without a
        // window both results stay zero.
        const BPoint origin = OriginInWindow();
        where = BPoint(window->mouse.x - origin.x, window->mouse.y - origin.y);
        held = window->buttons;
    }
    if (location != nullptr)
        *location = where;
    if (buttons != nullptr)
        *buttons = held;
}

void BView::MakeFocus(bool focused)
{
    if (window == nullptr)
        return;
    // The previous focus view is invalidated as well so both redraw. Asking for focus already
    // held, or dropping focus not held, changes nothing.
    if (focused && window->focus != this) {
        if (window->focus != nullptr)
            window->focus->Invalidate();
        window->focus = this;
        Invalidate();
    } else if (!focused && window->focus == this) {
        window->focus = nullptr;
        Invalidate();
    }
}

bool BView::IsFocus() const
{
    return window != nullptr && window->focus == this;
}
