#include "program/usage.h"
#include "server/rukapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (answered(argc, argv, "ruk_server",
                 "\nThe game server of ruk, a card game for four players over the network: it\n"
                 "listens on TCP port 60001, takes four players, plays one game and shows its\n"
                 "log in a window. It takes no other options.\n"))
        return 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukapp app;
    app.Run();
    return 0;
}
