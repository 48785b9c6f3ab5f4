#include "ai/levelarg.h"
#include "ai/rukaiapp.h"
#include "program/usage.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (answered(argc, argv, "ruk_client_ai",
                 " [-nNAME] [-sHOST] [-lLEVEL]\n"
                 "A computer player at a table of ruk, a card game for four players over the\n"
                 "network.\n\n"
                 "  -nNAME         its name at the table (default raver), cut to 15 bytes\n"
                 "  -sHOST         the server's host name or address (default 127.0.0.1)\n"
                 "  -lLEVEL        how well it plays: random (default), good or best\n"))
        return 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* bad = "";
    const auto level = levelarg(argc, argv, &bad);
    if (!level) {
        std::fprintf(stderr, "There is no level \"%s\": the levels are %s.\n", bad,
                     strategy::levelnames());
        return 2;
    }
    rukaiapp app(argc, argv, *level);
    app.Run();
    return app.exitstatus();
}
