#include "TextLayout.h"

#include "interface/FontFace.h"
#include "interface/Utf8.h"

#include <cmath>
#include <string>

namespace {

class measure {
public:
    explicit measure(const BFont& font)
        : font(fontface::scaled(font.Family(), font.Style(), font.Size())) {}

    // One scaled font for all the words of a layout.
    float width(std::string_view text) const { return fontface::advance(font.get(), text); }

private:
    fontface::scaled_font font;
};

// Appends the lines of one paragraph, text[start, end), which holds no line break.
void wrapparagraph(std::string_view text, std::size_t start, std::size_t end,
                   const measure& widths, float width, std::vector<textline>& lines)
{
    std::size_t linestart = start;
    float linewidth = 0;
    std::size_t at = start;
    while (at < end) {
        // A word and the blanks after it.
        std::size_t wordend = at;
        while (wordend < end && text[wordend] != ' ')
            wordend++;
        while (wordend < end && text[wordend] == ' ')
            wordend++;
        const float wordwidth = widths.width(text.substr(at, wordend - at));
        if (linewidth + wordwidth <= width || (at == linestart && wordwidth <= width)) {
            linewidth += wordwidth;
            at = wordend;
            continue;
        }
        if (at > linestart) {  // the word starts the next line
            lines.push_back({linestart, at});
            linestart = at;
            linewidth = 0;
            continue;
        }
        // A word wider than a line: as many characters as fit, at least one.
        std::size_t cut = utf8::next(text, at);
        while (cut < wordend) {
            const std::size_t further = utf8::next(text, cut);
            if (widths.width(text.substr(at, further - at)) > width)
                break;
            cut = further;
        }
        lines.push_back({linestart, cut});
        linestart = at = cut;
        linewidth = 0;
    }
    lines.push_back({linestart, end});
}

}  // namespace

float lineheight(const BFont& font)
{
    font_height height;
    font.GetHeight(&height);
    return std::ceil(height.ascent + height.descent + height.leading);
}

std::vector<textline> wraplines(std::string_view text, std::size_t from, const BFont& font,
                                float width)
{
    const measure widths(font);
    std::vector<textline> lines;
    std::size_t start = from;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            wrapparagraph(text, start, text.size(), widths, width, lines);
            return lines;
        }
        wrapparagraph(text, start, end, widths, width, lines);
        start = end + 1;
    }
}
