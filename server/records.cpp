/*
 * Writes each finished game as one line of JSON and reads back only the names and points, to total
 * the standings. recordline builds the line with quoted and numbers, and appendrecord hands it to
 * userfiles::append. readrecord finds the "names" and "points" lists through readlist, with
 * readquoted and readnumber taking each element. standingsof runs readrecord over every line of
 * the file, sums the points and games per name and sorts the totals.
 */
#include "records.h"

#include "program/userfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>

namespace {

// A JSON string: quotes, backslashes and control bytes escaped; other bytes as they are.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string numbers(const std::vector<int>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); i++)
        out += (i == 0 ? "" : ",") + std::to_string(values[i]);
    return out + "]";
}

// Reading back only what this file's writer writes: a JSON string, and a list of them or of
// whole numbers, each at the start of rest.
bool readquoted(std::string_view& rest, std::string& text)
{
    // rest and text change only on success, so a failed read leaves both as the caller had them.
    if (rest.empty() || rest[0] != '"')
        return false;
    std::string read;
    for (std::size_t i = 1; i < rest.size(); i++) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            text = read;
            return true;
        }
        if (c != '\\') {
            read += c;
            continue;
        }
        if (++i >= rest.size())
            return false;
        if (rest[i] == 'u') {
            unsigned code = 0;
            if (i + 4 >= rest.size() ||
                std::sscanf(std::string(rest.substr(i + 1, 4)).c_str(), "%4x", &code) != 1 ||
                code > 0x7F)
                return false;
            read += char(code);
            i += 4;
        } else {
            read += rest[i];
        }
    }
    // The view ran out before a closing quote.
    return false;
}

bool readnumber(std::string_view& rest, int& value)
{
    std::size_t n = 0;
    int read = 0;
    // At most nine digits, so read stays below 10^9 and cannot overflow an int; no sign is
    // accepted.
    while (n < rest.size() && n < 9 && rest[n] >= '0' && rest[n] <= '9')
        read = read * 10 + (rest[n++] - '0');
    if (n == 0)
        return false;
    rest.remove_prefix(n);
    value = read;
    return true;
}

// The list after "key": in the line, each element read by take.
template <typename T, typename Take>
bool readlist(std::string_view line, const char* key, std::vector<T>& out, Take take)
{
    // The first "key":[ anywhere in the line is taken, for example "points":[ for key points.
    const std::string head = std::string("\"") + key + "\":[";
    const std::size_t at = line.find(head);
    if (at == std::string_view::npos)
        return false;
    std::string_view rest = line.substr(at + head.size());
    std::vector<T> read;
    while (!rest.empty() && rest[0] != ']') {
        T value{};
        if (!take(rest, value))
            return false;
        read.push_back(value);
        if (!rest.empty() && rest[0] == ',')
            rest.remove_prefix(1);
    }
    // A list cut off before its ] fails; out is assigned only on success, and an empty [] gives an
    // empty list.
    if (rest.empty())
        return false;
    out = read;
    return true;
}

}  // namespace

std::filesystem::path recordfile()
{
    return userfiles::state("games.jsonl");
}

std::string recordline(const gamerecord& game)
{
    char when[32];
    std::tm utc{};
    // The end time in UTC as YYYY-MM-DDThh:mm:ssZ, 20 characters, well within the 32-byte buffer.
    gmtime_r(&game.ended, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string names = "[";
    for (std::size_t i = 0; i < game.names.size(); i++)
        names += (i == 0 ? "" : ",") + quoted(game.names[i]);
    names += "]";
    return std::string("{\"time\":\"") + when + "\",\"rules\":" + quoted(game.rules) +
           ",\"names\":" + names + ",\"places\":" + numbers(game.places) +
           ",\"points\":" + numbers(game.points) + ",\"moves\":" + std::to_string(game.moves) + "}";
}

bool readrecord(const std::string& line, std::vector<std::string>& names, std::vector<int>& points)
{
    std::vector<std::string> n;
    std::vector<int> p;
    // Only the names and points are read; rules, places and moves are not checked. A line with
    // more names than points, or the other way round, is not a record.
    if (line.empty() || line.front() != '{' || line.back() != '}' ||
        !readlist(line, "names", n, readquoted) || !readlist(line, "points", p, readnumber) ||
        n.size() != p.size())
        return false;
    names = n;
    points = p;
    return true;
}

bool appendrecord(const std::filesystem::path& file, const gamerecord& game)
{
    return userfiles::append(file, recordline(game));
}

int standingsof(const std::filesystem::path& file, std::string& out, std::string& problems)
{
    std::ifstream in(file);
    // A missing file is not an error: the status stays 0 and problems says no game has been
    // recorded.
    if (!in) {
        if (errno == ENOENT) {
            problems = "No game has been recorded yet: there is no " + file.string() + ".\n";
            return 0;
        }
        problems = "Cannot read " + file.string() + ": " + std::strerror(errno) + ".\n";
        return 1;
    }
    struct total {
        int points = 0;
        int games = 0;
    };
    std::map<std::string, total> totals;
    std::string line;
    // Lines count from 1; a bad line is named in problems and skipped, and it does not change the
    // status.
    for (int number = 1; std::getline(in, line); number++) {
        std::vector<std::string> names;
        std::vector<int> points;
        if (!readrecord(line, names, points)) {
            problems += "Line " + std::to_string(number) + " of " + file.string() +
                        " is not a game record, and is left out.\n";
            continue;
        }
        for (std::size_t i = 0; i < names.size(); i++) {
            totals[names[i]].points += points[i];
            totals[names[i]].games++;
        }
    }
    // The map orders names bytewise, and stable_sort by points, highest first, keeps that order
    // among ties: cy 20, ann 14, bo 14 print as cy, ann, bo.
    std::vector<std::pair<std::string, total>> order(totals.begin(), totals.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second.points > b.second.points;
    });
    // Singular only for exactly one, as in "1 point in 1 game" but "0 points in 2 games".
    for (const auto& [name, sum] : order)
        out += "[" + name + "] " + std::to_string(sum.points) +
               (sum.points == 1 ? " point in " : " points in ") + std::to_string(sum.games) +
               (sum.games == 1 ? " game\n" : " games\n");
    return 0;
}
