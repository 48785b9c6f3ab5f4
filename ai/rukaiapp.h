#pragma once
// The computer player: the client with a move chosen by aiplay() in every game pass instead
// of the player's clicks. It sends no chat. Without a display nobody would close its window,
// so it gives up after a minute when no server answers.

#include "client/clientapp.h"

class rukaiapp : public clientapp {
public:
    rukaiapp(int argc, char** argv, int port = protocol::port);

private:
    void gamestart() override;
    void move() override { aiplay(); }
    bigtime_t patience() const override;
    void aiplay();

    int32 aiwait = 0;  // passes still to wait before the next move
};
