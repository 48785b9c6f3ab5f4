#pragma once
// The clients' command line: "-n NAME", the player's name, cut to the 15 bytes that the wire
// has room for (never inside a character), and "-s HOST", the server's host, a name or an
// IPv4 or IPv6 address of any length, "-p PORT", the server's TCP port (60001 unless given),
// and "-P PASSWORD", a private table's password; each also written as one argument ("-nhero"). The
// person's client also takes "-j", the join window first, and "--marks", a mark of its own
// for each colour. The last of each counts; anything else is refused (program/options.h).

#include "game/protocol.h"
#include "program/options.h"

#include <optional>
#include <string>

struct clientargs {
    std::optional<std::string> name;  // none: the program's default name
    std::string host = "127.0.0.1";
    int port = protocol::port;  // -p
    std::string password = "";  // -P: a private table's; empty: none
    bool joinwindow = false;    // -j
    bool marks = false;         // --marks
};

// The name cut as "-n" cuts it.
void cutname(char (&myname)[protocol::namesize], const char* name);

// -n, -s, -p and -P, which both clients take, for the program that how calls; their values go into
// args as the arguments are read.
commandline clientcommandline(const usage& how, clientargs& args);
// The person's client's options: those and -j and --marks.
commandline personcommandline(clientargs& args);
