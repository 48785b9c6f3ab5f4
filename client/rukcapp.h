#pragma once
// The person's client: each game pass sends the move that the player's last click asked for,
// when it is a move that may be made now.

#include "client/clientapp.h"

class rukcapp : public clientapp {
public:
    rukcapp(int argc, char** argv, int port = protocol::port);

private:
    void move() override;
};
