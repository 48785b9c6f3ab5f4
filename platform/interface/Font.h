#pragma once
// A font: a family and style at a size in pixels (a size-15 font has a 15-pixel em).

#include "kernel/OS.h"

#include <string>

enum : uint32 {
    B_FONT_FAMILY_AND_STYLE = 0x1,
    B_FONT_SIZE = 0x2,
    B_FONT_ALL = 0xFF,
};

struct font_height {
    float ascent;
    float descent;
    float leading;
};

class BFont {
public:
    BFont() = default;
    BFont(const char* family, const char* style, float size)
        : family(family), style(style), size(size)
    {}

    void SetSize(float pixels) { size = pixels; }
    float Size() const { return size; }
    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }

    // Ascent and descent at this size; all zero at a size that draws nothing.
    void GetHeight(font_height* height) const;
    // The advance width of the text at this size.
    float StringWidth(const char* text) const;

    // Takes over the properties that mask names.
    void SetFrom(const BFont& font, uint32 mask);

private:
    std::string family = "DejaVu Sans";
    std::string style = "Book";
    float size = 12;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
