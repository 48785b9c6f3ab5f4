#include "client/rukcapp.h"
#include "client/tablesettings.h"
#include "program/usage.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (answered(argc, argv, "ruk_client",
                 " [-nNAME] [-sHOST] [-j] [--marks]\n"
                 "Join a table of ruk, a card game for four players over the network.\n\n"
                 "Keys at the table: Tab and Shift+Tab move between the chat field and your\n"
                 "hand. In the hand, Left, Right, Home and End choose a card, Return or Space\n"
                 "plays it, D or Down draws, 1 to 4 choose a colour after a wild card, S sorts\n"
                 "the hand by colour and value (again: the server's order), M turns the colour\n"
                 "marks on and off; Esc or Tab goes back to the chat field. F1 opens the About\n"
                 "box, Ctrl+Q closes the window.\n\n"
                 "  -nNAME         your name at the table, cut to 15 bytes\n"
                 "  -sHOST         the server's host name or address (default 127.0.0.1)\n"
                 "  -j             choose the table and your name in the join window first\n"
                 "      --marks    mark each colour with a shape of its own (kept for the\n"
                 "                 next runs; M turns the marks off)\n"))
        return 0;
    for (int i = 1; i < argc; i++) {
        if (argv[i] != nullptr && std::strcmp(argv[i], "--marks") == 0)
            askmarks();
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukcapp app(argc, argv);
    app.Run();
    return app.gaveup() ? 1 : 0;
}
