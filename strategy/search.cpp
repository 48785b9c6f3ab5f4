#include "search.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/table.h"
#include "strategy/outlook.h"
#include "strategy/playout.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace strategy {

namespace {

// In how many playouts of a hundred another player moves at random rather than by the scored
// choice: a player who played a wild card early likely plays at random, one who did not
// likely plays carefully. Against players that play at random, playouts of careful ones
// misjudge which move wins.
constexpr std::uint32_t randomlikely = 80;
constexpr std::uint32_t randomunlikely = 35;

// How many deals are played out between two looks at whether to go on.
constexpr int looks = 50;

// The processor time this thread has used, in seconds. The budget counts it rather than the
// clock, so that a busy machine does not make the player weaker, only its move later.
double processortime()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The cards this seat has not seen: the deck without its hand and the discards it saw.
// False when the table does not add up to the deck (more copies of a card seen than the
// deck has, or the hidden places not as many as the unseen cards): no server sends such a
// table, and the search does not try to make sense of one.
bool unseen(const memory& seen, std::vector<std::uint8_t>& cards)
{
    int left[256] = {};
    for (std::uint8_t c : deck)
        left[c]++;
    const protocol::tablestate& state = seen.last();
    for (int i = 0; i < state.handcount[seen.me()]; i++)
        left[card::asdealt(state.hand[i])]--;
    for (int c = 0; c < 256; c++) {
        const int n = left[c] - seen.discarded(std::uint8_t(c));
        if (n < 0)
            return false;
        cards.insert(cards.end(), std::size_t(n), std::uint8_t(c));
    }
    if (seen.discarded(card::asdealt(state.top)) == 0)
        return false;  // the top card was never seen played
    int hidden = state.drawcount + state.discardcount - seen.discardsknown();
    for (int p = 0; p < seen.players(); p++)
        hidden += p == seen.me() ? 0 : state.handcount[p];
    return hidden == int(cards.size());
}

// The table as this seat sees it, with the hidden places still empty.
game::table known(const memory& seen, const game::tablerules& rules)
{
    const protocol::tablestate& state = seen.last();
    game::table t;
    t.rules = rules;
    t.drawn = (state.flags & protocol::drawn) != 0;
    t.players = seen.players();
    t.turn = seen.me();
    t.reversed = (state.flags & protocol::reversed) != 0;
    t.drawnum = state.drawnum;
    for (int p = 0; p < t.players; p++) {
        t.place[p] = std::uint8_t(state.place[p] > 0 ? state.place[p] : 0);
        t.placed += t.place[p] != 0;
    }
    t.handcount[seen.me()] = state.handcount[seen.me()];
    std::copy(state.hand, state.hand + state.handcount[seen.me()], t.hand[seen.me()]);
    return t;
}

// Deals the shuffled unseen cards: each other hand in turn, a card that would break what is
// known of the player swapped for a later one that does not; then the draw pile; then the
// discards this seat did not see, below the ones it saw and the top.
void deal(game::table& t, const memory& seen, std::vector<std::uint8_t>& pool, generator& random)
{
    const protocol::tablestate& state = seen.last();
    game::shuffle(pool.data(), int(pool.size()), random);
    std::size_t next = 0;
    for (int p = 0; p < t.players; p++) {
        if (p == seen.me())
            continue;
        int suitcount[suits] = {};
        t.handcount[p] = 0;
        for (int k = 0; k < state.handcount[p] && next < pool.size(); k++) {
            for (std::size_t look = next; look < pool.size(); look++) {
                const int s = suitof(pool[look]);
                const int most = seen.most(p, s);
                if (most < 0 || suitcount[s] < most) {
                    std::swap(pool[next], pool[look]);
                    break;
                }
            }
            suitcount[suitof(pool[next])]++;
            t.hand[p][t.handcount[p]++] = pool[next++];
        }
    }
    t.drawcount = 0;
    for (int k = 0; k < state.drawcount && next < pool.size(); k++)
        t.drawpile[t.drawcount++] = pool[next++];
    t.discardcount = 0;
    while (next < pool.size())
        t.discardpile[t.discardcount++] = pool[next++];
    for (int c = 0; c < 256; c++) {
        int n = seen.discarded(std::uint8_t(c));
        if (c == card::asdealt(state.top))
            n--;  // the top goes last, with its chosen colour
        for (int k = 0; k < n; k++)
            t.discardpile[t.discardcount++] = std::uint8_t(c);
    }
    t.discardpile[t.discardcount++] = state.top;
}

}  // namespace

std::uint8_t searchmove(const memory& seen, const game::tablerules& rules, std::uint8_t fallback,
                        generator& random, const budget& spend)
{
    const double start = processortime();
    std::uint8_t all[protocol::handsize];
    const int n = game::legalmoves(seen.last(), seen.me(), all, rules.stacking);
    std::vector<std::uint8_t> moves(all, all + n);
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    const auto kept = std::find(moves.begin(), moves.end(), fallback);
    if (moves.size() == 1 || kept == moves.end())
        return moves[0];
    const std::size_t k = std::size_t(kept - moves.begin());

    std::vector<std::uint8_t> pool;
    if (!unseen(seen, pool))
        return fallback;
    const game::table base = known(seen, rules);
    // For each move, how much more its playouts than the fallback's on the same deals gave
    // this seat of the place (1 taken, 0 lost, the outlook where a playout stopped short), and
    // the sum of those differences squared; how far ahead of the fallback it is, in standard
    // errors.
    std::vector<double> gain(moves.size(), 0), spread(moves.size(), 0), chance(moves.size());
    const auto ahead = [&](std::size_t m) {
        return gain[m] / std::sqrt(std::max(1e-9, spread[m]));
    };
    std::vector<bool> live(moves.size(), true);
    int livecount = int(moves.size());
    const double deadline = start + spend.seconds;
    int played = 0;
    for (int deals = 1; played + livecount <= spend.playouts && processortime() < deadline;
         deals++) {
        game::table dealt = base;
        deal(dealt, seen, pool, random);
        const std::uint64_t seed = random();
        unsigned randoms = 0;  // the players who move at random in this deal's playouts
        for (int p = 0; p < seen.players(); p++) {
            const std::uint32_t odds = seen.earlywilds(p) > 0 ? randomlikely : randomunlikely;
            if (p != seen.me() && random.below(100) < odds)
                randoms |= 1u << p;
        }
        for (std::size_t m = 0; m < moves.size(); m++) {
            if (!live[m])
                continue;
            // The same deal and the same later draws for every move: only the move differs.
            generator same(seed);
            game::table t = dealt;
            play(t, moves[m], same);
            const int taker = playout(t, same, base.placed, randoms, spend.horizon);
            chance[m] = taker == seen.me() ? 1.0 : taker >= 0 ? 0.0 : outlook(t, seen.me());
        }
        for (std::size_t m = 0; m < moves.size(); m++) {
            if (live[m]) {
                gain[m] += chance[m] - chance[k];
                spread[m] += (chance[m] - chance[k]) * (chance[m] - chance[k]);
            }
        }
        played += livecount;
        if (played < spend.firstlook || deals % looks != 0)
            continue;
        double hope = -HUGE_VAL;
        for (std::size_t m = 0; m < moves.size(); m++) {
            if (m == k || !live[m])
                continue;
            if (ahead(m) < -spend.hopeless) {
                live[m] = false;
                livecount--;
            } else {
                hope = std::max(hope, ahead(m));
            }
        }
        if (hope < spend.hopeful)
            break;  // also when no other move is left
    }
    // A move replaces the fallback only when it did clearly better on the same deals, so
    // that the noise of the playouts does not undo the scored choice (a dropped move, far
    // behind, never does).
    std::size_t chosen = k;
    double margin = 0;
    for (std::size_t m = 0; m < moves.size(); m++) {
        if (ahead(m) - spend.confidence > margin) {
            margin = ahead(m) - spend.confidence;
            chosen = m;
        }
    }
    return moves[chosen];
}

}  // namespace strategy
