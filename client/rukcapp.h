#pragma once
// The person's client: each game pass sends the move that the player's last click asked for,
// when it is a move that may be made now, and otherwise says why in the status view; every
// table state taken in is told there in words (client/narration.h).

#include "client/clientapp.h"

#include <string>

class rukcapp : public clientapp {
public:
    rukcapp(int argc, char** argv, int port = protocol::port);

private:
    void move() override;
    void tabletaken(const gamestate& before) override;
    void say(const std::string& line);
};
