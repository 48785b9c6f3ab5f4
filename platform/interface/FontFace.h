#pragma once
// The fonts behind BFont: a family and style found through fontconfig, made into a cairo
// scaled font at a pixel size. Used by the drawing code, not by programs.

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

namespace fontface {

struct release {
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using scaled_font = std::unique_ptr<cairo_scaled_font_t, release>;

// Sizes above this are drawn and measured at this size: glyphs larger than any screen would
// only cost memory.
constexpr float largest = 1024;

// The font at the size in pixels (the em), or null when nothing is drawn at that size
// (zero, negative, not a number).
scaled_font scaled(const std::string& family, const std::string& style, float size);

// The advance width of the text in the font, 0 without a font; text that is not UTF-8 is
// measured as it is drawn, with replacement characters.
float advance(const cairo_scaled_font_t* font, std::string_view text);

}  // namespace fontface
