/*
 * Maps the level names to levels and back; a name's index in the list is its level's value.
 */
#include "level.h"

#include <cstring>

namespace strategy {

namespace {
constexpr const char* names[] = {"random", "good", "best"};
}

std::optional<level> levelnamed(const char* name)
{
    for (int k = 0; k < 3; k++) {
        // A null name matches no level.
        if (name != nullptr && std::strcmp(name, names[k]) == 0)
            return level(k);
    }
    return std::nullopt;
}

const char* levelname(level which)
{
    // Indexes the list directly, so which must be one of the three levels.
    return names[int(which)];
}

const char* levelnames()
{
    return "random, good or best";
}

std::string takelevel(const std::string& name, level& into)
{
    const std::optional<level> named = levelnamed(name.c_str());
    if (!named)
        return "There is no level \"" + name + "\": the levels are " + levelnames() + ".";
    into = *named;
    return "";
}

}  // namespace strategy
