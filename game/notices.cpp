#include "notices.h"

#include "game/text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace notice {

namespace {

constexpr const char* eventwords[] = {"join",     "left",  "lost",   "back",
                                      "computer", "again", "timeout"};
constexpr const char* playerword = " : player ";
constexpr const char* namestart = " : [";
constexpr const char* youare = "you are player ";
constexpr const char* turnclockword = "turn clock : ";
constexpr const char* secondsword = " s\n";
constexpr int longestclock = 24 * 60 * 60;

// The player number as a notice writes it, 1..4, for the player 0..3; none else.
bool readnumber(std::string_view& rest, int& player)
{
    if (rest.empty() || rest[0] < '1' || rest[0] > '0' + protocol::maxplayers)
        return false;
    player = rest[0] - '1';
    rest.remove_prefix(1);
    return true;
}

bool readword(std::string_view& rest, std::string_view word)
{
    if (rest.substr(0, word.size()) != word)
        return false;
    rest.remove_prefix(word.size());
    return true;
}

const char* placename(int place)
{
    static const char* const names[protocol::maxplayers] = {"1st", "2nd", "3rd", "4th"};
    return names[place];
}

}  // namespace

void writeseat(text& out, event what, int player, const char* name)
{
    format(out, sizeof out, "%s%s%d%s%s]\n", eventwords[int(what)], playerword, player + 1,
           namestart, name);
}

bool readseat(const char* line, seatnotice& notice)
{
    std::string_view rest(line);
    for (int e = 0; e < int(std::size(eventwords)); e++) {
        std::string_view head = rest;
        int player = 0;
        if (!readword(head, eventwords[e]) || !readword(head, playerword) ||
            !readnumber(head, player) || !readword(head, namestart))
            continue;
        // The name ends at the last ']', which a name may hold too; a line cut short keeps
        // what it has.
        const std::size_t end = head.rfind(']');
        notice.what = event(e);
        notice.player = player;
        notice.name = std::string(head.substr(0, end));
        return true;
    }
    return false;
}

void writeyouare(text& out, int player)
{
    format(out, sizeof out, "%s%d\n", youare, player + 1);
}

bool readyouare(const char* line, int& player)
{
    std::string_view rest(line);
    int read = 0;
    if (!readword(rest, youare) || !readnumber(rest, read) || rest != "\n")
        return false;
    player = read;
    return true;
}

void writeturnclock(text& out, int seconds)
{
    format(out, sizeof out, "%s%d%s", turnclockword, seconds, secondsword);
}

bool readturnclock(const char* line, int& seconds)
{
    std::string_view rest(line);
    if (!readword(rest, turnclockword))
        return false;
    int read = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' &&
           read <= longestclock)
        read = read * 10 + (rest[digits++] - '0');
    rest.remove_prefix(digits);
    if (digits == 0 || read < 1 || read > longestclock || rest != secondsword)
        return false;
    seconds = read;
    return true;
}

bool is(const char* line, const char* which)
{
    return std::strcmp(line, which) == 0;
}

void writeresult(text& out, const std::uint8_t* place, const char (*names)[protocol::namesize],
                 int players)
{
    std::vector<std::pair<int, int>> order;  // place (those holding cards last), player
    for (int k = 0; k < players && k < protocol::maxplayers; k++)
        order.push_back({place[k] > 0 ? int(place[k]) : protocol::maxplayers + 1, k});
    std::stable_sort(order.begin(), order.end());
    std::string line = "result :";
    for (std::size_t i = 0; i < order.size(); i++) {
        line += i == 0 ? " " : ", ";
        line += placename(int(i));
        line += " [";
        const char* name = names[order[i].second];
        line.append(name, strnlen(name, protocol::namesize - 1));
        line += "]";
    }
    format(out, sizeof out, "%s\n", line.c_str());
}

}  // namespace notice
