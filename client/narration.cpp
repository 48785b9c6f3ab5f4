#include "narration.h"

#include "client/words.h"
#include "game/card.h"
#include "game/deck.h"
#include "game/notices.h"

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

// The table exactly as the deal leaves it: one card turned up, every hand as dealt.
bool asdealt(const gamestate& s)
{
    if (s.discardcount != 1 || s.players < 1 || s.players > protocol::maxplayers)
        return false;
    for (int k = 0; k < s.players; k++) {
        if (s.handcount[k] != s.rules.cards || s.place[k] != 0)
            return false;
    }
    return s.drawcount == decksize - 1 - s.rules.cards * s.players;
}

// The cards of after's hand that before's did not hold, in hand order.
std::vector<uint8> newcards(const gamestate& before, const gamestate& after)
{
    int held[256] = {};
    for (int i = 0; i < before.ownhandcount() && i < protocol::handsize; i++)
        held[before.hand[i]]++;
    std::vector<uint8> added;
    for (int i = 0; i < after.ownhandcount() && i < protocol::handsize; i++) {
        if (held[after.hand[i]] > 0)
            held[after.hand[i]]--;
        else
            added.push_back(after.hand[i]);
    }
    return added;
}

const std::string againoffer =
    std::string("for another game, click the draw pile or type ") + protocol::againline;
// Under one draw, once the person has drawn.
constexpr const char* drawagain = "click the draw pile again to pass";

void say(std::vector<statusline>& lines, std::string text)
{
    lines.push_back({std::move(text), false});
}

}  // namespace

std::vector<statusline> narrator::between(const gamestate& before, const gamestate& after)
{
    const protocol::tablestate& b = before;
    const protocol::tablestate& a = after;
    std::vector<statusline> lines;
    if (a == b)
        return lines;
    const bool first = fresh;
    fresh = false;
    if (before.discardcount == 0 || after.beginsanother(before)) {
        // The first table this client sees, or the first of another game.
        if (a.turn < 0) {
            // A seat taken back after the end.
            say(lines, ranking(after));
            say(lines, againoffer);
        } else {
            if (before.discardcount != 0)
                say(lines, "a new game");
            const bool dealt = first || asdealt(after);
            say(lines, (dealt ? "first card: " : "top card: ") + cardname(a.top));
            gamestate none = after;
            none.turn = -1;
            turnof(none, after, lines);
        }
        drawer = -1;
        return lines;
    }
    if (a.discardcount < b.discardcount)
        say(lines, "the discard pile is shuffled into a new draw pile");
    drewnow = false;
    moveof(before, after, lines);
    const std::size_t told = lines.size();
    turnof(before, after, lines);
    // A draw line goes on only while it is the last line shown.
    if (!lines.empty() && !(drewnow && lines.size() == told))
        drawer = -1;
    return lines;
}

// The move of the player who was in turn before: a card played, cards drawn or a colour.
void narrator::moveof(const gamestate& b, const gamestate& a, std::vector<statusline>& lines)
{
    const int mover = b.turn;
    if (mover < 0 || mover >= protocol::maxplayers)
        return;
    const bool me = mover == a.myno;
    const std::string who = me ? "you" : nameof(a, mover);
    const int held = b.handcount[mover];
    const int holds = a.handcount[mover];
    if (holds == held - 1) {
        say(lines, who + (me ? " play " : " plays ") + cardname(a.top));
        if (a.place[mover] != 0 && b.place[mover] == 0 && placelabel(a.place[mover]))
            say(lines, who + (me ? " finish " : " finishes ") + placelabel(a.place[mover]));
        if ((a.flags ^ b.flags) & protocol::reversed)
            say(lines, "direction reversed");
    } else if (holds > held) {
        drawline(b, a, lines);
    } else if (holds == held && (b.flags & protocol::drawn) && a.turn != mover) {
        say(lines, who + (me ? " pass" : " passes"));
    } else if (card::uncoloured(b.top) && !card::uncoloured(a.top)) {
        say(lines, who + (me ? " choose " : " chooses ") + card::colourname(card::colour(a.top)));
    }
}

// One line for the draws of one player in one turn: the count goes up in place as long as
// that line is the last one shown. The person reads the cards drawn, the others a count.
void narrator::drawline(const gamestate& b, const gamestate& a, std::vector<statusline>& lines)
{
    const int mover = b.turn;
    const bool goeson = drawer == mover && lines.empty();
    if (!goeson) {
        drawn = 0;
        drawncards.clear();
    }
    drawer = mover;
    drewnow = true;
    drawn += a.handcount[mover] - b.handcount[mover];
    std::string text;
    if (mover == a.myno) {
        for (uint8 c : newcards(b, a))
            drawncards += (drawncards.empty() ? "" : ", ") + cardname(c);
        text = "you draw ";
        if (drawn > 1)
            text += std::to_string(drawn) + ": ";
        text += drawncards.empty() ? std::to_string(drawn) : drawncards;
    } else {
        text = nameof(a, mover) + " draws " + std::to_string(drawn);
    }
    lines.push_back({text, goeson});
}

// What the new turn brings: a skip, the end, a seat nobody plays, or the person's turn.
void narrator::turnof(const gamestate& b, const gamestate& a, std::vector<statusline>& lines) const
{
    if (a.turn < 0) {
        if (b.turn >= 0) {
            say(lines, ranking(a));
            say(lines, againoffer);
        }
        return;
    }
    const bool skipped = a.flags & protocol::skipping;
    const bool wasskipped = b.turn == a.turn && (b.flags & protocol::skipping);
    if (skipped && !wasskipped) {
        say(lines, a.turn == a.myno ? "you are skipped" : nameof(a, a.turn) + " is skipped");
        return;
    }
    const bool turncame = b.turn != a.turn || wasskipped;
    if (skipped)
        return;
    if (a.turn != a.myno) {
        if (turncame && a.turn < protocol::maxplayers && lost[a.turn] && !computer[a.turn])
            say(lines, "waiting for " + nameof(a, a.turn) + " (connection lost)");
        return;
    }
    // A wild just played by the person, even on the person's own uncoloured wild, still
    // waits for its colour.
    const bool wildplayed = b.turn == a.myno && a.handcount[a.myno] < b.handcount[a.myno];
    const bool mustcolour = card::uncoloured(a.top) && (!card::uncoloured(b.top) || wildplayed);
    if (!turncame && (a.flags & protocol::drawn) && !(b.flags & protocol::drawn)) {
        say(lines, drawagain);
        return;
    }
    if (!turncame && !mustcolour)
        return;
    if (card::uncoloured(a.top))
        say(lines, "your turn: choose a colour");
    else if (a.drawnum > 1)
        say(lines, penaltywords(a.drawnum, a.top, a.rules.stacking));
    else
        say(lines, "your turn");
}

std::vector<statusline> narrator::seated(const gamestate& state) const
{
    std::vector<statusline> lines;
    if (state.discardcount == 0 && state.players < protocol::maxplayers) {
        say(lines, std::to_string(state.players) + " of " + std::to_string(protocol::maxplayers) +
                       " seated: type " + protocol::fillline +
                       " for computer players in the free seats");
    }
    return lines;
}

std::vector<statusline> narrator::notice(const std::string& text, const gamestate& state)
{
    std::vector<statusline> lines;
    notice::seatnotice seat;
    const bool aboutseat = notice::readseat(text.c_str(), seat);
    const notice::event what = seat.what;
    const int p = aboutseat ? seat.player : -1;
    const bool me = aboutseat && p == state.myno;
    const std::string who = me ? "you" : nameof(state, p);
    if (aboutseat && what == notice::event::computer) {
        computer[p] = true;
        say(lines, "the computer plays for " + who);
    } else if (aboutseat && what == notice::event::back) {
        lost[p] = computer[p] = false;
        say(lines, who + (me ? " are back" : " is back"));
    } else if (aboutseat && what == notice::event::timeout) {
        say(lines, who + " ran out of time: the server moved for " + (me ? "you" : who));
    } else if (aboutseat && what == notice::event::again) {
        asked[p] = true;
        const int count = int(std::count(asked, asked + protocol::maxplayers, true));
        say(lines, who + (me ? " want" : " wants") + " another game (" + std::to_string(count) +
                       " of " + std::to_string(state.players) + ")");
    } else if (game::tablerules rules; notice::readrules(text.c_str(), rules)) {
        if (text != toldrules)  // each game starts with it: told once, and again if it changes
            say(lines, text.substr(0, text.size() - 1));
        toldrules = text;
    } else {
        std::string shown = text;
        if (!shown.empty() && shown.back() == '\n')
            shown.pop_back();
        say(lines, shown);
        if (aboutseat && what == notice::event::lost && p < state.players) {
            lost[p] = true;
            computer[p] = false;
            if (state.turn == p && !me)
                say(lines, "waiting for " + who + " (connection lost)");
        }
        if (notice::is(text.c_str(), notice::gamestart)) {
            fresh = true;
            std::fill(asked, asked + protocol::maxplayers, false);
        }
    }
    drawer = -1;
    return lines;
}
