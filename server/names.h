#pragma once
// Every seat's name is its own, and the same name finds the same seat.

#include "game/protocol.h"
#include "kernel/OS.h"

// The name a joining player sits under: the name itself, or, when one of the count names
// already taken is the same, the name with " (2)", " (3)" or " (4)" appended (the lowest
// that is free), its base cut at a character boundary so that the whole fits in 15 bytes.
void uniquename(char (&name)[protocol::namesize], const char (*taken)[protocol::namesize],
                int count);

// A name as the seats keep it, and compare it: cut to 15 bytes at a character boundary, what no
// peer's text may hold marked (game/text.h), its brackets made round, and the blanks at its end
// gone, so that "bob" and "bob " are one name.
void tidyname(char (&name)[protocol::namesize]);
