#pragma once
// The rules a table is played by, chosen at the server: how many cards each player is dealt,
// whether a draw card may follow an open penalty and pass it on, and whether a draw ends with
// one card. A small value that game::table carries (game/table.h), so the server, its computer
// seats and every playout of the search play by the same rules. The default is the game as it
// has always been played here: seven cards, stacking draws, drawing until a card fits.
//
// The rules are written three ways: on the server's command line ("hand=5,no-stack,one-draw"),
// in words for people ("5 cards, no stacking, one draw"), which the server's rules line and
// the table's announcement carry, and back from those words by the clients.

#include <string>

namespace game {

struct tablerules {
    int cards = 7;         // dealt to each player
    bool stacking = true;  // a draw card on an open penalty adds to it
    // A draw takes one card (or the open penalty) and keeps the turn; a second draw passes
    // the turn without a card. Otherwise a player draws until a card fits.
    bool onedraw = false;

    static constexpr int fewestcards = 5;
    static constexpr int mostcards = 10;

    bool operator==(const tablerules&) const = default;
    bool standard() const { return *this == tablerules{}; }
};

// Reads the rules as the command line gives them, separated by commas: "hand=N" (5 to 10),
// "no-stack", "one-draw". "" when every one is taken (into rules, which starts from the
// default), else the sentence that refuses the first that is not, and rules is unchanged.
std::string takerules(const std::string& value, tablerules& rules);

// The rules in words, "5 cards, no stacking, one draw"; the default reads "7 cards, stacking,
// draw until a card fits".
std::string rulewords(const tablerules& rules);
// The rules from their words; false, with rules unchanged, when they are not such words.
bool readrulewords(const std::string& words, tablerules& rules);

}  // namespace game
