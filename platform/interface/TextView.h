#pragma once
// A text area: holds its text and shows it inside its text rectangle, broken into lines at
// word boundaries, in its font and text colour on its view colour. It scrolls by lines to
// keep a wanted offset in sight. An editable view takes typed text and pastes at its caret,
// up to its byte limit and never cutting a character in two.

#include "interface/TextLayout.h"
#include "interface/View.h"

#include <string>
#include <vector>

struct text_run_array;
class BTextView;

// Appends a line to a text view that serves as a log and scrolls to it. The log keeps about
// its last limit bytes, in whole lines, so that a peer that talks without end cannot make it
// grow without end.
void AppendToLog(BTextView* log, const char* text, int32 limit = 64 * 1024);

class BTextView : public BView {
public:
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
              const rgb_color* color, uint32 resizingMode, uint32 flags);

    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MessageReceived(BMessage* message) override;  // B_PASTE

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
    int32 ScrollOffset() const { return wanted; }

    void SetTextRect(BRect rect);
    BRect TextRect() const { return textrect; }

    void MakeEditable(bool editable = true) { this->editable = editable; }
    bool IsEditable() const { return editable; }
    void MakeSelectable(bool selectable = true) { this->selectable = selectable; }
    bool IsSelectable() const { return selectable; }
    // Without word wrap the view shows one line across its bounds, scrolled sideways to
    // keep the caret in sight.
    void SetWordWrap(bool wrap);

    void SetMaxBytes(int32 max) { maxbytes = max; }
    int32 MaxBytes() const { return maxbytes; }

    rgb_color TextColor() const { return textcolor; }
    const BFont& TextFont() const { return textfont; }

private:
    void typed(std::string added);  // at the caret, within the byte limit
    void changed();                  // the text changed other than at its end
    void layout();
    void drawlines();
    void drawfield();

    std::string text;
    BRect textrect;
    BFont textfont;
    rgb_color textcolor{0, 0, 0, 255};
    int32 wanted = 0;
    int32 maxbytes = INT32_MAX;
    bool editable = true;
    bool selectable = true;
    bool wordwrap = true;
    std::size_t caret = 0;

    // The lines, as far as the text has been laid out, for the width they were made for.
    std::vector<textline> lines;
    std::size_t laidout = 0;
    float layoutwidth = -1;
    std::size_t firstline = 0;  // the top line in sight
};
