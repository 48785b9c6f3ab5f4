#include "rukaiapp.h"

#include "ai/rukaiwindow.h"
#include "ai/strategy.h"

#include <cstdlib>
#include <ctime>

namespace {

const char* const about_text =
    "ruk_client_ai ver.0.00   2012. 2.12\n"
    "\n"
    "A computer player for the four-player card game.\n"
    "Written for Linux desktops by the ruk team.";

}  // namespace

rukaiapp::rukaiapp(int argc, char** argv, int port)
    : clientapp("application/x-vnd.Kolm-rukai", "raver", about_text, argc, argv, port)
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

void rukaiapp::aiplay()
{
    if (!strategy::countdown(state, aiwait))
        return;
    uint8 moves[protocol::handsize];
    const int n = strategy::candidates(state, moves);
    sendmove(moves[std::rand() % n]);
}
