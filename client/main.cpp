#include "client/rukcapp.h"
#include "program/usage.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (answered(argc, argv, "ruk_client",
                 " [-nNAME] [-sHOST] [-j]\n"
                 "Join a table of ruk, a card game for four players over the network.\n\n"
                 "  -nNAME         your name at the table, cut to 15 bytes\n"
                 "  -sHOST         the server's host name or address (default 127.0.0.1)\n"
                 "  -j             choose the table and your name in the join window first\n"))
        return 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukcapp app(argc, argv);
    app.Run();
    return app.exitstatus();
}
