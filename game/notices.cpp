/*
 * Writes and reads the text lines of the game's notices: seats changing, the player number, the
 * turn clock, results, rules, standings, the match winner, chat and server messages. Each write
 * fills a text line through format(). Each read walks a string_view, consuming expected words with
 * readword(), a seat digit with readnumber() and capped numbers with readdigits(). Except
 * readrules, which hands the rest to game::readrulewords(), each read sets its output only once
 * the whole line has matched. Players are 0-based in the code and 1-based in the lines.
 */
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
// A turn clock of at most a day, in seconds.
constexpr int longestclock = 24 * 60 * 60;
constexpr const char* rulesword = "rules : ";
constexpr const char* standingsword = "standings : ";
constexpr const char* matchword = "match : [";
constexpr const char* winsword = "] wins with ";
constexpr const char* pointsword = " points\n";
constexpr const char* guessesword = "password guesses from ";
// The room of a text line's text, with its zero: what a line carrying a player's text must fit.
constexpr std::size_t lineroom = protocol::blocksize - protocol::at::text;

// A whole number of points in plain digits at the start of rest.
bool readpoints(std::string_view& rest, int& points)
{
    // The largest points a line may carry.
    constexpr int mostpoints = 999'999'999;
    return readdigits(rest, points, mostpoints);
}

// The name as a line shows it: at most 15 bytes of it.
std::string_view shown(const char* name)
{
    return std::string_view(name, strnlen(name, protocol::namesize - 1));
}

// The player number as a notice writes it, 1..4, for the player 0..3; none else.
bool readnumber(std::string_view& rest, int& player)
{
    // "3" gives player 2; "0" or a digit past maxplayers fails.
    if (rest.empty() || rest[0] < '1' || rest[0] > '0' + protocol::maxplayers)
        return false;
    player = rest[0] - '1';
    rest.remove_prefix(1);
    return true;
}

bool readword(std::string_view& rest, std::string_view word)
{
    // Compares only a prefix, and leaves rest as it was on a mismatch.
    if (rest.substr(0, word.size()) != word)
        return false;
    rest.remove_prefix(word.size());
    return true;
}

const char* placename(int place)
{
    static const char* const names[protocol::maxplayers] = {"1st", "2nd", "3rd", "4th"};
    // place is 0-based here, and the caller keeps it below maxplayers.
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
    // Each event word is tried against a fresh copy of the line, so a failed try consumes nothing.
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
        // With no ']' at all, end is npos and the whole rest becomes the name.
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
    // The line must end right after the digit and its line break; readnumber() has already made
    // the player 0-based.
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
    // Zero is refused, so a clock gives at least one second, and nothing may follow " s\n".
    if (!readdigits(rest, read, longestclock) || read < 1 || rest != secondsword)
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
        // Labels come from the position in order, not the place value, so the two seats holding
        // cards in that example are named 3rd and 4th.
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
    // The line break is removed before the rule words are read.
    rest.remove_suffix(1);
    return game::readrulewords(std::string(rest), rules);
}

void writestandings(text& out, const char (*names)[protocol::namesize], const int* points,
                    int players)
{
    std::vector<int> order;
    for (int k = 0; k < players && k < protocol::maxplayers; k++)
        order.push_back(k);
    // Most points first; the sort is stable, so equal points keep seat order.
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
    // At most maxplayers entries are read, and a line with more fails.
    while (read.size() < std::size_t(protocol::maxplayers)) {
        if (!readword(rest, "["))
            return false;
        // The name ends at the "] " that the points and then ", [" or the line's end follow.
        standing s;
        std::size_t end = 0;
        // Each "] " is tried in turn until one is followed by valid points and then the line's end
        // or ", [". So "[a] 7] 12\n" reads the name "a] 7" with 12 points.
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
        // Skips the ", " so that rest starts at the next "[".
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
    // The last "] wins with " ends the name, so a name holding those words still reads.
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

void writekept(text& out, int timeouts)
{
    format(out, sizeof out,
           "%d timeouts in this game: the computer plays your seat until it ends\n", timeouts);
}

namespace {

// head, then the text said without a line break at its end, cut at a character so that the
// whole and one line break fit a text line.
void writesaid(text& out, const std::string& head, const char* said)
{
    std::string_view body(said, strnlen(said, protocol::blocksize));
    if (!body.empty() && body.back() == '\n')
        body.remove_suffix(1);
    // The room for the text is lineroom less the zero, the head and the line break, with the head
    // counted at most lineroom - 2 so that room never drops below 0. Were lineroom 100 and the
    // head 10 bytes, room would be 88.
    const std::size_t room = lineroom - 1 - std::min(head.size(), lineroom - 2) - 1;
    const std::string kept(body);
    // Only a text longer than room is cut; kept gives cutlength() a zero-ended copy, since body
    // need not end at a zero.
    const std::size_t length = body.size() > room ? cutlength(kept.c_str(), room) : body.size();
    format(out, sizeof out, "%s%.*s\n", head.c_str(), int(length), kept.c_str());
}

}  // namespace

void writechat(text& out, const char* name, const char* said)
{
    // Chat as the players see it: "[name] text".
    writesaid(out, "[" + std::string(shown(name)) + "] ", said);
}

void writechatlog(text& out, int player, const char* name, const char* said)
{
    // The log's form, with the 1-based seat: "2:name : text".
    writesaid(out, std::to_string(player + 1) + ":" + std::string(shown(name)) + " : ", said);
}

void writewaiting(text& out)
{
    format(out, sizeof out, "Waiting for %d players\n", protocol::maxplayers);
}

void writecannotlisten(text& out, int port)
{
    format(out, sizeof out,
           "Cannot listen on TCP port %d: another program holds it, so nobody can join this "
           "table.\n",
           port);
}

void writenotrelayed(text& out, int lines, const char* name)
{
    // The singular "line" is used only for exactly one.
    format(out, sizeof out, "%d chat %s from %.*s not relayed\n", lines,
           lines == 1 ? "line" : "lines", int(shown(name).size()), name);
}

void writechatdropped(text& out, int player, const char* name)
{
    format(out, sizeof out, "chat dropped%s%d%s%.*s] reads too slowly\n", playerword, player + 1,
           namestart, int(shown(name).size()), name);
}

void writeslowed(text& out, const char* address, int wrong)
{
    format(out, sizeof out, "%s%s: %d wrong, its joins slowed\n", guessesword, address, wrong);
}

void writeforgotten(text& out, const char* address, long refused)
{
    format(out, sizeof out, "%s%s: no longer slowed, %ld joins refused\n", guessesword, address,
           refused);
}

}  // namespace notice
