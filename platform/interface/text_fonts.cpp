/*
 * Turns a BFont into a Pango font description and gives each thread one Pango context, built once
 * with grey antialiasing, slight hinting, unhinted metrics and unrounded glyph positions. describe
 * does every size check, and metrics relies on it. metrics loads the font through the calling
 * thread's context and converts Pango units to pixels.
 */
#include "text_fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace textfonts {

namespace {

PangoContext* makecontext()
{
    // The default font map of pangocairo is the calling thread's own.
    PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Widths then do not depend on where a text stands, and the table's pixels and the texts'
    // widths stay what they are.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    // Glyph positions stay at fractions of a pixel instead of being rounded to whole ones.
    pango_context_set_round_glyph_positions(made, FALSE);
    return made;
}

// Built on the first call of context() in a thread and unreferenced when that thread ends.
struct threadcontext {
    PangoContext* context = makecontext();
    ~threadcontext() { g_object_unref(context); }
};

}  // namespace

description describe(const BFont& font)
{
    const float size = font.Size();
    // Written negated so that NaN is refused too.
    if (!(size > 0))
        return nullptr;
    // Size 15 gives 15 × 1024 = 15360 units; 2000 is cut to 1024, giving 1048576. A size below
    // about half a unit rounds to 0 and is refused next.
    const int units = int(std::lround(std::min(size, largest) * PANGO_SCALE));
    if (units < 1)
        return nullptr;
    description made(pango_font_description_new());
    pango_font_description_set_family(made.get(), font.Family().c_str());
    const std::string& style = font.Style();
    // Style gives only the weight: any style containing "Bold" is bold, and nothing else in it is
    // read.
    if (style.find("Bold") != std::string::npos)
        pango_font_description_set_weight(made.get(), PANGO_WEIGHT_BOLD);
    // Absolute size is in device units, so the em is the size in pixels rather than in points.
    pango_font_description_set_absolute_size(made.get(), units);
    return made;
}

PangoContext* context()
{
    thread_local threadcontext mine;
    return mine.context;
}

font_height metrics(const BFont& font)
{
    const description wanted = describe(font);
    if (wanted == nullptr)
        return {0, 0, 0};
    // pango_context_load_font loads the best match for the description, not a fallback for
    // particular characters, so these are the family's own metrics.
    PangoFont* loaded = pango_context_load_font(context(), wanted.get());
    if (loaded == nullptr)
        return {0, 0, 0};
    PangoFontMetrics* measured = pango_font_get_metrics(loaded, nullptr);
    const float ascent = float(pango_font_metrics_get_ascent(measured)) / PANGO_SCALE;
    const float descent = float(pango_font_metrics_get_descent(measured)) / PANGO_SCALE;
    const float height = float(pango_font_metrics_get_height(measured)) / PANGO_SCALE;
    pango_font_metrics_unref(measured);
    g_object_unref(loaded);
    // Leading is what the line height leaves beyond ascent and descent, never below zero.
    return {ascent, descent, std::max(0.0f, height - ascent - descent)};
}

}  // namespace textfonts
