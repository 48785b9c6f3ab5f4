#pragma once
// The computer player: the client with a move chosen by aiplay() in every game pass instead
// of the player's clicks. It sends no chat but one line: about a second after a game is
// over it asks for another ("/again").

#include "client/clientapp.h"

class rukaiapp : public clientapp {
public:
    rukaiapp(int argc, char** argv, int port = protocol::port);

private:
    void gamestart() override;
    void move() override;
    void aiplay();

    int32 aiwait = 0;     // passes still to wait before the next move
    int32 againwait = 0;  // passes still to wait before asking for another game; -1 asked
};
