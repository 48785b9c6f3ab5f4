#include "search.h"

#include "game/card.h"
#include "game/deck.h"
#include "strategy/legal.h"
#include "strategy/playout.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace strategy {

namespace {

// The cards this seat has not seen: the deck without its hand and the discards it saw.
std::vector<std::uint8_t> unseen(const memory& seen)
{
    int left[256] = {};
    for (std::uint8_t c : deck)
        left[c]++;
    const protocol::tablestate& table = seen.last();
    for (int i = 0; i < table.handcount[seen.me()]; i++)
        left[card::asdealt(table.hand[i])]--;
    std::vector<std::uint8_t> cards;
    for (int c = 0; c < 256; c++) {
        const int n = left[c] - seen.discarded(std::uint8_t(c));
        for (int k = 0; k < n; k++)
            cards.push_back(std::uint8_t(c));
    }
    return cards;
}

// The table as this seat sees it, with the hidden places still empty.
simtable known(const memory& seen)
{
    const protocol::tablestate& table = seen.last();
    simtable t;
    t.players = seen.players();
    t.turn = seen.me();
    t.reversed = (table.flags & protocol::reversed) != 0;
    t.drawnum = table.drawnum;
    for (int p = 0; p < t.players; p++) {
        t.place[p] = std::uint8_t(table.place[p] > 0 ? table.place[p] : 0);
        t.placed += t.place[p] != 0;
    }
    t.held[seen.me()] = table.handcount[seen.me()];
    std::copy(table.hand, table.hand + table.handcount[seen.me()], t.hand[seen.me()]);
    return t;
}

// Deals the shuffled unseen cards: each other hand in turn, a card that would break what is
// known of the player swapped for a later one that does not; then the draw pile; then the
// discards this seat did not see, below the ones it saw and the top.
void deal(simtable& t, const memory& seen, std::vector<std::uint8_t>& pool, generator& random)
{
    const protocol::tablestate& table = seen.last();
    mix(pool.data(), int(pool.size()), random);
    std::size_t next = 0;
    for (int p = 0; p < t.players; p++) {
        if (p == seen.me())
            continue;
        int suitcount[suits] = {};
        t.held[p] = 0;
        for (int k = 0; k < table.handcount[p] && next < pool.size(); k++) {
            for (std::size_t look = next; look < pool.size(); look++) {
                const int s = suitof(pool[look]);
                const int most = seen.most(p, s);
                if (most < 0 || suitcount[s] < most) {
                    std::swap(pool[next], pool[look]);
                    break;
                }
            }
            suitcount[suitof(pool[next])]++;
            t.hand[p][t.held[p]++] = pool[next++];
        }
    }
    t.drawcount = 0;
    for (int k = 0; k < table.drawcount && next < pool.size(); k++)
        t.drawpile[t.drawcount++] = pool[next++];
    t.discardcount = 0;
    while (next < pool.size())
        t.discardpile[t.discardcount++] = pool[next++];
    for (int c = 0; c < 256; c++) {
        int n = seen.discarded(std::uint8_t(c));
        if (c == card::asdealt(table.top))
            n--;  // the top goes last, with its chosen colour
        for (int k = 0; k < n; k++)
            t.discardpile[t.discardcount++] = std::uint8_t(c);
    }
    t.discardpile[t.discardcount++] = table.top;
}

}  // namespace

std::uint8_t searchmove(const memory& seen, generator& random, const budget& spend)
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    std::uint8_t all[protocol::handsize];
    const int n = candidates(seen.last(), seen.me(), all);
    std::vector<std::uint8_t> moves(all, all + n);
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    if (moves.size() == 1)
        return moves[0];

    std::vector<std::uint8_t> pool = unseen(seen);
    const simtable base = known(seen);
    std::vector<int> wins(moves.size(), 0);
    const auto deadline = start + std::chrono::duration<double>(spend.seconds);
    int played = 0;
    while (played + int(moves.size()) <= spend.playouts) {
        simtable dealt = base;
        deal(dealt, seen, pool, random);
        const std::uint64_t seed = random();
        for (std::size_t m = 0; m < moves.size(); m++) {
            // The same deal and the same later draws for every move: only the move differs.
            generator same(seed);
            simtable t = dealt;
            t.move(moves[m], same);
            wins[m] += playout(t, same, base.placed) == seen.me();
        }
        played += int(moves.size());
        if (clock::now() >= deadline)
            break;
    }
    const auto best = std::max_element(wins.begin(), wins.end());
    return moves[std::size_t(best - wins.begin())];
}

}  // namespace strategy
