/*
 * Builds the clients' command lines. clientcommandline sets up the options both clients share,
 * personcommandline adds the person's client's flags, and cutname copies a name into the fixed
 * buffer the wire uses. Each handler captures args by reference and writes into it while the
 * arguments are read, so args must outlive the returned commandline.
 */
#include "commandline.h"

#include "game/text.h"

#include <cstring>

namespace {

// The person's client's program name, option summary and help text, which personcommandline passes
// to clientcommandline.
constexpr usage personusage{
    "ruk_client", "[-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-j] [--marks]",
    "Join a table of ruk, a card game for four players over the network.\n\n"
    "Keys at the table: Tab and Shift+Tab move between the chat field and your\n"
    "hand. In the hand, Left, Right, Home and End choose a card, Return or Space\n"
    "plays it, D or Down draws, 1 to 4 choose a colour after a wild card, S sorts\n"
    "the hand by colour and value (again: the server's order), M turns the colour\n"
    "marks on and off; Esc or Tab goes back to the chat field. F1 opens the About\n"
    "box, Ctrl+Q closes the window.\n\n"
    "  -n NAME        your name at the table, cut to 15 bytes\n"
    "  -s HOST        the server's host name or address (default 127.0.0.1)\n"
    "  -p PORT        the server's TCP port (default 60001)\n"
    "  -P PASSWORD    the password of a private table\n"
    "  -j             choose the table and your name in the join window first\n"
    "      --marks    mark each colour with a shape of its own (kept for the\n"
    "                 next runs; M turns the marks off)\n"};

}  // namespace

void cutname(char (&myname)[protocol::namesize], const char* name)
{
    // At most namesize - 1 bytes, so the terminating zero written after them always fits.
    const std::size_t n = cutlength(name, protocol::namesize - 1);
    std::memcpy(myname, name, n);
    myname[n] = 0;
}

commandline clientcommandline(const usage& how, clientargs& args)
{
    commandline line(how);
    // The -n and -s handlers store the value and return an empty string; -p and -P return whatever
    // takeport and takepassword return.
    line.value('n', [&args](const std::string& value) {
        args.name = value;
        return std::string();
    });
    line.value('s', [&args](const std::string& value) {
        args.host = value;
        return std::string();
    });
    line.value('p', [&args](const std::string& value) { return takeport(value, args.port); });
    line.value('P',
               [&args](const std::string& value) { return takepassword(value, args.password); });
    return line;
}

commandline personcommandline(clientargs& args)
{
    commandline line = clientcommandline(personusage, args);
    line.flag("-j", args.joinwindow);
    line.flag("--marks", args.marks);
    return line;
}
