#pragma once
// A text area: holds its text and shows it inside its text rectangle, broken into lines at
// word boundaries, in its font and text colour on its view colour. It scrolls by lines: to
// keep a wanted offset in sight, and by the mouse wheel, from its oldest line down to its
// end; a line added at the end brings the end back into sight. An editable view takes typed
// text and pastes at its caret, up to its byte limit, never cutting a character or a cluster
// (a flag, a family emoji) in two; its caret moves and deletes by clusters.
// A text control's one-line field is a text view that draws and places its caret itself
// (interface/TextControl.cpp).

#include "interface/View.h"
#include "interface/text_lines.h"

#include <string>

struct text_run_array;

class BTextView : public BView {
public:
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
              const rgb_color* color, uint32 resizingMode, uint32 flags);

    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // B_PASTE, and B_MOUSE_WHEEL_CHANGED over the view.
    void MessageReceived(BMessage* message) override;

    // Inserts at the insertion point, which stays at the end while the user can neither
    // edit nor select. Without a screen the text also goes to standard error.
    void Insert(const char* text, const text_run_array* runs = nullptr);
    void SetText(const char* text);
    // Removes the bytes from start up to finish.
    void Delete(int32 start, int32 finish);
    const char* Text() const { return text.c_str(); }
    int32 TextLength() const { return int32(text.size()); }

    // Brings the line that holds the offset into sight, at the next drawing.
    void ScrollToOffset(int32 offset);
    // The offset last scrolled to: asked for, or the top line's after the wheel.
    int32 ScrollOffset() const { return wanted; }

    void SetTextRect(BRect rect);
    BRect TextRect() const { return textrect; }

    void MakeEditable(bool editable = true) { this->editable = editable; }
    void MakeSelectable(bool selectable = true) { this->selectable = selectable; }

    void SetMaxBytes(int32 max) { maxbytes = max; }
    int32 MaxBytes() const { return maxbytes; }

    const BFont& TextFont() const { return textfont; }

protected:
    // Where typed text goes: a byte offset at a cluster boundary.
    std::size_t caret = 0;
    rgb_color textcolor{0, 0, 0, 255};
    bool editable = true;

private:
    void typed(std::string added);  // at the caret, within the byte limit
    // Lays the lines out and settles which is the top one: the wanted offset in sight, and no
    // empty room below the last line while lines above the top are hidden.
    std::size_t settle();
    std::size_t visiblelines() const;
    void scrolllines(float lines);

    std::string text;
    BRect textrect;
    BFont textfont;
    int32 maxbytes = INT32_MAX;
    bool selectable = true;

    textlines lines;
    std::size_t top = 0;       // where the top line in sight starts
    int32 wanted = 0;          // the offset last scrolled to
    bool scrollasked = false;  // wanted is still to be brought into sight
    float wheelrest = 0;       // a part of a line scrolled by a fine wheel, kept for the next
};
