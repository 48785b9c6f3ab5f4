/*
 * Defines the two shared default fonts, DejaVu Sans Book and Bold at 12 pixels, and answers a
 * font's height through textfonts and its widths through textcache.
 */
#include "Font.h"

#include "interface/text_cache.h"
#include "interface/text_fonts.h"

namespace {
const BFont plain_font("DejaVu Sans", "Book", 12);
const BFont bold_font("DejaVu Sans", "Bold", 12);
}  // namespace

const BFont* be_plain_font = &plain_font;
const BFont* be_bold_font = &bold_font;

void BFont::GetHeight(font_height* height) const
{
    if (height != nullptr)
        *height = textfonts::metrics(*this);
}

float BFont::StringWidth(const char* text) const
{
    if (text == nullptr || *text == 0)
        return 0;
    // Measured as a single line through the cache; null or empty text gives 0 without a lookup.
    return textcache::oneline(text, *this)->width();
}

void BFont::SetFrom(const BFont& font, uint32 mask)
{
    // The mask bits are tested separately, so B_FONT_ALL takes both family and style and size.
    if (mask & B_FONT_FAMILY_AND_STYLE) {
        family = font.family;
        style = font.style;
    }
    if (mask & B_FONT_SIZE)
        size = font.size;
}
