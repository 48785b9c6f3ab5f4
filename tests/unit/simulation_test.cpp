// Thousands of random games through the rules, checking the invariants after every pass.

#include "game/card.h"
#include "game/table.h"
#include "server/rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Everything a move can change, to tell whether a move changed anything.
std::vector<int> snapshot(const game::table& t)
{
    std::vector<int> s = {t.placed, t.drawcount, t.discardcount, t.turn, t.flags(), t.drawnum};
    s.insert(s.end(), t.place, t.place + 4);
    s.insert(s.end(), t.handcount, t.handcount + 4);
    s.insert(s.end(), t.drawpile, t.drawpile + t.drawcount);
    s.insert(s.end(), t.discardpile, t.discardpile + t.discardcount);
    for (int p = 0; p < 4; p++)
        s.insert(s.end(), t.hand[p], t.hand[p] + t.handcount[p]);
    return s;
}

struct Outcome {
    int moves = 0;
    int refused = 0;
};

// A random player: mostly legal moves, now and then a move that must change nothing.
uint8 choose(const game::table& table, std::mt19937& random, bool& legal)
{
    const int p = table.turn;
    const uint8 top = table.top();
    std::vector<uint8> playable;
    for (int k = 0; k < table.handcount[p]; k++) {
        if (card::playable(table.hand[p][k], top, table.drawnum))
            playable.push_back(table.hand[p][k]);
    }
    if (random() % 8 == 0) {
        // Held but not playable, not held, or a colour choice on a coloured top.
        for (int k = 0; k < table.handcount[p]; k++) {
            if (!card::playable(table.hand[p][k], top, table.drawnum)) {
                legal = false;
                return table.hand[p][k];
            }
        }
        if (!card::uncoloured(top)) {
            legal = false;
            return uint8(0xF1 + random() % 4);
        }
    }
    legal = true;
    if (card::uncoloured(top) && (playable.empty() || random() % 2))
        return uint8(0xF1 + random() % 4);
    if (playable.empty() || random() % 10 == 0)
        return card::uncoloured(top) ? uint8(0xF1) : protocol::draw;
    return playable[random() % playable.size()];
}

void check_invariants(const game::table& table)
{
    ASSERT_EQ(table.total(), 108);
    // A player whose last card was a wild keeps the turn only to choose its colour.
    if (!table.over() && !card::uncoloured(table.top())) {
        ASSERT_GT(table.handcount[table.turn], 0) << "turn given to a finished player";
    }
    int finished = 0;
    for (int p = 0; p < 4; p++) {
        ASSERT_EQ(table.place[p] != 0, table.handcount[p] == 0) << "player " << p;
        finished += table.place[p] != 0;
    }
    ASSERT_EQ(finished, table.placed);
}

Outcome play_one(unsigned seed)
{
    std::mt19937 random(seed);
    rules r;
    r.deal(seed);
    Outcome outcome;
    for (int passes = 0; passes < 500000; passes++) {
        if (r.phase == rules::announce && !r.begin())
            break;
        r.proceed();
        check_invariants(r.table);
        if (r.phase != rules::waiting || r.table.skipping)
            continue;
        bool legal = true;
        const uint8 m = choose(r.table, random, legal);
        const auto before = snapshot(r.table);
        EXPECT_TRUE(r.accept(r.table.turn, m));
        r.proceed();
        check_invariants(r.table);
        if (legal) {
            outcome.moves++;
        } else {
            outcome.refused++;
            EXPECT_EQ(snapshot(r.table), before) << "move " << int(m) << " changed the table";
            EXPECT_EQ(r.phase, rules::waiting);
        }
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_TRUE(r.over()) << "seed " << seed << " never ended";
    // Places 1, 2 and 3 each given once; the last player keeps 0.
    int seen[4] = {};
    for (int p = 0; p < 4; p++)
        seen[r.table.place[p]]++;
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
