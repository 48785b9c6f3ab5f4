#pragma once
// Where a view draws: an image surface, the view's origin on it in whole pixels, and the
// part of the surface the view may cover. Used by the drawing code, not by programs.
//
// View coordinates name pixel centres: a rectangle from left to right covers the pixels
// whose centres lie in it, so (0, 0, 399, 299) is 400 by 300 pixels. Colours are drawn
// opaque, whatever their alpha, as in the copy drawing mode.

#include "interface/Font.h"
#include "interface/GraphicsDefs.h"
#include "interface/Rect.h"

#include <cairo.h>

#include <algorithm>

#include <string_view>

class textlayout;

struct pixelbox {
    int left, top, right, bottom;  // right and bottom are past the last pixel
    bool empty() const { return left >= right || top >= bottom; }
    pixelbox intersected(pixelbox other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

class canvas {
public:
    // clip is in surface pixels and is cut to the surface.
    canvas(cairo_surface_t* surface, int originx, int originy, pixelbox clip);
    ~canvas();
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    void fillrect(BRect rect, rgb_color color);
    void fillroundrect(BRect rect, float xradius, float yradius, rgb_color color);
    void fillellipse(BRect rect, rgb_color color);
    // The polygon through the points in turn, closed back to the first.
    void fillpolygon(const BPoint* points, int count, rgb_color color);
    // Where a glyph covers a pixel, the pixel becomes the blend from low to high by that
    // coverage; the pixels no glyph touches stay as they were. Colour glyphs (emoji) are laid
    // over in their own colours.
    void drawstring(std::string_view text, BPoint baseline, const BFont& font, rgb_color high,
                    rgb_color low);
    // One line of a laid-out text, drawn the same way, its baseline starting at the point.
    void drawtext(const textlayout& layout, int line, BPoint baseline, rgb_color high,
                  rgb_color low);
    // Copies the pixels of from in source onto the pixels of to, scaled if the sizes differ.
    void drawsurface(cairo_surface_t* source, BRect from, BRect to);
    void flush();

private:
    bool ready() const { return context != nullptr && !clip.empty(); }
    pixelbox pixels(BRect rect) const;  // the pixels a rectangle covers, on the surface
    void setcolor(rgb_color color);

    cairo_surface_t* surface;
    cairo_t* context = nullptr;
    int originx;
    int originy;
    pixelbox clip;
};
