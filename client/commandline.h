#pragma once
// The clients' command line: "-n" followed by the player's name and "-s" followed by the
// server's host, each cut to 15 characters. Every other argument is ignored; a later option
// of the same letter overrides an earlier one.

#include "game/protocol.h"

constexpr int hostsize = 64;

// Writes what the arguments give over the defaults already in myname and host.
void readargs(int argc, const char* const* argv, char (&myname)[protocol::namesize],
              char (&host)[hostsize]);
