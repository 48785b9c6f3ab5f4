#pragma once
// What the views of both clients share: the table, drawn off-screen into a bitmap of the
// view's size and copied to the screen, and the status text view in a strip at the right
// that shows every line the game connection prints. Messages: 'draw' (the table has
// changed) and 'prnt' (a line for the status view, in the string field "str").
//
// On every pulse the view checks its size; once it has changed and no mouse button is held,
// the bitmap is made again at the new size and the controls take the right half of the view.

#include "client/gamestate.h"
#include "game/card.h"
#include "interface/Bitmap.h"
#include "interface/TextView.h"

class tableview : public BView {
public:
    ~tableview() override;

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;
    void Draw(BRect update) override;
    void Pulse() override;

    // Draws the whole table into the bitmap and records where the draw pile, each hand card
    // and each colour disc lie.
    void redraw();

    const BBitmap* picture() const { return bitmap; }
    BRect pilearea() const { return pilerect; }
    BRect cardarea(int position) const { return cardrect[position]; }
    BRect colorarea(int choice) const { return colorrect[choice]; }

protected:
    tableview(BRect frame, const char* name);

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
    BRect pilerect;
    BRect cardrect[protocol::handsize];
    BRect colorrect[card::colours];

private:
    void relayout();
    void drawcard(BRect frame, unsigned char c);
};

// The messages of the game connection to the view.
constexpr uint32 drawmessage = fourcc("draw");
constexpr uint32 printmessage = fourcc("prnt");
