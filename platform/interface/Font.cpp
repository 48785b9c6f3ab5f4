#include "Font.h"

#include "interface/FontFace.h"

namespace {
const BFont plain_font("DejaVu Sans", "Book", 12);
const BFont bold_font("DejaVu Sans", "Bold", 12);
}

const BFont* be_plain_font = &plain_font;
const BFont* be_bold_font = &bold_font;

void BFont::GetHeight(font_height* height) const
{
    if (height == nullptr)
        return;
    *height = {0, 0, 0};
    fontface::scaled_font font = fontface::scaled(family, style, size);
    if (font == nullptr)
        return;
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font.get(), &extents);
    height->ascent = float(extents.ascent);
    height->descent = float(extents.descent);
    height->leading = float(std::max(0.0, extents.height - extents.ascent - extents.descent));
}

float BFont::StringWidth(const char* text) const
{
    if (text == nullptr)
        return 0;
    return fontface::advance(fontface::scaled(family, style, size).get(), text);
}

void BFont::SetFrom(const BFont& font, uint32 mask)
{
    if (mask & B_FONT_FAMILY_AND_STYLE) {
        family = font.family;
        style = font.style;
    }
    if (mask & B_FONT_SIZE)
        size = font.size;
}
