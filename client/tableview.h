#pragma once
// What the views of both clients share: the table, drawn off-screen into a bitmap of the
// view's size and copied to the screen, and the status text view in a strip at the right
// that shows every line the game connection prints. Messages: 'draw' (the table has
// changed) and 'prnt' (a line for the status view, in the string field "str").
//
// On every pulse the view checks its size; once it has changed and no mouse button is held,
// the bitmap is made again at the new size and the controls take the right half of the view.

#include "client/gamestate.h"
#include "client/tablelayout.h"
#include "interface/Bitmap.h"
#include "interface/TextView.h"

class clientapp;

// The table's green cloth, around the status strip and under everything drawn on the table.
constexpr rgb_color tablegreen = {0, 204, 0, 255};

class tableview : public BView {
public:
    ~tableview() override;

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;
    void Draw(BRect update) override;
    void Pulse() override;

    // Draws the whole table into the bitmap, as its layout places it.
    void redraw();

    const BBitmap* picture() const { return bitmap; }
    // The table as it is now, laid out in the bitmap's size: what redraw() paints and what a
    // click hits.
    tablelayout layout() const { return layout(table()); }
    BRect pilearea() const { return layout().drawpile; }
    BRect cardarea(int position) const { return layout().hand[position]; }
    BRect colorarea(int choice) const { return layout().discs[choice]; }

protected:
    tableview(BRect frame, const char* name);

    // The client application, whose game connection runs on the main thread; null in a
    // program that has none.
    static clientapp* connection();
    // The game as the connection last took it in (the client application's copy).
    virtual gamestate table() const;

    // Adds the program's own controls under the status view; w and h are the view's size.
    virtual void addcontrols(float w, float h);
    // Places them again for the view's new whole size, after the status view has moved.
    virtual void placecontrols(int32 half, int32 H);

    BRect lastrect;  // the bounds for which the bitmap and the controls were last made
    BTextView* stt = nullptr;
    BView* workview;
    BBitmap* bitmap;

private:
    tablelayout layout(const gamestate& game) const;
    void relayout();
    void drawcard(BRect frame, unsigned char c);
};

// The game connection's message to the view when the table has changed (lines for the
// status view come as 'prnt', program/logview.h).
constexpr uint32 drawmessage = fourcc("draw");

// The status strip at the right of the view: the status view, and under it the chat field
// of the person's client. It is width wide at first and takes the right half of the view
// from the first re-layout on; its parts stand above the line at height times the view's
// height (the strip's end), by these distances in pixels.
namespace statusstrip {
constexpr float width = 200;
constexpr double height = 0.7;
constexpr float statusbottom = 21;  // the status view's bottom edge
constexpr float margin = 10;        // the status text from the status view's edges
constexpr float textbottom = 31;    // the status text's bottom: the status view's, less a margin
constexpr float fieldtop = 20;      // the chat field's top, a pixel below the status view
constexpr float fieldbottom = 1;    // the chat field's bottom at first
constexpr float fieldheight = 18;   // the chat field's height after a re-layout
}  // namespace statusstrip
