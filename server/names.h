#pragma once
// What the server says of its players by name: every seat's name is its own, and the result
// of a game names them in their finishing order.

#include "game/protocol.h"
#include "kernel/OS.h"

// The name a joining player sits under: the name itself, or, when one of the count names
// already taken is the same, the name with " (2)", " (3)" or " (4)" appended (the lowest
// that is free), its base cut at a character boundary so that the whole fits in 15 bytes.
void uniquename(char (&name)[protocol::namesize], const char (*taken)[protocol::namesize],
                int count);

// The log line of a game's result, "result : 1st [a], 2nd [b], 3rd [c], 4th [d]\n": the
// places given (1 up), then whoever still holds cards, for a table of players.
void resultline(char (&line)[protocol::blocksize], const uint8* place,
                const char (*names)[protocol::namesize], int players);
