/*
 * Builds the server's command line: the usage text, and one handler per option that checks its
 * value and writes it into serveroptions. Each handler returns an empty string on success, or the
 * message to show. The handlers run as the commandline reads the arguments. They capture options
 * by reference, so options must stay alive while the returned commandline is read.
 */
#include "options.h"

#include <cstdlib>
#include <string>

namespace {

// The longest wait: a day, far beyond any that means something at a table.
constexpr long longestwait = 24 * 60 * 60;

constexpr usage serverusage{
    "ruk_server",
    "[-t SECONDS] [-l LEVEL] [-p PORT] [-c SECONDS] [-r RULES] [-m POINTS] [--standings] "
    "[-P PASSWORD]",
    "The game server of ruk, a card game for four players over the network: it\n"
    "listens on TCP port 60001, takes four players, plays a game, another when\n"
    "every seat asks for it, and shows its log in a window.\n\n"
    "  -t SECONDS     how long a seat lost in a game waits for its player before\n"
    "                 the server plays it (default 20; 0: never)\n"
    "  -l LEVEL       how well the server plays such seats and those filled by\n"
    "                 /fill: random, good (default) or best\n"
    "  -p PORT        the TCP port to listen on (default 60001), one table a port\n"
    "  -c SECONDS     the turn clock: how long a player may take for a move\n"
    "                 before the server makes it (default 90; 0: no clock)\n"
    "  -r RULES       the table's rules, separated by commas: hand=N (5 to 10\n"
    "                 cards dealt, 7 by default), no-stack (a draw card cannot\n"
    "                 pass a penalty on), one-draw (a draw takes one card; a\n"
    "                 second draw passes the turn)\n"
    "  -m POINTS      a match: after each game 3, 2, 1 and 0 points by place,\n"
    "                 and the first seat to reach POINTS wins\n"
    "  --standings    print the totals per name of the games recorded in\n"
    "                 $XDG_STATE_HOME/ruk/games.jsonl, and end\n"
    "  -P PASSWORD    a private table: only players who give the password join\n"
    "                 (it keeps out the curious, not an eavesdropper: nothing\n"
    "                 is encrypted)\n"};

// The most points a match can ask for: a long night's worth.
constexpr long mostpoints = 10000;

// A number of seconds up to a day, in microseconds; what names what the seconds are for.
std::string takeseconds(const std::string& value, bigtime_t& time, const char* what)
{
    char* end = nullptr;
    const long seconds = std::strtol(value.c_str(), &end, 10);
    // The first character must be a digit, which refuses an empty value, a sign and the leading
    // blanks that strtol would accept; *end != 0 refuses any trailing text, and a value too large
    // for a long comes back as LONG_MAX and fails the upper bound. So "30" passes, while "-5", "
    // 5" and "5s" are refused.
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != 0 || seconds > longestwait)
        return std::string(what) + " \"" + value + "\" is not a number of seconds from 0 to " +
               std::to_string(longestwait) + ".";
    // The cast comes before the multiplication, so the product is worked out in bigtime_t rather
    // than in long: "30" gives 30 000 000.
    time = bigtime_t(seconds) * microsecondspersecond;
    return "";
}

std::string takepoints(const std::string& value, int32& points)
{
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // The same digit checks as for the seconds, but 0 is refused as well, so -m cannot turn a
    // match off; leaving -m out does that.
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != 0 || n < 1 || n > mostpoints)
        return "The match points \"" + value + "\" are not a number from 1 to " +
               std::to_string(mostpoints) + ".";
    // n is at most mostpoints here, so it fits an int32.
    points = int32(n);
    return "";
}

}  // namespace

commandline servercommandline(serveroptions& options)
{
    commandline line(serverusage);
    // -t and -c share takeseconds, differing only in the field they fill and the name used in the
    // message.
    line.value('t', [&options](const std::string& value) {
        return takeseconds(value, options.grace, "The grace time");
    });
    line.value('l', [&options](const std::string& value) {
        return strategy::takelevel(value, options.level);
    });
    line.value('p', [&options](const std::string& value) { return takeport(value, options.port); });
    line.value('c', [&options](const std::string& value) {
        return takeseconds(value, options.clock, "The turn clock");
    });
    line.value('r', [&options](const std::string& value) {
        return game::takerules(value, options.rules);
    });
    line.value('m', [&options](const std::string& value) {
        return takepoints(value, options.matchpoints);
    });
    // --standings takes no value; main checks it before any table is opened.
    line.flag("--standings", options.standings);
    line.value('P', [&options](const std::string& value) {
        return takepassword(value, options.password);
    });
    return line;
}
