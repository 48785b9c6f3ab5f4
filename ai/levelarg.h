#pragma once
// The computer player's level on its command line: "-l" followed by the level's name
// ("-lgood"); the last one counts, and none means random. Other arguments are the client's.

#include "strategy/level.h"

#include <optional>

// The level the arguments ask for; none when a name is not a level's (then bad points to
// it).
std::optional<strategy::level> levelarg(int argc, const char* const* argv, const char** bad);
