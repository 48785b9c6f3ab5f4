#pragma once
// Breaking a text into the lines a text view shows.

#include "interface/Font.h"

#include <string_view>
#include <vector>

// The distance from one line's baseline to the next in the font, in whole pixels.
float lineheight(const BFont& font);

struct textline {
    std::size_t start;  // byte offsets into the text; end excludes the line break
    std::size_t end;
};

// The lines of text from offset from on: a new line at each "\n", and where a line would
// grow wider than width, before the word that does not fit (a word wider than a whole line
// is broken between characters). Text after the last "\n" is a line of its own, even empty.
std::vector<textline> wraplines(std::string_view text, std::size_t from, const BFont& font,
                                float width);
