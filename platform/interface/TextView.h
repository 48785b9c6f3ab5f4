#pragma once
// A text area: holds its text, shows it inside its text rectangle and scrolls to an offset.

#include "interface/View.h"

#include <string>

struct text_run_array;

class BTextView : public BView {
public:
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
              const rgb_color* color, uint32 resizingMode, uint32 flags);

    // Inserts at the insertion point, which stays at the end while the user can neither
    // edit nor select. Without a screen the text also goes to standard error.
    void Insert(const char* text, const text_run_array* runs = nullptr);
    void SetText(const char* text);
    const char* Text() const { return text.c_str(); }
    int32 TextLength() const { return int32(text.size()); }

    void ScrollToOffset(int32 offset);
    int32 ScrollOffset() const { return scrolloffset; }

    void SetTextRect(BRect rect) { textrect = rect; }
    BRect TextRect() const { return textrect; }

    void MakeEditable(bool editable = true) { this->editable = editable; }
    bool IsEditable() const { return editable; }
    void MakeSelectable(bool selectable = true) { this->selectable = selectable; }
    bool IsSelectable() const { return selectable; }

    void SetMaxBytes(int32 max) { maxbytes = max; }
    int32 MaxBytes() const { return maxbytes; }

    rgb_color TextColor() const { return textcolor; }
    const BFont& TextFont() const { return textfont; }

private:
    std::string text;
    BRect textrect;
    BFont textfont;
    rgb_color textcolor{0, 0, 0, 255};
    int32 scrolloffset = 0;
    int32 maxbytes = INT32_MAX;
    bool editable = true;
    bool selectable = true;
};
