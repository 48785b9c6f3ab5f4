/*
 * Turns a family, a style and a size into a cairo scaled font. face() looks each family and style
 * up through fontconfig once and keeps the face in a map for the rest of the program. options()
 * builds one shared set of font options. scaled() combines face and options at a pixel size, and
 * advance() measures text with the result.
 */
#include "FontFace.h"

#include "interface/Utf8.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace fontface {

namespace {

std::mutex faces_mutex;

// One face for each family and style asked for, kept for the life of the program.
cairo_font_face_t* face(const std::string& family, const std::string& style)
{
    // Allocated and never deleted, so the faces stay usable until the program ends, even during
    // static destruction.
    static auto* faces = new std::map<std::string, cairo_font_face_t*>;
    std::lock_guard<std::mutex> hold(faces_mutex);
    // The newline keeps keys distinct when words move between family and style, as with "A B" plus
    // "C" and "A" plus "B C".
    const std::string key = family + '\n' + style;
    auto found = faces->find(key);
    if (found != faces->end())
        return found->second;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Configuration substitutions, then fontconfig's defaults, fill in what the pattern lacks
    // before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* made = nullptr;
    if (match != nullptr) {
        made = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    }
    // Also taken when cairo cannot make a face from the match.
    if (made == nullptr || cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
        // No fontconfig match: cairo's own default face still draws text.
        made = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                          style == "Bold" ? CAIRO_FONT_WEIGHT_BOLD
                                                          : CAIRO_FONT_WEIGHT_NORMAL);
    }
    (*faces)[key] = made;
    return made;
}

cairo_font_options_t* options()
{
    // Built once by the static initialiser, which the language makes thread-safe, and never
    // destroyed.
    static cairo_font_options_t* made = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        // Widths then do not depend on where a text stands.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return made;
}

}  // namespace

scaled_font scaled(const std::string& family, const std::string& style, float size)
{
    // Rejects zero, negative sizes and NaN, which fails the comparison.
    if (!(size > 0))
        return nullptr;
    const double pixels = std::min(size, largest);
    cairo_matrix_t font_matrix;
    cairo_matrix_t identity;
    // The font matrix scales the em to the size in pixels, so size 15 gives a 15-pixel em.
    cairo_matrix_init_scale(&font_matrix, pixels, pixels);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font =
        cairo_scaled_font_create(face(family, style), &font_matrix, &identity, options());
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(font);
        return nullptr;
    }
    return scaled_font(font);
}

float advance(const cairo_scaled_font_t* font, std::string_view text)
{
    if (font == nullptr || text.empty())
        return 0;
    cairo_text_extents_t extents;
    // The text goes through utf8::valid before cairo measures it. The result is the pen advance,
    // not the inked width.
    cairo_scaled_font_text_extents(const_cast<cairo_scaled_font_t*>(font),
                                   utf8::valid(text).c_str(), &extents);
    return float(extents.x_advance);
}

}  // namespace fontface
