#include "options.h"

#include <cstdlib>
#include <string>

namespace {

// The longest grace: a day, far beyond any wait that means something at a table.
constexpr long longestgrace = 24 * 60 * 60;

constexpr usage serverusage{
    "ruk_server", "[-t SECONDS] [-l LEVEL] [-P PASSWORD]",
    "The game server of ruk, a card game for four players over the network: it\n"
    "listens on TCP port 60001, takes four players, plays a game, another when\n"
    "every seat asks for it, and shows its log in a window.\n\n"
    "  -t SECONDS     how long a seat lost in a game waits for its player before\n"
    "                 the server plays it (default 20; 0: never)\n"
    "  -l LEVEL       how well the server plays such seats and those filled by\n"
    "                 /fill: random, good (default) or best\n"
    "  -P PASSWORD    a private table: only players who give the password join\n"
    "                 (it keeps out the curious, not an eavesdropper: nothing\n"
    "                 is encrypted)\n"};

std::string takegrace(const std::string& value, int32& grace)
{
    char* end = nullptr;
    const long seconds = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != 0 || seconds > longestgrace)
        return "The grace time \"" + value + "\" is not a number of seconds from 0 to " +
               std::to_string(longestgrace) + ".";
    grace = int32(seconds) * passespersecond;
    return "";
}

}  // namespace

commandline servercommandline(serveroptions& options)
{
    commandline line(serverusage);
    line.value('t',
               [&options](const std::string& value) { return takegrace(value, options.grace); });
    line.value('l', [&options](const std::string& value) {
        return strategy::takelevel(value, options.level);
    });
    line.value('P', [&options](const std::string& value) {
        return takepassword(value, options.password);
    });
    return line;
}
