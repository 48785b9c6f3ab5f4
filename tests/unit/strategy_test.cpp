// The computer player: its countdown, and whole games in which computer players move through
// the server's rules.

#include "client/gamestate.h"
#include "game/table.h"
#include "server/rules.h"
#include "strategy/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A client view of a four-player game: this seat is 0, it has the turn, and it holds exactly the
// given cards; other fields keep their defaults.
gamestate holding(uint8 top, int8 drawnum, const std::vector<uint8>& hand)
{
    gamestate s;
    s.players = 4;
    s.myno = 0;
    s.turn = 0;
    s.top = top;
    s.drawnum = drawnum;
    s.handcount[0] = uint8(hand.size());
    // The hand must fit in s.hand, as nothing here checks its length.
    std::copy(hand.begin(), hand.end(), s.hand);
    return s;
}

// The pass number (from 1) in which the countdown lets the move out, within limit passes.
int firstmove(gamestate& s, int32& aiwait, int limit, const std::vector<int>& skipped = {})
{
    for (int pass = 1; pass <= limit; pass++) {
        // Passes listed in skipped carry the skipping flag, which the second test shows the
        // countdown does not count.
        const bool skipping = std::find(skipped.begin(), skipped.end(), pass) != skipped.end();
        s.flags = skipping ? protocol::skipping : 0;
        if (strategy::countdown(s, s.myno, aiwait))
            return pass;
    }
    // Zero means the countdown never released a move within limit passes.
    return 0;
}

TEST(Countdown, MovesInTheHundredthPassInWhichItMayMove)
{
    gamestate s = holding(0x13, 1, {0x14});
    int32 aiwait = strategy::patience;
    EXPECT_EQ(firstmove(s, aiwait, 300), 100);
    EXPECT_EQ(aiwait, strategy::patience);
    EXPECT_EQ(firstmove(s, aiwait, 300), 100) << "each move waits the full count";
}

TEST(Countdown, PassesOfOthersAndSkipsDoNotCount)
{
    gamestate s = holding(0x13, 1, {0x14});
    int32 aiwait = strategy::patience;
    std::vector<int> skipped;
    for (int pass = 10; pass < 60; pass++)
        skipped.push_back(pass);
    // Passes 10 to 59 are 50 skipped passes, so the hundredth counted pass falls at 100 + 50 =
    // 150.
    EXPECT_EQ(firstmove(s, aiwait, 300, skipped), 150);

    // With another player's turn no pass counts, so after 300 passes nothing moves and aiwait
    // stays untouched.
    s.turn = 2;
    aiwait = strategy::patience;
    EXPECT_EQ(firstmove(s, aiwait, 300), 0);
    EXPECT_EQ(aiwait, strategy::patience);
}

// Computer players seated at the server's rules, each seeing only its own table state: every
// move they choose is taken, and every game ends.
TEST(ComputerPlayers, EveryChosenMoveIsTakenByTheRules)
{
    // A fixed seed makes the random moves, and so any failing game, the same on every run.
    std::srand(7);
    for (int g = 0; g < 300; g++) {
        rules game;
        game.deal(unsigned(7 + g));
        gamestate seat[4];
        for (int p = 0; p < 4; p++) {
            protocol::playerlist list;
            list.myno = p;
            list.players = 4;
            char block[protocol::blocksize];
            protocol::writelist(block, list);
            // Each seat learns its own number through the same list block a client would receive.
            ASSERT_TRUE(seat[p].applylist(block));
        }
        int passes = 0;
        for (; passes < 200000; passes++) {
            // The table blocks go to every seat before the loop may end, so the seats also see the
            // final table that the check below relies on.
            if (game.phase == rules::announce) {
                const bool going = game.begin();
                for (int p = 0; p < 4; p++) {
                    char block[protocol::blocksize];
                    protocol::writetable(block, game.table.seenby(p), game.players(), p);
                    ASSERT_TRUE(seat[p].applytable(block));
                }
                if (!going)
                    break;
            }
            game.proceed();
            const int p = game.table.turn;
            if (game.phase != rules::waiting || !seat[p].maymove())
                continue;
            uint8 moves[protocol::handsize];
            const int n = game::legalmoves(seat[p], p, moves);
            // legalmoves must give at least one move whenever maymove is true, as the choice
            // divides by n.
            const uint8 m = moves[std::rand() % n];
            ASSERT_TRUE(game.accept(p, m));
            game.proceed();
            // A taken move leaves the waiting phase; a refused one keeps it.
            ASSERT_NE(game.phase, rules::waiting) << "game " << g << ": move " << int(m)
                                                  << " refused on top " << int(game.table.top());
        }
        EXPECT_TRUE(game.over()) << "game " << g << " did not end";
        // Once the game is over, the final table seat 0 received shows no one's turn.
        EXPECT_EQ(seat[0].turn, -1);
    }
}

}  // namespace
