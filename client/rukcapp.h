#pragma once
// The person's client: each game pass sends the move that the player's last click asked for,
// when it is a move that may be made now, and otherwise says why in the status view; every
// table state taken in and every notice of the server is told there in words
// (client/narration.h), and the seconds left in the last of a turn's time when the server has
// a turn clock (client/turncountdown.h). Once the game is over, a click on the draw pile asks
// for another.
// With -j it first asks in the join window where to join, tries each choice while that
// window waits, and the table takes the window's place once a table has seated the person.

#include "client/clientapp.h"
#include "client/narration.h"
#include "client/turncountdown.h"
#include "interface/Rect.h"

#include <string>

class rukcapp : public clientapp {
public:
    explicit rukcapp(const clientargs& args);

private:
    // The join window (-j): false when it was closed, or cannot be shown, before a table
    // seated the person.
    bool choosetable(BRect frame);
    void move() override;
    void tabletaken(const gamestate& before) override;
    void textline(const char* text) override;
    void listtaken() override;
    void say(const std::vector<statusline>& lines);

    narrator teller;
    turncountdown countdown;
    bool countdownlast = false;  // the status view's last line is the countdown's
};
