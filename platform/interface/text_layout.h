#pragma once
// A text laid out by Pango in a BFont: shaped (any script, right-to-left runs ordered within
// their line), with fallback fonts for what the font lacks. Either one line, as DrawString
// draws a string, or broken into lines of at most a width, as text views and alerts show
// their text. Offsets are bytes of the text as given, whatever it holds: bytes that are not
// UTF-8 are laid out as U+FFFD. Used by the drawing code and the text views, on one thread.

#include "interface/Font.h"

#include <memory>
#include <string_view>
#include <vector>

class glyphmasks;

// Pango's types, kept out of the headers that programs include.
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

class textlayout {
public:
    // The text as one line; line breaks in it are shown as glyphs, not followed.
    textlayout(std::string_view text, const BFont& font);
    // The text broken before the words that would make a line wider than width (a word wider
    // than a whole line is broken between clusters), and at each "\n".
    textlayout(std::string_view text, const BFont& font, float width);
    ~textlayout();
    textlayout(textlayout&& other) noexcept;
    textlayout& operator=(textlayout&& other) noexcept;
    textlayout(const textlayout&) = delete;
    textlayout& operator=(const textlayout&) = delete;

    // The most bytes laid out at the font's size: past them, Pango's 32-bit positions could
    // overflow. The rest of a longer text is left out.
    static std::size_t longest(const BFont& font);

    // False at a size that draws nothing; such a layout has no lines and no width.
    bool drawable() const { return layout != nullptr; }
    // The advance width of the widest line.
    float width() const;
    int lines() const;
    // Where a line starts in the text.
    std::size_t linestart(int line) const;
    // The line for drawing; null past the last line.
    PangoLayoutLine* line(int index) const;

    // The masks that drew this layout's lines, for drawing them again.
    glyphmasks& masks() const;

    // The x of a caret at the offset of a one-line layout, from the line's start.
    float caretx(std::size_t offset) const;
    // The cursor position (a cluster boundary) of a one-line layout nearest to x.
    std::size_t offsetat(float x) const;

private:
    void build(std::string_view text, const BFont& font, bool wrap, float width);
    std::size_t original(int index) const;   // a layout offset in the text as given
    int inlayout(std::size_t offset) const;  // and back

    PangoLayout* layout = nullptr;
    // For each byte of the laid-out text and its end, the offset in the text as given;
    // empty when the text was valid UTF-8 and both are the same.
    std::vector<std::size_t> origins;
    mutable std::unique_ptr<glyphmasks> drawn;  // made at the first drawing
};
