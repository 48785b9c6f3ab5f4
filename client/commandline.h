#pragma once
// The clients' command line: "-n" followed by the player's name, cut to the 15 bytes that the
// wire has room for (never inside a character), and "-s" followed by the server's host, a
// name or an IPv4 or IPv6 address of any length. Every other argument is ignored; a later
// option of the same letter overrides an earlier one.

#include "game/protocol.h"

#include <string>

// The name cut as "-n" cuts it.
void cutname(char (&myname)[protocol::namesize], const char* name);

// Whether "-j" asks for the join window (the person's client only).
bool asksjoinwindow(int argc, const char* const* argv);

// Writes what the arguments give over the defaults already in myname and host.
void readargs(int argc, const char* const* argv, char (&myname)[protocol::namesize],
              std::string& host);
