// Thousands of random games through the rules, checking the invariants after every pass.

#include "game/card.h"
#include "server/rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Everything a move can change, to tell whether a move changed anything.
std::vector<uint8> snapshot(const rules& r)
{
    std::vector<uint8> s;
    auto add = [&s](const void* p, size_t n) {
        auto* bytes = static_cast<const uint8*>(p);
        s.insert(s.end(), bytes, bytes + n);
    };
    add(&r.placed, sizeof r.placed);
    add(r.place, sizeof r.place);
    add(&r.drawcount, 1);
    add(&r.discardcount, 1);
    add(r.handcount, sizeof r.handcount);
    add(r.drawpile, r.drawcount);
    add(r.discardpile, r.discardcount);
    for (int p = 0; p < 4; p++)
        add(r.hand[p], r.handcount[p]);
    add(&r.turn, 1);
    add(&r.flags, 1);
    add(&r.drawnum, 1);
    return s;
}

struct Outcome {
    int moves = 0;
    int refused = 0;
};

// A random player: mostly legal moves, now and then a move that must change nothing.
uint8 choose(const rules& r, std::mt19937& random, bool& legal)
{
    const int p = r.turn;
    const uint8 t = r.top();
    std::vector<uint8> playable;
    for (int k = 0; k < r.handcount[p]; k++) {
        if (card::playable(r.hand[p][k], t, r.drawnum))
            playable.push_back(r.hand[p][k]);
    }
    if (random() % 8 == 0) {
        // Held but not playable, not held, or a colour choice on a coloured top.
        for (int k = 0; k < r.handcount[p]; k++) {
            if (!card::playable(r.hand[p][k], t, r.drawnum)) {
                legal = false;
                return r.hand[p][k];
            }
        }
        if (!card::uncoloured(t)) {
            legal = false;
            return uint8(0xF1 + random() % 4);
        }
    }
    legal = true;
    if (card::uncoloured(t) && (playable.empty() || random() % 2))
        return uint8(0xF1 + random() % 4);
    if (playable.empty() || random() % 10 == 0)
        return card::uncoloured(t) ? uint8(0xF1) : protocol::draw;
    return playable[random() % playable.size()];
}

void check_invariants(const rules& r)
{
    ASSERT_EQ(r.total(), 108);
    // A player whose last card was a wild keeps the turn only to choose its colour.
    if (!r.over() && !card::uncoloured(r.top())) {
        ASSERT_GT(r.handcount[r.turn], 0) << "turn given to a finished player";
    }
    int finished = 0;
    for (int p = 0; p < 4; p++) {
        ASSERT_EQ(r.place[p] != 0, r.handcount[p] == 0) << "player " << p;
        finished += r.place[p] != 0;
    }
    ASSERT_EQ(finished, r.placed);
}

Outcome play_one(unsigned seed)
{
    srand(seed);
    std::mt19937 random(seed);
    rules r;
    r.deal();
    Outcome outcome;
    for (int passes = 0; passes < 500000; passes++) {
        if (r.phase == rules::announce && !r.begin())
            break;
        r.step();
        check_invariants(r);
        if (r.phase != rules::waiting || (r.flags & protocol::skipping))
            continue;
        bool legal = true;
        const uint8 m = choose(r, random, legal);
        const auto before = snapshot(r);
        EXPECT_TRUE(r.accept(r.turn, m));
        r.step();
        check_invariants(r);
        if (legal) {
            outcome.moves++;
        } else {
            outcome.refused++;
            EXPECT_EQ(snapshot(r), before) << "move " << int(m) << " changed the table";
            EXPECT_EQ(r.phase, rules::waiting);
        }
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_TRUE(r.over()) << "seed " << seed << " never ended";
    // Places 1, 2 and 3 each given once; the last player keeps 0.
    int seen[4] = {};
    for (int p = 0; p < 4; p++)
        seen[r.place[p]]++;
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 1);
    return outcome;
}

TEST(Simulation, RandomGamesKeepEveryInvariant)
{
    long moves = 0, refused = 0;
    for (unsigned seed = 1; seed <= 3000 && !HasFailure(); seed++) {
        Outcome o = play_one(seed);
        moves += o.moves;
        refused += o.refused;
    }
    EXPECT_GT(refused, 0);
    RecordProperty("moves", int(moves));
}

}  // namespace
