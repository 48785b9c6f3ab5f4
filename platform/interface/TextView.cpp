#include "TextView.h"

#include "display/Display.h"

#include <algorithm>
#include <cstdio>

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), textrect(textRect), textfont(*be_plain_font)
{
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BTextView(frame, name, textRect, resizingMode, flags)
{
    if (font != nullptr)
        textfont = *font;
    if (color != nullptr)
        textcolor = *color;
}

void BTextView::Insert(const char* added, const text_run_array*)
{
    if (added == nullptr)
        return;
    text += added;
    if (display::headless()) {
        std::fputs(added, stderr);
        std::fflush(stderr);
    }
}

void BTextView::SetText(const char* newtext)
{
    text = newtext != nullptr ? newtext : "";
    scrolloffset = 0;
}

void BTextView::ScrollToOffset(int32 offset)
{
    scrolloffset = std::clamp(offset, int32(0), TextLength());
}
