#pragma once
// The fonts behind BFont, through Pango over cairo: a BFont becomes a Pango font description
// at its size in pixels, and each thread that measures or draws text has a Pango context of
// its own. Characters that the asked family lacks come from whatever installed font has them,
// through fontconfig's fallback. Used by the drawing code, not by programs.

#include "interface/Font.h"

#include <pango/pango.h>

#include <memory>

namespace textfonts {

// Sizes above this are drawn and measured at this size: glyphs larger than any screen would
// only cost memory.
constexpr float largest = 1024;

struct release_description {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using description = std::unique_ptr<PangoFontDescription, release_description>;

// The font's family and style at its size in pixels (a size-15 font has a 15-pixel em), or
// null when nothing is drawn at that size (zero, negative, not a number, or too small for
// Pango's units).
description describe(const BFont& font);

// The calling thread's context: Pango's objects belong to the thread that made them, so
// every thread has its own (window threads draw while the main thread may measure).
PangoContext* context();

// Ascent, descent and leading of the asked family itself (not of a fallback font) at the
// font's size; all zero at a size that draws nothing.
font_height metrics(const BFont& font);

}  // namespace textfonts
