/*
 * Checks game::legalmoves and game::table on hand-built piles. Each legal-move case runs three
 * ways that must give the same list: the call on a bare hand, table::moves for the player in turn,
 * and legalmoves on the state seenby gives that seat. The pile tests start either from reset's
 * fixed 108-card order or from with_discards, whose empty draw pile makes the next cget refill
 * from the discards. Shuffles are checked both for touching only the first drawcount cards and for
 * giving every order about equally often.
 */
#include "game/card.h"
#include "game/table.h"
#include "kernel/OS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Sorted copy of n cards, so two piles compare equal when they hold the same cards, duplicates
// counted, in any order.
std::vector<uint8> sorted(const uint8* cards, int n)
{
    std::vector<uint8> v(cards, cards + n);
    std::sort(v.begin(), v.end());
    return v;
}

// A table with nothing on it but the given discard pile.
game::table with_discards(std::vector<uint8> discards)
{
    // Setting drawcount to 0 after reset leaves the draw pile empty, so the first cget must
    // rebuild it from these discards, the last of which is the top.
    game::table p;
    p.reset();
    p.drawcount = 0;
    p.discardcount = int(discards.size());
    std::copy(discards.begin(), discards.end(), p.discardpile);
    return p;
}

// what names the case in failure output and in the generated test names; expected is the exact
// move sequence, in hand order, not a set.
struct LegalCase {
    const char* what;
    uint8 top;
    int8 drawnum;
    std::vector<uint8> hand;
    std::vector<uint8> expected;
};

void PrintTo(const LegalCase& c, std::ostream* out)
{
    *out << c.what;
}

class LegalMoves : public ::testing::TestWithParam<LegalCase> {};

TEST_P(LegalMoves, AreTheColoursThePlayableCardsInHandOrderOrADraw)
{
    const LegalCase& c = GetParam();
    uint8 out[protocol::handsize];
    const int n = game::legalmoves(c.hand.data(), int(c.hand.size()), c.top, c.drawnum, out);
    EXPECT_EQ(std::vector<uint8>(out, out + n), c.expected);

    // The same for the player in turn at a table, and for a seat from its table state.
    game::table t;
    t.turn = 2;
    t.discardpile[t.discardcount++] = c.top;
    t.drawnum = c.drawnum;
    t.handcount[2] = uint8(c.hand.size());
    std::copy(c.hand.begin(), c.hand.end(), t.hand[2]);
    EXPECT_EQ(t.moves(out), n);
    EXPECT_EQ(std::vector<uint8>(out, out + n), c.expected);
    // The seat's view from seenby must carry the hand, the top and the draw count, or this list
    // would differ from the direct call's.
    EXPECT_EQ(game::legalmoves(t.seenby(2), 2, out), n);
    EXPECT_EQ(std::vector<uint8>(out, out + n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegalMoves,
    ::testing::Values(
        LegalCase{
            "colour_choice_whatever_the_hand", 0x0D, 1, {0x15, 0x0E}, {0xF1, 0xF2, 0xF3, 0xF4}},
        LegalCase{"colour_choice_after_wild_draw_four", 0x0E, 4, {}, {0xF1, 0xF2, 0xF3, 0xF4}},
        LegalCase{
            "playable_in_hand_order", 0x25, 1, {0x33, 0x27, 0x0D, 0x15, 0x46}, {0x27, 0x0D, 0x15}},
        LegalCase{"card_held_twice_counts_twice", 0x25, 1, {0x21, 0x33, 0x21}, {0x21, 0x21}},
        LegalCase{"draw_when_none_fits", 0x25, 1, {0x33, 0x46, 0x17}, {0x00}},
        LegalCase{"draw_with_empty_hand", 0x25, 1, {}, {0x00}},
        LegalCase{"penalty_only_same_value", 0x1C, 2, {0x3C, 0x13, 0x0E, 0x1C}, {0x3C, 0x1C}},
        LegalCase{"penalty_four_without_one_draws", 0x2E, 4, {0x0D, 0x2C, 0x25}, {0x00}},
        LegalCase{"wilds_on_any_top", 0x47, 1, {0x0E, 0x0D}, {0x0E, 0x0D}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LegalMoveCount, AWholeDeckInHandGivesAHundredAndEight)
{
    uint8 out[protocol::handsize];
    const std::vector<uint8> hand(108, 0x0D);
    EXPECT_EQ(game::legalmoves(hand.data(), 108, 0x13, 1, out), 108);
}

}  // namespace

TEST(Table, ResetLaysTheDeckInOrder)
{
    generator random;
    game::table p;
    p.reset();
    EXPECT_EQ(p.drawcount, 108);
    EXPECT_EQ(p.drawpile[0], 0x10);
    EXPECT_EQ(p.drawpile[25], 0x20);
    EXPECT_EQ(p.drawpile[100], 0x0D);
    EXPECT_EQ(p.drawpile[107], 0x0E);
    // cget takes cards from the end of the draw pile, index drawcount - 1, so player 2 gets
    // drawpile[107].
    p.cget(2, 1, random);
    EXPECT_EQ(p.hand[2][0], 0x0E);  // the top of the draw pile is its last card
    EXPECT_EQ(p.drawcount, 107);
}

TEST(Table, ShuffleMixesOnlyTheDrawPile)
{
    generator random;
    game::table p;
    p.reset();
    // The draw pile is now the first ten cards; shuffling must keep the same multiset there and
    // leave indexes 10 to 107 as they are in deck.
    p.drawcount = 10;
    const auto before = sorted(p.drawpile, 10);
    for (int round = 0; round < 20; round++)
        p.shuffle(random);
    EXPECT_EQ(sorted(p.drawpile, 10), before);
    for (int i = 10; i < 108; i++)
        EXPECT_EQ(p.drawpile[i], deck[size_t(i)]) << i;

    p.drawcount = 108;
    p.shuffle(random);
    EXPECT_NE(std::vector<uint8>(p.drawpile, p.drawpile + 108),
              std::vector<uint8>(deck.begin(), deck.end()));
}

TEST(Table, RebuildTakesAllButTheTopAndClearsWildColours)
{
    generator random;
    // Rebuild keeps only the top 0x27; the four cards under it refill the draw pile and one is
    // drawn at once, leaving 3. The expected list has 0x0D and 0x0E where the discards held 0x3D
    // and 0x1E.
    game::table p = with_discards({0x25, 0x3D, 0x41, 0x1E, 0x27});
    p.cget(1, 1, random);
    EXPECT_EQ(p.discardcount, 1);
    EXPECT_EQ(p.discardpile[0], 0x27);
    EXPECT_EQ(p.drawcount, 3);
    std::vector<uint8> all(p.drawpile, p.drawpile + 3);
    all.push_back(p.hand[1][0]);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<uint8>{0x0D, 0x0E, 0x25, 0x41}));
}

TEST(Table, RebuildHappensInTheMiddleOfADraw)
{
    generator random;
    game::table p = with_discards({0x11, 0x12, 0x13, 0x14});
    p.drawcount = 2;
    p.drawpile[0] = 0x21;
    p.drawpile[1] = 0x22;
    // With two on the pile, 0x22 and then 0x21 come off its end; the pile empties mid-draw, the
    // three discards under the top 0x14 refill it, and two more are drawn, leaving one.
    p.cget(0, 4, random);
    ASSERT_EQ(p.handcount[0], 4);
    EXPECT_EQ(p.hand[0][0], 0x22);
    EXPECT_EQ(p.hand[0][1], 0x21);
    EXPECT_EQ(sorted(p.hand[0] + 2, 2).size(), 2u);
    for (int k = 2; k < 4; k++)
        EXPECT_TRUE(p.hand[0][k] >= 0x11 && p.hand[0][k] <= 0x13) << k;
    EXPECT_EQ(p.drawcount, 1);
    EXPECT_EQ(p.discardcount, 1);
    EXPECT_EQ(p.discardpile[0], 0x14);
}

TEST(Table, DrawWithNothingToTakeEndsWithWhatItGot)
{
    generator random;
    game::table p = with_discards({0x33});
    p.drawcount = 1;
    p.drawpile[0] = 0x44;
    // The only discard is the top, so nothing can refill the pile after 0x44 is taken; cget stops
    // short at one card, and a later draw adds none.
    p.cget(3, 4, random);
    EXPECT_EQ(p.handcount[3], 1);
    EXPECT_EQ(p.hand[3][0], 0x44);
    EXPECT_EQ(p.drawcount, 0);
    EXPECT_EQ(p.discardcount, 1);
    p.cget(3, 2, random);
    EXPECT_EQ(p.handcount[3], 1);
}

TEST(Table, PutKeepsTheHandInOrderAndGivesPlaces)
{
    game::table p = with_discards({0x10});
    const uint8 cards[3] = {0x21, 0x32, 0x43};
    std::copy(cards, cards + 3, p.hand[1]);
    p.handcount[1] = 3;
    p.hand[2][0] = 0x15;
    p.handcount[2] = 1;

    // cput moves hand[player][index] onto the discard pile and closes the gap. place stays 0 until
    // a hand empties: player 2 goes out first with 1, player 1 next with 2. One start card plus
    // four plays make 5 discards.
    p.cput(1, 0);
    EXPECT_EQ(p.top(), 0x21);
    ASSERT_EQ(p.handcount[1], 2);
    EXPECT_EQ(p.hand[1][0], 0x32);
    EXPECT_EQ(p.hand[1][1], 0x43);
    EXPECT_EQ(p.place[1], 0);

    p.cput(2, 0);
    EXPECT_EQ(p.place[2], 1);
    p.cput(1, 1);
    p.cput(1, 0);
    EXPECT_EQ(p.place[1], 2);
    EXPECT_EQ(p.placed, 2);
    EXPECT_EQ(p.discardcount, 5);
}

TEST(Table, ExistFindsTheLastCopy)
{
    game::table p;
    p.reset();
    // exist gives the index of the last matching card, or -1 when there is none.
    EXPECT_EQ(p.exist(0, 0x12), -1);  // empty hand
    const uint8 cards[3] = {0x12, 0x35, 0x12};
    std::copy(cards, cards + 3, p.hand[0]);
    p.handcount[0] = 3;
    EXPECT_EQ(p.exist(0, 0x12), 2);
    EXPECT_EQ(p.exist(0, 0x35), 1);
    EXPECT_EQ(p.exist(0, 0x0D), -1);
}

TEST(Table, ShuffleGivesEveryOrderAlike)
{
    generator random;
    // Three cards have six orders; 6000 shuffles give each about a thousand times.
    game::table p;
    p.reset();
    p.drawcount = 3;
    std::map<int, int> seen;  // by the order, the three cards as one number
    for (int round = 0; round < 6000; round++) {
        p.shuffle(random);
        seen[p.drawpile[0] << 16 | p.drawpile[1] << 8 | p.drawpile[2]]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen)
        EXPECT_NEAR(times, 1000, 150);
}
