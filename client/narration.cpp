#include "narration.h"

#include "client/words.h"
#include "game/card.h"

#include <algorithm>

namespace {

std::string nameof(const gamestate& s, int player)
{
    if (player < 0 || player >= s.players || player >= protocol::maxplayers)
        return "player " + std::to_string(player + 1);
    return s.name[player];
}

// The finishing order: the places given, then whoever still holds cards.
std::string ranking(const gamestate& s)
{
    std::vector<std::pair<int, int>> order;  // place (0 last), player
    for (int k = 0; k < s.players && k < protocol::maxplayers; k++)
        order.push_back({s.place[k] > 0 ? int(s.place[k]) : protocol::maxplayers + 1, k});
    std::stable_sort(order.begin(), order.end());
    std::string line = "Game over:";
    for (std::size_t i = 0; i < order.size(); i++) {
        line += i == 0 ? " " : ", ";
        line += placelabel(int(i) + 1);
        line += ' ';
        line += nameof(s, order[i].second);
    }
    return line;
}

// The move of the player who was in turn before: a card played, cards drawn or a colour.
void moveof(const gamestate& b, const gamestate& a, std::vector<std::string>& lines)
{
    const int mover = b.turn;
    if (mover < 0 || mover >= protocol::maxplayers)
        return;
    const std::string who = nameof(a, mover);
    const int held = b.handcount[mover];
    const int holds = a.handcount[mover];
    if (holds == held - 1) {
        lines.push_back(who + " plays " + cardname(a.top));
        if (a.place[mover] != 0 && b.place[mover] == 0 && placelabel(a.place[mover]))
            lines.push_back(who + " finishes " + placelabel(a.place[mover]));
        if ((a.flags ^ b.flags) & protocol::reversed)
            lines.push_back("direction reversed");
    } else if (holds > held) {
        lines.push_back(who + " draws " + std::to_string(holds - held));
    } else if (card::uncoloured(b.top) && !card::uncoloured(a.top)) {
        lines.push_back(who + " chooses " + card::colourname(card::colour(a.top)));
    }
}

// What the new turn brings: a skip, the end, or the person's turn.
void turnof(const gamestate& b, const gamestate& a, std::vector<std::string>& lines)
{
    if (a.turn < 0) {
        if (b.turn >= 0)
            lines.push_back(ranking(a));
        return;
    }
    const bool skipped = a.flags & protocol::skipping;
    const bool wasskipped = b.turn == a.turn && (b.flags & protocol::skipping);
    if (skipped && !wasskipped) {
        lines.push_back(a.turn == a.myno ? "you are skipped" : nameof(a, a.turn) + " is skipped");
        return;
    }
    if (skipped || a.turn != a.myno)
        return;
    const bool turncame = b.turn != a.turn || wasskipped;
    const bool mustcolour = card::uncoloured(a.top) && !card::uncoloured(b.top);
    if (!turncame && !mustcolour)
        return;
    if (card::uncoloured(a.top))
        lines.push_back("your turn: choose a colour");
    else if (a.drawnum > 1)
        lines.push_back(penaltywords(a.drawnum, a.top));
    else
        lines.push_back("your turn");
}

}  // namespace

std::vector<std::string> narrate(const gamestate& before, const gamestate& after)
{
    const protocol::tablestate& b = before;
    const protocol::tablestate& a = after;
    std::vector<std::string> lines;
    if (a == b)
        return lines;
    if (before.discardcount == 0) {
        // A client that takes a seat back meets the game in the middle.
        lines.push_back((a.discardcount == 1 ? "first card: " : "top card: ") + cardname(a.top));
        gamestate none = after;
        none.turn = -1;
        turnof(none, after, lines);
        return lines;
    }
    moveof(before, after, lines);
    turnof(before, after, lines);
    return lines;
}
