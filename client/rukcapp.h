#pragma once
// The person's client: each game pass sends the move that the player's last click asked for,
// when it is a move that may be made now, and otherwise says why in the status view; every
// table state taken in is told there in words (client/narration.h). With -j it first asks
// in the join window where to join, and the table takes that window's place.

#include "client/clientapp.h"
#include "interface/Rect.h"

#include <string>

class rukcapp : public clientapp {
public:
    rukcapp(int argc, char** argv, int port = protocol::port);

private:
    // The join window (-j): false when it was closed, or cannot be shown, without a choice.
    bool choosetable(BRect frame);
    void move() override;
    void tabletaken(const gamestate& before) override;
    void say(const std::string& line);
};
