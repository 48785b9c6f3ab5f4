#pragma once
// The lines a text view shows: its text cut into paragraphs at each "\n" and broken by Pango
// into lines no wider than the view's text rectangle. Each paragraph keeps where its lines
// start until its own text changes, so that a log which grows at its end and loses its oldest
// lines lays out only what it gains; the layouts themselves are kept only for the paragraphs
// last drawn. Used by BTextView, on its window's thread.

#include "interface/text_layout.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The distance from one line's baseline to the next in the font, in whole pixels.
float lineheight(const BFont& font);

class textlines {
public:
    // The text changed at offset from and after it; what lies before stays laid out.
    void changed(std::size_t from);
    // The first count bytes of the text were removed.
    void dropped(std::size_t count);
    // Lays out what changed; everything again if the font or the width changed.
    void update(std::string_view text, const BFont& font, float width);

    // After update(): how many lines there are (at least one), where a line starts, and the
    // line that holds an offset.
    std::size_t count() const { return total; }
    std::size_t start(std::size_t line) const;
    std::size_t lineat(std::size_t offset) const;
    // The layout that holds a line, and the line's index in it, for drawing; text is the text
    // of the last update().
    std::pair<const textlayout*, int> layoutline(std::string_view text, std::size_t line);
    // Lets go of the layouts of the paragraphs that hold none of the lines first to last.
    void keeponly(std::size_t first, std::size_t last);

private:
    struct paragraph {
        std::size_t start;  // in the text
        std::size_t end;    // of its text, before the "\n"
        std::size_t after;  // where the next paragraph starts; npos for the last one
        std::size_t firstline;
        std::vector<std::size_t> starts;  // of its lines, from the paragraph's start
        std::unique_ptr<textlayout> layout;
    };

    std::size_t find(std::size_t line) const;  // the paragraph that holds the line
    textlayout layout(std::string_view text, const paragraph& p) const;

    std::vector<paragraph> paragraphs;
    std::size_t total = 0;
    BFont font;
    float width = -1;
};
