#include "program/usage.h"
#include "server/options.h"
#include "server/rukapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (answered(argc, argv, "ruk_server",
                 " [-tSECONDS] [-lLEVEL]\n"
                 "The game server of ruk, a card game for four players over the network: it\n"
                 "listens on TCP port 60001, takes four players, plays a game, another when\n"
                 "every seat asks for it, and shows its log in a window.\n\n"
                 "  -tSECONDS      how long a seat lost in a game waits for its player before\n"
                 "                 the server plays it (default 20; 0: never)\n"
                 "  -lLEVEL        how well the server plays such seats and those filled by\n"
                 "                 /fill: random, good (default) or best\n"))
        return 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    serveroptions options;
    std::string why;
    if (!readserveroptions(argc, argv, options, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    rukapp app(options);
    app.Run();
    return app.status();
}
