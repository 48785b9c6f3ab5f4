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

#include <map>
#include <memory>
#include <tuple>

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

    // Lays out the table as it is now, keeps that layout and draws the whole table into the
    // bitmap from it.
    void redraw();

    const BBitmap* picture() const { return bitmap; }
    // The layout of the picture last drawn: what is shown and what a click hits.
    const tablelayout& layout() const { return drawn; }
    BRect pilearea() const { return drawn.drawpile; }
    BRect cardarea(int slot) const { return drawn.hand[slot]; }
    BRect colorarea(int choice) const { return drawn.discs[choice]; }

protected:
    tableview(BRect frame, const char* name);

    // The client application, whose game connection runs on the main thread; null in a
    // program that has none.
    static clientapp* connection();
    // A copy of the game as the connection last took it in (the client application's).
    virtual gamestate snapshot() const;

    // How the hand is ordered, and whether the cards and discs carry their colours' marks;
    // both take effect at the next redraw().
    handorder order;
    bool marks = false;

    // Adds the program's own controls under the status view, the chat field at field.
    virtual void addcontrols(BRect field);
    // Places them again, the chat field at field, after the status view has moved.
    virtual void placecontrols(BRect field);

    BRect lastrect;  // the bounds for which the bitmap and the controls were last made
    BTextView* stt = nullptr;
    BView* workview;
    BBitmap* bitmap;

private:
    void relayout();
    // Makes the bitmap again at the view's size, draws it and gives the controls the right
    // half of the view.
    void fitbounds();
    void drawcard(const cardface& shape, unsigned char c);
    void drawmark(BRect area, int colour, rgb_color fill, rgb_color background);
    // The game night's standings panel over the table.
    void drawstandings(const gamestate& game, const tablelayout& at);

    tablelayout drawn;
    // The marks drawn so far: by colour, width, height, fill and background (drawmark()).
    std::map<std::tuple<int, int, int, uint32, uint32>, std::unique_ptr<BBitmap>> drawnmarks;
};

// The game connection's message to the view when the table has changed (lines for the
// status view come as 'prnt', program/logview.h).
constexpr uint32 drawmessage = fourcc("draw");
