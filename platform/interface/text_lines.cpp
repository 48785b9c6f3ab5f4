/*
 * Keeps a view's text as paragraphs, each with its byte range, its first line's number and the
 * offsets where Pango broke it into lines. changed drops the paragraphs from the changed one
 * onward. dropped shifts the rest after the front is cut, so update lays out only from where the
 * last kept paragraph ended. Lines are found by binary search over firstline and offsets by search
 * over start. Layouts stay after update; once keeponly releases them, layoutline rebuilds them on
 * demand.
 */
#include "text_lines.h"

#include "interface/utf8.h"

#include <algorithm>
#include <cmath>

namespace {

bool samefont(const BFont& a, const BFont& b)
{
    // Two NaN sizes count as the same, though NaN never equals itself.
    const bool samesize = a.Size() == b.Size() || (std::isnan(a.Size()) && std::isnan(b.Size()));
    return samesize && a.Family() == b.Family() && a.Style() == b.Style();
}

}  // namespace

float lineheight(const BFont& font)
{
    font_height height;
    font.GetHeight(&height);
    // Rounded up to whole pixels: ascent 11.2, descent 2.9 and leading 0.4 give 15.
    return std::ceil(height.ascent + height.descent + height.leading);
}

void textlines::changed(std::size_t from)
{
    // A paragraph whose end equals from is dropped too, because text added at its end changes its
    // lines; its lines leave the total with it.
    while (!paragraphs.empty() && paragraphs.back().end >= from) {
        total -= paragraphs.back().starts.size();
        paragraphs.pop_back();
    }
}

void textlines::dropped(std::size_t count)
{
    const auto kept = std::find_if(paragraphs.begin(), paragraphs.end(),
                                   [&](const paragraph& p) { return p.start >= count; });
    // count falls inside a paragraph or past them all, so the kept offsets and line numbers cannot
    // simply be shifted.
    if (kept == paragraphs.end() || kept->start != count) {
        // Not cut at a paragraph's start: everything is laid out again.
        paragraphs.clear();
        total = 0;
        return;
    }
    paragraphs.erase(paragraphs.begin(), kept);
    // The first kept paragraph's firstline is the number of lines removed before it.
    const std::size_t lines = paragraphs.front().firstline;
    for (paragraph& p : paragraphs) {
        p.start -= count;
        p.end -= count;
        if (p.after != std::string_view::npos)
            p.after -= count;
        p.firstline -= lines;
    }
    total -= lines;
}

void textlines::update(std::string_view text, const BFont& newfont, float newwidth)
{
    // Written negated so a NaN width also counts as changed.
    if (!samefont(font, newfont) || !(width == newwidth)) {
        font = newfont;
        width = newwidth;
        paragraphs.clear();
        total = 0;
    }
    // The last paragraph reaches the text's end, so until changed() drops it there is nothing to
    // add.
    if (!paragraphs.empty() && paragraphs.back().after == std::string_view::npos)
        return;
    // Paragraphs longer than a layout can hold are cut into pieces, between characters.
    const std::size_t longest = std::max<std::size_t>(1, textlayout::longest(font));
    std::size_t at = paragraphs.empty() ? 0 : paragraphs.back().after;
    for (;;) {
        // firstline is the lines already counted before this paragraph.
        paragraph p{at, 0, 0, total, {}, nullptr};
        const std::size_t newline = text.find('\n', at);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (end - at <= longest) {
            p.end = end;
            // Skips the "\n", which belongs to no paragraph's text; npos marks the last paragraph.
            p.after = newline == std::string_view::npos ? newline : newline + 1;
        } else {
            // With longest 16666, a 40000-byte paragraph becomes pieces of at most 16666 bytes;
            // each piece's after is its end, so the next piece starts on the very next byte.
            p.end = at + longest;
            // Stopping above at + 1 keeps every piece at least one byte long, so the loop always
            // advances; text[p.end] exists because p.end is below end.
            while (p.end > at + 1 && utf8::continuation(text[p.end]))
                p.end--;
            p.after = p.end;
        }
        auto laidout = std::make_unique<textlayout>(layout(text, p));
        for (int i = 0; i < laidout->lines(); i++)
            p.starts.push_back(laidout->linestart(i));
        if (p.starts.empty())
            p.starts.push_back(0);  // a size that draws nothing still has its lines
        p.layout = std::move(laidout);
        total += p.starts.size();
        at = p.after;
        paragraphs.push_back(std::move(p));
        if (at == std::string_view::npos)
            return;
    }
}

textlayout textlines::layout(std::string_view text, const paragraph& p) const
{
    return textlayout(text.substr(p.start, p.end - p.start), font, width);
}

std::size_t textlines::find(std::size_t line) const
{
    const auto after = std::upper_bound(
        paragraphs.begin(), paragraphs.end(), line,
        [](std::size_t wanted, const paragraph& p) { return wanted < p.firstline; });
    // upper_bound finds the first paragraph starting after the line; the one before it holds the
    // line.
    return after == paragraphs.begin() ? 0 : std::size_t(after - paragraphs.begin()) - 1;
}

std::size_t textlines::start(std::size_t line) const
{
    if (paragraphs.empty())
        return 0;
    const paragraph& p = paragraphs[find(line)];
    // A line past the paragraph's last is clamped to its last line's start.
    const std::size_t index = std::min(line - p.firstline, p.starts.size() - 1);
    return p.start + p.starts[index];
}

std::size_t textlines::lineat(std::size_t offset) const
{
    const auto after =
        std::upper_bound(paragraphs.begin(), paragraphs.end(), offset,
                         [](std::size_t wanted, const paragraph& p) { return wanted < p.start; });
    if (after == paragraphs.begin())
        return 0;
    const paragraph& p = *(after - 1);
    // The last line start at or before the offset within the paragraph; an offset on the "\n"
    // between paragraphs belongs to the one before it.
    const auto within = std::upper_bound(p.starts.begin(), p.starts.end(), offset - p.start);
    return p.firstline + std::size_t(within - p.starts.begin()) - 1;
}

std::pair<const textlayout*, int> textlines::layoutline(std::string_view text, std::size_t line)
{
    if (paragraphs.empty())
        return {nullptr, 0};
    paragraph& p = paragraphs[find(line)];
    if (p.layout == nullptr)
        p.layout = std::make_unique<textlayout>(layout(text, p));
    return {p.layout.get(), int(line - p.firstline)};
}

void textlines::keeponly(std::size_t first, std::size_t last)
{
    if (paragraphs.empty())
        return;
    const std::size_t from = find(first);
    const std::size_t to = find(last);
    for (std::size_t i = 0; i < paragraphs.size(); i++) {
        // The paragraphs from find(first) to find(last), both ends included, keep their layouts.
        if (i < from || i > to)
            paragraphs[i].layout.reset();
    }
}
