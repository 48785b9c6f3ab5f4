/*
 * Builds a Pango layout from a text that is first cut to the bytes its size allows, then made
 * valid UTF-8 with a map from each laid-out byte back to its offset in the given text. All layouts
 * share attributes that turn off kerning and hyphens. The measuring and caret queries convert
 * offsets through original and inlayout. A font that draws nothing leaves the layout null, and
 * every query then answers zero or null. The glyph masks are made at the first drawing and move
 * with the layout.
 */
#include "text_layout.h"

#include "interface/glyph_masks.h"
#include "interface/reach.h"
#include "interface/text_fonts.h"
#include "interface/utf8.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The widest advance of one byte of text, in ems: a tab reaches the next tab stop, up to
// eight spaces for its one byte.
constexpr double widest_byte = 4;

// What every layout shares: widths are the glyphs' own advances (no kerning), so that a text is
// as wide and its pixels are where they have always been on the table and in the views; and a
// word broken inside gains no hyphen.
PangoAttrList* attributes()
{
    PangoAttrList* list = pango_attr_list_new();
    pango_attr_list_insert(list, pango_attr_font_features_new("kern 0"));
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    return list;
}

}  // namespace

textlayout::textlayout(std::string_view text, const BFont& font)
{
    build(text, font, false, 0);
}

textlayout::textlayout(std::string_view text, const BFont& font, float width)
{
    build(text, font, true, width);
}

textlayout::~textlayout()
{
    if (layout != nullptr)
        g_object_unref(layout);
}

textlayout::textlayout(textlayout&& other) noexcept
    : layout(std::exchange(other.layout, nullptr)), origins(std::move(other.origins)),
      drawn(std::move(other.drawn))
{}

textlayout& textlayout::operator=(textlayout&& other) noexcept
{
    // Swapping hands this object's old layout and masks to other, whose destructor releases them.
    std::swap(layout, other.layout);
    std::swap(origins, other.origins);
    std::swap(drawn, other.drawn);
    return *this;
}

std::size_t textlayout::longest(const BFont& font)
{
    const float size = std::min(font.Size(), textfonts::largest);
    if (!(size > 0))
        return 0;
    // Each byte may advance up to four ems, so this many bytes stay within farthest pixels: size
    // 15 gives 1e6 / 60 = 16666 bytes.
    return std::size_t(farthest / (widest_byte * size));
}

void textlayout::build(std::string_view text, const BFont& font, bool wrap, float width)
{
    const textfonts::description description = textfonts::describe(font);
    if (description == nullptr)
        return;
    std::size_t end = std::min(text.size(), longest(font));
    // A cut inside the text backs over continuation bytes so that it lands at a character's start,
    // never splitting one.
    while (end > 0 && end < text.size() && utf8::continuation(text[end]))
        end--;
    const std::string shown = utf8::valid(text.substr(0, end), &origins);

    layout = pango_layout_new(textfonts::context());
    pango_layout_set_font_description(layout, description.get());
    PangoAttrList* shared = attributes();
    // The layout holds its own reference to the list, so ours is given up at once.
    pango_layout_set_attributes(layout, shared);
    pango_attr_list_unref(shared);
    if (wrap) {
        // NaN becomes one pixel, and the clamp keeps pixels × 1024 within an int: 1e6 × 1024 is
        // about 1.02e9.
        const double pixels = std::clamp<double>(std::isnan(width) ? 1 : width, 1, farthest);
        pango_layout_set_width(layout, int(pixels * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // Single-paragraph mode is what shows line breaks as glyphs instead of starting new lines.
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    }
    pango_layout_set_text(layout, shown.data(), int(shown.size()));
}

float textlayout::width() const
{
    if (layout == nullptr)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // The logical extents span the advances, so this is the widest line's advance, not its inked
    // pixels.
    return float(logical.width) / PANGO_SCALE;
}

int textlayout::lines() const
{
    return layout != nullptr ? pango_layout_get_line_count(layout) : 0;
}

std::size_t textlayout::linestart(int index) const
{
    PangoLayoutLine* found = line(index);
    // start_index is a byte of the laid-out text, so it is mapped back to the text as given.
    return found != nullptr ? original(found->start_index) : 0;
}

PangoLayoutLine* textlayout::line(int index) const
{
    return layout != nullptr ? pango_layout_get_line_readonly(layout, index) : nullptr;
}

glyphmasks& textlayout::masks() const
{
    // drawn is mutable, so drawing through a const layout can make the masks the first time.
    if (drawn == nullptr)
        drawn = std::make_unique<glyphmasks>();
    return *drawn;
}

float textlayout::caretx(std::size_t offset) const
{
    if (layout == nullptr)
        return 0;
    PangoRectangle strong;
    // Only the strong cursor is read; in mixed-direction text the weak position is ignored.
    pango_layout_get_cursor_pos(layout, inlayout(offset), &strong, nullptr);
    return float(strong.x) / PANGO_SCALE;
}

std::size_t textlayout::offsetat(float x) const
{
    PangoLayoutLine* first = line(0);
    if (first == nullptr || !std::isfinite(x))
        return 0;
    int index = 0;
    int trailing = 0;
    const double bounded = std::clamp<double>(x, -farthest, farthest);
    // The clamp keeps x × 1024 within an int, as in build.
    pango_layout_line_x_to_index(first, int(bounded * PANGO_SCALE), &index, &trailing);
    // Past the middle of a cluster: the position after it.
    const char* laidout = pango_layout_get_text(layout);
    // trailing counts the characters to step past from the cluster's start, and
    // g_utf8_offset_to_pointer steps over them in the laid-out text.
    index = int(g_utf8_offset_to_pointer(laidout + index, trailing) - laidout);
    return original(index);
}

std::size_t textlayout::original(int index) const
{
    // A negative index counts as 0, and one past the map is taken as its last entry, the end.
    const std::size_t at = std::size_t(std::max(index, 0));
    if (origins.empty())
        return at;
    return origins[std::min(at, origins.size() - 1)];
}

int textlayout::inlayout(std::size_t offset) const
{
    // Valid text needs no mapping, but the offset is capped at the laid-out text, which may have
    // been cut to longest.
    if (origins.empty())
        return int(std::min<std::size_t>(offset, std::strlen(pango_layout_get_text(layout))));
    // The first laid-out byte whose origin is at or past the offset. The end entry is left out of
    // the search, so an offset past every origin lands on the index of the end.
    const auto found = std::lower_bound(origins.begin(), origins.end() - 1, offset);
    return int(found - origins.begin());
}
