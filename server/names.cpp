/*
 * Fits a joining name to the table: tidyname() normalises it and uniquename() appends a numbered
 * suffix when it clashes with a taken name. Both work in place on a fixed array of namesize bytes
 * and keep it terminated.
 */
#include "names.h"

#include "game/text.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool istaken(const char* name, const char (*taken)[protocol::namesize], int count)
{
    for (int k = 0; k < count; k++) {
        if (std::strncmp(taken[k], name, protocol::namesize) == 0)
            return true;
    }
    return false;
}

}  // namespace

void uniquename(char (&name)[protocol::namesize], const char (*taken)[protocol::namesize],
                int count)
{
    // Forcing the terminator keeps the comparisons and the copy within the array.
    name[protocol::namesize - 1] = 0;
    if (!istaken(name, taken, count))
        return;
    // Only the suffixes 2 up to maxplayers are tried; when every one clashes, the name is left as
    // it was.
    for (int k = 2; k <= protocol::maxplayers; k++) {
        const std::string suffix = " (" + std::to_string(k) + ")";
        // The base keeps at most namesize - 1 bytes less the suffix's length, cut at a character
        // boundary, so that the base, the suffix and the terminator all fit.
        const std::size_t base = cutlength(name, protocol::namesize - 1 - suffix.size());
        char candidate[protocol::namesize];
        format(candidate, sizeof candidate, "%.*s%s", int(base), name, suffix.c_str());
        if (!istaken(candidate, taken, count)) {
            std::memcpy(name, candidate, sizeof candidate);
            return;
        }
    }
}

void tidyname(char (&name)[protocol::namesize])
{
    name[cutlength(name, protocol::namesize - 1)] = 0;
    markcontrols(name, false);
    // Lines list names in brackets ("[anna]"): a bracket of a name's own would make them unreadable.
    for (char* c = name; *c != 0; c++) {
        if (*c == '[')
            *c = '(';
        else if (*c == ']')
            *c = ')';
    }
    // The trailing blanks go last, after the cut, so a cut that ends on a blank leaves none
    // behind.
    std::size_t length = std::strlen(name);
    while (length > 0 && name[length - 1] == ' ')
        name[--length] = 0;
}
