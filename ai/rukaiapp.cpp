#include "rukaiapp.h"

#include "ai/rukaiwindow.h"
#include "ai/strategy.h"

#include <cstdlib>
#include <ctime>

rukaiapp::rukaiapp(int argc, char** argv, int port)
    : clientapp("application/x-vnd.Kolm-rukai", "ruk_client_ai",
                "A computer player for the four-player card game.", "raver", argc, argv, port)
{
    open(new rukaiwindow(BRect(100, 100, 499, 399)));
    client();
}

void rukaiapp::gamestart()
{
    std::srand(unsigned(std::time(nullptr)));
    clientapp::gamestart();
    aiwait = strategy::patience;
}

void rukaiapp::move()
{
    if (state.turn >= 0 || state.discardcount == 0) {
        againwait = strategy::patience;
        aiplay();
        return;
    }
    if (againwait > 0 && --againwait == 0) {
        sendtext(protocol::againline);
        againwait = -1;
    }
}

void rukaiapp::aiplay()
{
    if (!strategy::countdown(state, aiwait))
        return;
    uint8 moves[protocol::handsize];
    const int n = strategy::candidates(state, moves);
    sendmove(moves[std::rand() % n]);
}
