#include "options.h"

namespace {

constexpr usage computerusage{
    "ruk_client_ai", "[-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-l LEVEL]",
    "A computer player at a table of ruk, a card game for four players over the\n"
    "network.\n\n"
    "  -n NAME        its name at the table (default raver), cut to 15 bytes\n"
    "  -s HOST        the server's host name or address (default 127.0.0.1)\n"
    "  -p PORT        the server's TCP port (default 60001)\n"
    "  -P PASSWORD    the password of a private table\n"
    "  -l LEVEL       how well it plays: random (default), good or best\n"};

}  // namespace

commandline computercommandline(clientargs& args, strategy::level& level)
{
    commandline line = clientcommandline(computerusage, args);
    line.value('l',
               [&level](const std::string& value) { return strategy::takelevel(value, level); });
    return line;
}
