#pragma once
// What the person reads in the status view as the game goes. Two table states in a row
// differ by one move (a card played, cards drawn, a colour chosen) and what follows from it
// (a finish, the direction, a skip, the end), so the lines follow from the two states alone:
// the person can tell what happened between two pictures of the table. The server's notices
// add what the tables cannot show: a seat lost, taken back or played by the computer, a game
// starting, another game asked for.

#include "client/gamestate.h"

#include <string>
#include <vector>

// One line for the status view. A line that replaces takes the place of the last line shown:
// the count of one player's draws in one turn goes up in place.
struct statusline {
    std::string text;
    bool replaces = false;

    bool operator==(const statusline&) const = default;
};

class narrator {
public:
    // The lines for what happened between the table states before and after, seen by player
    // after.myno; none for a state that repeats the last. before without a table (discard
    // pile 0) makes after the first table this client sees: the game's first card right after
    // "Game start", else a seat taken back in the middle or after the end.
    std::vector<statusline> between(const gamestate& before, const gamestate& after);
    // A text line from the server (without its '@' and with its newline), as the person
    // reads it: a notice the narration knows in the person's words, anything else as it is.
    std::vector<statusline> notice(const std::string& text, const gamestate& state);
    // A player list: while seats are free before the first game, how to fill them.
    std::vector<statusline> seated(const gamestate& state) const;
    // Something else went to the status view (a hint): the next draw starts a line of its own.
    void interrupted() { drawer = -1; }

private:
    void moveof(const gamestate& b, const gamestate& a, std::vector<statusline>& lines);
    void turnof(const gamestate& b, const gamestate& a, std::vector<statusline>& lines) const;
    void drawline(const gamestate& b, const gamestate& a, std::vector<statusline>& lines);

    bool lost[protocol::maxplayers] = {};
    bool computer[protocol::maxplayers] = {};
    bool asked[protocol::maxplayers] = {};  // another game, since the last one started
    bool fresh = false;                     // "Game start" came and no table since
    std::string toldrules;                  // the last rules line told
    // The draws told in the last line shown: whose (-1 none), how many, the person's cards.
    int drawer = -1;
    int drawn = 0;
    std::string drawncards;
    bool drewnow = false;  // what is being told is a draw
};
