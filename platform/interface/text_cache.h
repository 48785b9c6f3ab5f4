#pragma once
// The one-line layouts of the texts drawn and measured most recently on the calling thread.
// The table draws the same names, counts and card labels at every redraw, and measures each
// label before drawing it: laying them out once instead of each time keeps a redraw within
// what drawing the glyphs costs. Used by DrawString and StringWidth.

#include "interface/text_layout.h"

#include <memory>
#include <string_view>

namespace textcache {

// The text as one line in the font (see textlayout), laid out now or earlier.
std::shared_ptr<const textlayout> oneline(std::string_view text, const BFont& font);

}  // namespace textcache
