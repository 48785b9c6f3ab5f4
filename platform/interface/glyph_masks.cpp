#include "glyph_masks.h"

namespace {

// A text stands at a few places at most (a card's sign on each card of a hand, at one fraction
// of a pixel); a log's lines scroll by whole pixels.
constexpr std::size_t most = 8;

void release(const glyphmask& mask)
{
    cairo_surface_destroy(mask.coverage);
    cairo_surface_destroy(mask.touched);
}

}  // namespace

glyphmasks::~glyphmasks()
{
    for (const glyphmask& mask : kept)
        release(mask);
}

const glyphmask* glyphmasks::find(int line, double fractionx, double fractiony) const
{
    for (const glyphmask& mask : kept) {
        if (mask.line == line && mask.fractionx == fractionx && mask.fractiony == fractiony)
            return &mask;
    }
    return nullptr;
}

const glyphmask& glyphmasks::keep(const glyphmask& made)
{
    if (kept.size() == most) {
        release(kept.front());
        kept.erase(kept.begin());
    }
    kept.push_back(made);
    return kept.back();
}
