#pragma once
// The record of a game night's games, so that a table's history outlives its server: each
// finished game is one line of JSON appended to $XDG_STATE_HOME/ruk/games.jsonl
// (program/userfiles.h), for example
//
//   {"time":"2026-12-14T21:03:44Z","rules":"5 cards, no stacking, one draw",
//    "names":["ann","bo","cy","dee"],"places":[2,1,4,3],"points":[2,3,0,1],"moves":143}
//
// (on one line): the time the game ended (UTC), the rules in words, and by seat the names,
// the finishing places (4 for the one who still held cards), the points of this game, and
// the moves made in it. `ruk_server --standings` adds the points up by name. A file that
// cannot be written costs the record and a line on standard error; a line that is no such
// record is left out of the standings and named.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

struct gamerecord {
    std::time_t ended = 0;
    std::string rules;
    std::vector<std::string> names;  // by seat
    std::vector<int> places;         // by seat, 1..4
    std::vector<int> points;         // by seat, this game's
    int moves = 0;
};

// The record file.
std::filesystem::path recordfile();

// The record's line of JSON, without its line end.
std::string recordline(const gamerecord& game);
// The names and points of a record's line; false when the line is not a record.
bool readrecord(const std::string& line, std::vector<std::string>& names, std::vector<int>& points);

// Appends the game to the file; false when it could not.
bool appendrecord(const std::filesystem::path& file, const gamerecord& game);

// The totals per name over the file, highest first, as `--standings` prints them, one line
// each ("[ann] 14 points in 6 games"); with a missing file or a damaged line, says so in
// problems. The program's exit status: 0, or 1 when the file cannot be read.
int standingsof(const std::filesystem::path& file, std::string& out, std::string& problems);
