#pragma once
// Every seat's name is its own.

#include "game/protocol.h"
#include "kernel/OS.h"

// The name a joining player sits under: the name itself, or, when one of the count names
// already taken is the same, the name with " (2)", " (3)" or " (4)" appended (the lowest
// that is free), its base cut at a character boundary so that the whole fits in 15 bytes.
void uniquename(char (&name)[protocol::namesize], const char (*taken)[protocol::namesize],
                int count);
