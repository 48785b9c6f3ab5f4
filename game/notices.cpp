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
constexpr const char* rulesword = "rules : ";
constexpr const char* standingsword = "standings : ";
constexpr const char* matchword = "match : [";
constexpr const char* winsword = "] wins with ";
constexpr const char* pointsword = " points\n";

// A whole number of points in plain digits at the start of rest.
bool readpoints(std::string_view& rest, int& points)
{
    std::size_t n = 0;
    int value = 0;
    while (n < rest.size() && n < 9 && rest[n] >= '0' && rest[n] <= '9')
        value = value * 10 + (rest[n++] - '0');
    if (n == 0)
        return false;
    points = value;
    rest.remove_prefix(n);
    return true;
}

// The name as a line shows it: at most 15 bytes of it.
std::string_view shown(const char* name)
{
    return std::string_view(name, strnlen(name, protocol::namesize - 1));
}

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

void writerules(text& out, const game::tablerules& rules)
{
    format(out, sizeof out, "%s%s\n", rulesword, game::rulewords(rules).c_str());
}

bool readrules(const char* line, game::tablerules& rules)
{
    std::string_view rest(line);
    if (!readword(rest, rulesword) || rest.empty() || rest.back() != '\n')
        return false;
    rest.remove_suffix(1);
    return game::readrulewords(std::string(rest), rules);
}

void writestandings(text& out, const char (*names)[protocol::namesize], const int* points,
                    int players)
{
    std::vector<int> order;
    for (int k = 0; k < players && k < protocol::maxplayers; k++)
        order.push_back(k);
    std::stable_sort(order.begin(), order.end(),
                     [points](int a, int b) { return points[a] > points[b]; });
    std::string line = standingsword;
    for (std::size_t i = 0; i < order.size(); i++) {
        line += i == 0 ? "[" : ", [";
        line += shown(names[order[i]]);
        line += "] " + std::to_string(points[order[i]]);
    }
    format(out, sizeof out, "%s\n", line.c_str());
}

bool readstandings(const char* line, std::vector<standing>& table)
{
    std::string_view rest(line);
    if (!readword(rest, standingsword))
        return false;
    std::vector<standing> read;
    while (read.size() < std::size_t(protocol::maxplayers)) {
        if (!readword(rest, "["))
            return false;
        // The name ends at the "] " that the points and then ", [" or the line's end follow.
        standing s;
        std::size_t end = 0;
        for (;; end++) {
            end = rest.find("] ", end);
            if (end == std::string_view::npos)
                return false;
            std::string_view after = rest.substr(end + 2);
            int points = 0;
            if (readpoints(after, points) && (after == "\n" || after.substr(0, 3) == ", [")) {
                s.points = points;
                s.name = std::string(rest.substr(0, end));
                rest = after;
                break;
            }
        }
        read.push_back(s);
        if (rest == "\n") {
            table = read;
            return true;
        }
        rest.remove_prefix(2);
    }
    return false;
}

void writematch(text& out, const char* name, int points)
{
    format(out, sizeof out, "%s%.*s%s%d%s", matchword, int(shown(name).size()), name, winsword,
           points, pointsword);
}

bool readmatch(const char* line, standing& winner)
{
    std::string_view rest(line);
    if (!readword(rest, matchword))
        return false;
    const std::size_t end = rest.rfind(winsword);
    if (end == std::string_view::npos)
        return false;
    std::string_view after = rest.substr(end + std::string_view(winsword).size());
    int points = 0;
    if (!readpoints(after, points) || after != pointsword)
        return false;
    winner.name = std::string(rest.substr(0, end));
    winner.points = points;
    return true;
}

}  // namespace notice
