#pragma once
// The computer player's levels, by the names the command lines take.

#include <optional>
#include <string>

namespace strategy {

enum class level {
    random,  // a playable card at random, a colour at random, a draw only when nothing fits
    good,    // a scored choice from the hand, the table and what earlier states showed
    best,    // a search: the unseen cards dealt at random many times, each move played out
};

// The level a name stands for ("random", "good", "best"), or none.
std::optional<level> levelnamed(const char* name);
const char* levelname(level which);
// The names, for a sentence that lists them: "random, good or best".
const char* levelnames();
// For a command line: the level the name stands for goes into into, and the result is empty;
// else it is the sentence that refuses the name.
std::string takelevel(const std::string& name, level& into);

}  // namespace strategy
