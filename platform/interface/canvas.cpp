/*
 * Draws rectangles, rounded rectangles, ellipses, polygons, text lines and bitmaps into a cairo
 * image surface, shifting view coordinates by an origin and clipping to a pixel box fixed at
 * construction. Each drawing call first checks ready() and that its input is finite, then passes
 * coordinates through bounded before turning them into pixels. Text goes down as two alpha masks
 * per line: a low-colour mask over every pixel a glyph touches, then a high-colour coverage mask
 * over it. Colour glyphs are painted separately afterwards. Masks for lines drawn unclipped are
 * kept with the layout, keyed by the line and the baseline's sub-pixel fraction.
 */
#include "canvas.h"

#include "interface/glyph_masks.h"
#include "interface/reach.h"
#include "interface/text_cache.h"
#include "interface/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Anything not a number is dropped.
bool finite(BRect rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

double bounded(double value)
{
    // Every coordinate passes through here before it becomes a pixel position, so none lies beyond
    // farthest in either direction.
    return std::clamp(value, -farthest, farthest);
}

// Whether the line holds a colour glyph (an emoji), which is drawn in its own colours.
bool hascolour(PangoLayoutLine* line)
{
    // Every glyph of every run is checked, and one colour glyph is enough.
    for (GSList* run = line->runs; run != nullptr; run = run->next) {
        const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; i++) {
            if (glyphs->glyphs[i].attr.is_color)
                return true;
        }
    }
    return false;
}

// The glyphs of the line that are colour glyphs, or those that are not, with the baseline
// starting at (x, y). The runs of a line are in the order they stand from left to right.
void showglyphs(cairo_t* target, PangoLayoutLine* line, double x, double y, bool colour)
{
    for (GSList* run = line->runs; run != nullptr; run = run->next) {
        const auto* item = static_cast<PangoGlyphItem*>(run->data);
        // The copy is changed rather than the layout's own glyphs, since the layout may be drawn
        // again. Glyphs of the other kind become empty, while their geometry is untouched, so the
        // glyphs after them stay in place.
        PangoGlyphString* chosen = pango_glyph_string_copy(item->glyphs);
        for (int i = 0; i < chosen->num_glyphs; i++) {
            if (bool(chosen->glyphs[i].attr.is_color) != colour)
                chosen->glyphs[i].glyph = PANGO_GLYPH_EMPTY;
        }
        cairo_move_to(target, x, y);
        pango_cairo_show_glyph_string(target, item->item->analysis.font, chosen);
        pango_glyph_string_free(chosen);
        // Each run advances by the width of the original run, so every run starts where it stands
        // in the line.
        x += double(pango_glyph_string_get_width(item->glyphs)) / PANGO_SCALE;
    }
}

// The masks of the line's plain glyphs over a box of width by height pixels, the baseline
// starting at (x, y) in it; both null when the surfaces cannot be made.
glyphmask masks(PangoLayoutLine* line, double x, double y, int width, int height)
{
    glyphmask made;
    // Each pixel of an A8 surface is one byte of alpha.
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_surface_t* touched = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    // If either surface failed, both are destroyed and the pair is returned null. Callers test
    // coverage to find out.
    if (cairo_surface_status(coverage) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(touched) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(coverage);
        cairo_surface_destroy(touched);
        return made;
    }
    cairo_t* glyphs = cairo_create(coverage);
    showglyphs(glyphs, line, x, y, false);
    cairo_destroy(glyphs);
    cairo_surface_flush(coverage);

    // The pixels a glyph touches at all, which first take the low colour.
    const int stride = cairo_image_surface_get_stride(coverage);
    const unsigned char* from = cairo_image_surface_get_data(coverage);
    unsigned char* to = cairo_image_surface_get_data(touched);
    // Both surfaces share a format and a width, so they share a stride, and the padding bytes are
    // copied too. Any coverage above zero becomes full: a pixel with coverage 40 becomes 255, so
    // the low colour lies under the whole soft edge of a glyph.
    for (int i = 0; i < stride * height; i++)
        to[i] = from[i] != 0 ? 255 : 0;
    // Cairo is told that the surface's data was written directly.
    cairo_surface_mark_dirty(touched);
    made.coverage = coverage;
    made.touched = touched;
    return made;
}

}  // namespace

canvas::canvas(cairo_surface_t* surface, int originx, int originy, pixelbox area)
    : surface(surface), originx(originx), originy(originy), clip{0, 0, 0, 0}
{
    // On a null or failed surface no context is made and the clip stays empty.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return;
    const pixelbox whole{0, 0, cairo_image_surface_get_width(surface),
                         cairo_image_surface_get_height(surface)};
    // The requested area is cut to the surface. An area of (-5, 0, 50, 50) on a 40 by 30 image
    // gives (0, 0, 40, 30).
    clip = area.intersected(whole);
    context = cairo_create(surface);
    cairo_rectangle(context, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    // Everything drawn through this context is limited to that box.
    cairo_clip(context);
}

canvas::~canvas()
{
    if (context != nullptr) {
        // The surface is flushed before the context is destroyed.
        cairo_surface_flush(surface);
        cairo_destroy(context);
    }
}

void canvas::setcolor(rgb_color color)
{
    // The colour's alpha is not used, so fills are opaque.
    cairo_set_source_rgb(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

pixelbox canvas::pixels(BRect rect) const
{
    // A rectangle covers the pixels whose centres lie inside it. Left 2.3 gives a first pixel of 3
    // and right 5.7 gives a past pixel of 6, covering pixels 3 to 5 before the origin is added.
    const auto first = [](double edge, int origin) {
        return int(bounded(std::ceil(edge) + origin));
    };
    const auto past = [](double edge, int origin) {
        return int(bounded(std::floor(edge) + 1 + origin));
    };
    return {first(rect.left, originx), first(rect.top, originy), past(rect.right, originx),
            past(rect.bottom, originy)};
}

void canvas::fillrect(BRect rect, rgb_color color)
{
    if (!ready() || !finite(rect))
        return;
    // Filled as whole pixels, so the edges are never blended.
    const pixelbox box = pixels(rect).intersected(clip);
    if (box.empty())
        return;
    setcolor(color);
    cairo_rectangle(context, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_fill(context);
}

void canvas::fillroundrect(BRect rect, float xradius, float yradius, rgb_color color)
{
    if (!ready() || !finite(rect) || !std::isfinite(xradius) || !std::isfinite(yradius))
        return;
    const double left = bounded(rect.left + originx);
    const double top = bounded(rect.top + originy);
    // Both edge pixels count, so a rectangle from 0 to 9 becomes cairo 0 to 10, which covers
    // pixels 0 through 9 completely.
    const double width = bounded(rect.Width() + 1);
    const double height = bounded(rect.Height() + 1);
    if (width <= 0 || height <= 0)
        return;
    // Radii are limited to half the size, so a radius of 20 on a box 10 wide becomes 5. A radius
    // of zero or less gives a plain rectangle.
    const double rx = std::clamp<double>(xradius, 0, width / 2);
    const double ry = std::clamp<double>(yradius, 0, height / 2);
    setcolor(color);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(context, left, top, width, height);
    } else {
        // Four quarter ellipses joined by the straight edges.
        const auto corner = [&](double cx, double cy, double from) {
            cairo_save(context);
            cairo_translate(context, cx, cy);
            // Scaling the unit circle turns each arc into a quarter ellipse. Save and restore keep
            // that scale away from the later arcs and the fill.
            cairo_scale(context, rx, ry);
            cairo_arc(context, 0, 0, 1, from, from + M_PI / 2);
            cairo_restore(context);
        };
        cairo_new_path(context);
        // The corners run clockwise from the top right. cairo_arc joins each arc to the previous
        // one with a straight edge.
        corner(left + width - rx, top + ry, -M_PI / 2);
        corner(left + width - rx, top + height - ry, 0);
        corner(left + rx, top + height - ry, M_PI / 2);
        corner(left + rx, top + ry, M_PI);
        cairo_close_path(context);
    }
    cairo_fill(context);
}

void canvas::fillellipse(BRect rect, rgb_color color)
{
    if (!ready() || !finite(rect))
        return;
    // Sizes count both edge pixels, the same as in fillroundrect. The ellipse is a unit circle
    // scaled to the half sizes around the box's centre.
    const double width = bounded(rect.Width() + 1);
    const double height = bounded(rect.Height() + 1);
    if (width <= 0 || height <= 0)
        return;
    setcolor(color);
    cairo_save(context);
    cairo_translate(context, bounded(rect.left + originx) + width / 2,
                    bounded(rect.top + originy) + height / 2);
    cairo_scale(context, width / 2, height / 2);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(context);
    cairo_fill(context);
}

void canvas::fillpolygon(const BPoint* points, int count, rgb_color color)
{
    // Fewer than three points, or any point that is not finite, draws nothing.
    if (!ready() || count < 3)
        return;
    for (int i = 0; i < count; i++) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return;
    }
    setcolor(color);
    for (int i = 0; i < count; i++) {
        // The half pixel moves view coordinates, where whole numbers are pixel centres, onto
        // cairo's, where pixel centres lie at .5. A point at (0, 0) with an origin of (10, 5) goes
        // to (10.5, 5.5).
        const double x = bounded(points[i].x + originx + 0.5);
        const double y = bounded(points[i].y + originy + 0.5);
        i == 0 ? cairo_move_to(context, x, y) : cairo_line_to(context, x, y);
    }
    cairo_close_path(context);
    cairo_fill(context);
}

void canvas::drawstring(std::string_view text, BPoint baseline, const BFont& font, rgb_color high,
                        rgb_color low)
{
    if (ready() && !text.empty())
        drawtext(*textcache::oneline(text, font), 0, baseline, high, low);
}

void canvas::drawtext(const textlayout& layout, int index, BPoint baseline, rgb_color high,
                      rgb_color low)
{
    PangoLayoutLine* line = layout.line(index);
    if (!ready() || line == nullptr || !std::isfinite(baseline.x) || !std::isfinite(baseline.y))
        return;
    // The same half-pixel shift as for polygons is applied here.
    const double x = bounded(baseline.x + originx + 0.5);
    const double y = bounded(baseline.y + originy + 0.5);
    PangoRectangle ink;
    pango_layout_line_get_extents(line, &ink, nullptr);
    // A line with no ink draws nothing.
    if (ink.width <= 0 || ink.height <= 0)
        return;
    const auto pixels = [](int units) { return double(units) / PANGO_SCALE; };
    // The ink box in pixels is widened by one pixel on each side so blended edges are not cut off.
    // Ink from 10.3 to 20.6 gives 9 to 22.
    const pixelbox reach{int(bounded(std::floor(x + pixels(ink.x)) - 1)),
                         int(bounded(std::floor(y + pixels(ink.y)) - 1)),
                         int(bounded(std::ceil(x + pixels(ink.x + ink.width)) + 1)),
                         int(bounded(std::ceil(y + pixels(ink.y + ink.height)) + 1))};
    const pixelbox box = reach.intersected(clip);
    if (box.empty())
        return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;

    const auto paint = [&](const glyphmask& mask, int left, int top) {
        setcolor(low);
        cairo_mask_surface(context, mask.touched, left, top);
        setcolor(high);
        cairo_mask_surface(context, mask.coverage, left, top);
    };
    // Masks are kept only when no part of the line is clipped. A clipped line's masks cover just
    // the visible box and would not fit anywhere else.
    if (box.left == reach.left && box.top == reach.top && box.right == reach.right &&
        box.bottom == reach.bottom) {
        // The whole line is drawn: its masks are the same wherever the baseline starts at the
        // same fraction of a pixel, so they are kept with the layout.
        const double wholex = std::floor(x);
        const double wholey = std::floor(y);
        glyphmasks& kept = layout.masks();
        // The key is the line index together with the fractions of x and y, which already include
        // the origin and the half pixel. A baseline at x 12.25 and one at 40.25 therefore share a
        // mask.
        const glyphmask* mask = kept.find(index, x - wholex, y - wholey);
        if (mask == nullptr) {
            glyphmask made = masks(line, x - box.left, y - box.top, width, height);
            if (made.coverage != nullptr) {
                made.line = index;
                made.fractionx = x - wholex;
                made.fractiony = y - wholey;
                // This is the mask's offset from the whole-pixel baseline, which lets the mask be
                // placed at any baseline with the same fraction. A box left of 9 with wholex 12
                // gives -3.
                made.left = int(box.left - wholex);
                made.top = int(box.top - wholey);
                // These surfaces are not destroyed here. From now on they are reached through the
                // kept mask.
                mask = &kept.keep(made);
            }
        }
        if (mask != nullptr)
            paint(*mask, int(wholex) + mask->left, int(wholey) + mask->top);
    } else {
        // A line clipped in part gets masks for just the visible box, made and freed for this
        // single draw.
        const glyphmask made = masks(line, x - box.left, y - box.top, width, height);
        if (made.coverage != nullptr)
            paint(made, box.left, box.top);
        cairo_surface_destroy(made.coverage);
        cairo_surface_destroy(made.touched);
    }

    // Colour glyphs were left out of the masks and are painted afterwards in their own colours,
    // over the plain glyphs.
    if (!hascolour(line))
        return;
    cairo_surface_t* colour = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(colour) == CAIRO_STATUS_SUCCESS) {
        cairo_t* glyphs = cairo_create(colour);
        showglyphs(glyphs, line, x - box.left, y - box.top, true);
        cairo_destroy(glyphs);
        cairo_set_source_surface(context, colour, box.left, box.top);
        cairo_paint(context);
    }
    cairo_surface_destroy(colour);
}

void canvas::drawsurface(cairo_surface_t* source, BRect from, BRect to)
{
    if (!ready() || source == nullptr || cairo_surface_status(source) != CAIRO_STATUS_SUCCESS ||
        !finite(from) || !finite(to))
        return;
    // The destination follows the same pixel rule as fillrect. The source rectangle is in the
    // bitmap's own pixels, with no origin added.
    const pixelbox target = pixels(to);
    const pixelbox origin{int(bounded(std::ceil(from.left))), int(bounded(std::ceil(from.top))),
                          int(bounded(std::floor(from.right) + 1)),
                          int(bounded(std::floor(from.bottom) + 1))};
    if (target.empty() || origin.empty())
        return;
    // This is the scale on each axis: a source 10 pixels wide drawn to 20 gives sx 2.
    const double sx = double(target.right - target.left) / (origin.right - origin.left);
    const double sy = double(target.bottom - target.top) / (origin.bottom - origin.top);
    // Only where the source has pixels: the rest of the target stays as it was.
    const double sourceleft = target.left - origin.left * sx;
    const double sourcetop = target.top - origin.top * sy;
    // These are where the bitmap's pixel 0 and its far edge land in the target, and the target is
    // cut to that span. An origin.left of 4 with sx 2 and a target.left of 100 puts pixel 0 at 92.
    const pixelbox shown =
        target.intersected({int(bounded(sourceleft)), int(bounded(sourcetop)),
                            int(bounded(sourceleft + cairo_image_surface_get_width(source) * sx)),
                            int(bounded(sourcetop + cairo_image_surface_get_height(source) * sy))});
    if (shown.empty())
        return;
    cairo_save(context);
    cairo_rectangle(context, shown.left, shown.top, shown.right - shown.left,
                    shown.bottom - shown.top);
    cairo_clip(context);
    cairo_translate(context, target.left, target.top);
    cairo_scale(context, sx, sy);
    cairo_set_source_surface(context, source, -origin.left, -origin.top);
    // Nearest-neighbour filtering keeps scaled pixels as sharp squares.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    // SOURCE replaces the target's pixels instead of blending over them.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
    // Restoring undoes the clip, the transform, the source and the operator before the next
    // drawing call.
    cairo_restore(context);
}

void canvas::flush()
{
    // Unlike the destructor, this leaves the context usable for more drawing.
    if (context != nullptr)
        cairo_surface_flush(surface);
}
