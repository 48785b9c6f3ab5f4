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

const char* placename(int place)
{
    static const char* const names[protocol::maxplayers] = {"1st", "2nd", "3rd", "4th"};
    return names[place];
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

void resultline(char (&line)[protocol::blocksize], const uint8* place,
                const char (*names)[protocol::namesize], int players)
{
    std::vector<std::pair<int, int>> order;  // place (those holding cards last), player
    for (int k = 0; k < players && k < protocol::maxplayers; k++)
        order.push_back({place[k] > 0 ? int(place[k]) : protocol::maxplayers + 1, k});
    std::stable_sort(order.begin(), order.end());
    std::string text = "result :";
    for (std::size_t i = 0; i < order.size(); i++) {
        text += i == 0 ? " " : ", ";
        text += placename(int(i));
        text += " [";
        const char* name = names[order[i].second];
        text.append(name, strnlen(name, protocol::namesize - 1));
        text += "]";
    }
    format(line, sizeof line, "%s\n", text.c_str());
}
