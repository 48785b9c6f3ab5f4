#include "Font.h"

namespace {
const BFont plain_font("DejaVu Sans", "Book", 12);
const BFont bold_font("DejaVu Sans", "Bold", 12);
}

const BFont* be_plain_font = &plain_font;
const BFont* be_bold_font = &bold_font;

void BFont::SetFrom(const BFont& font, uint32 mask)
{
    if (mask & B_FONT_FAMILY_AND_STYLE) {
        family = font.family;
        style = font.style;
    }
    if (mask & B_FONT_SIZE)
        size = font.size;
}
