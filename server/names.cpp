#include "names.h"

#include "game/text.h"

#include <algorithm>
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

// The length of text cut to at most limit bytes without splitting a UTF-8 character: a cut
// in front of a continuation byte moves back to the start of its character.
std::size_t cutlength(const char* text, std::size_t limit)
{
    std::size_t length = std::min(std::strlen(text), limit);
    if (length < std::strlen(text)) {
        while (length > 0 && (uint8(text[length]) & 0xC0) == 0x80)
            length--;
    }
    return length;
}

}  // namespace

void uniquename(char (&name)[protocol::namesize], const char (*taken)[protocol::namesize],
                int count)
{
    name[protocol::namesize - 1] = 0;
    if (!istaken(name, taken, count))
        return;
    for (int k = 2; k <= protocol::maxplayers; k++) {
        const std::string suffix = " (" + std::to_string(k) + ")";
        const std::size_t base = cutlength(name, protocol::namesize - 1 - suffix.size());
        char candidate[protocol::namesize];
        format(candidate, sizeof candidate, "%.*s%s", int(base), name, suffix.c_str());
        if (!istaken(candidate, taken, count)) {
            std::memcpy(name, candidate, sizeof candidate);
            return;
        }
    }
}
