#pragma once
// A font: a family and style at a size in pixels.

#include "kernel/OS.h"

#include <string>

enum : uint32 {
    B_FONT_FAMILY_AND_STYLE = 0x1,
    B_FONT_SIZE = 0x2,
    B_FONT_ALL = 0xFF,
};

class BFont {
public:
    BFont() = default;
    BFont(const char* family, const char* style, float size)
        : family(family), style(style), size(size) {}

    void SetSize(float pixels) { size = pixels; }
    float Size() const { return size; }
    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }

    // Takes over the properties that mask names.
    void SetFrom(const BFont& font, uint32 mask);

private:
    std::string family = "DejaVu Sans";
    std::string style = "Book";
    float size = 12;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
