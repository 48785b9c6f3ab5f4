/*
 * Checks piles, which holds the draw pile, the discard pile and the hands as arrays with counts.
 * reset lays the 108 cards in deck order; cget draws from the end of the draw pile and, once it
 * runs dry, refills it from every discard but the top one, clearing chosen wild colours; cput
 * moves a hand card onto the discards and gives the seat the next place when its hand empties;
 * shuffle mixes only the first drawcount cards. The tests set counts and arrays by hand, so each
 * case starts from a known layout.
 */
#include "game/card.h"
#include "server/piles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Copies n cards and sorts them, so two piles can be compared as multisets whatever their order.
std::vector<uint8> sorted(const uint8* cards, int n)
{
    std::vector<uint8> v(cards, cards + n);
    std::sort(v.begin(), v.end());
    return v;
}

// Piles with nothing in them but the given discard pile.
piles with_discards(std::vector<uint8> discards)
{
    piles p;
    p.reset();
    // reset comes first so hands, places and the rest start cleared; with drawcount 0 the next
    // draw has to rebuild from the discards.
    p.drawcount = 0;
    p.discardcount = uint8(discards.size());
    std::copy(discards.begin(), discards.end(), p.discardpile);
    return p;
}

}  // namespace

TEST(Piles, ResetLaysTheDeckInOrder)
{
    piles p;
    p.reset();
    EXPECT_EQ(p.drawcount, 108);
    EXPECT_EQ(p.drawpile[0], 0x10);
    EXPECT_EQ(p.drawpile[25], 0x20);
    EXPECT_EQ(p.drawpile[100], 0x0D);
    EXPECT_EQ(p.drawpile[107], 0x0E);
    p.cget(2, 1);
    EXPECT_EQ(p.hand[2][0], 0x0E);  // the top of the draw pile is its last card
    EXPECT_EQ(p.drawcount, 107);
}

TEST(Piles, ShuffleMixesOnlyTheDrawPile)
{
    piles p;
    p.reset();
    // Only the first ten cards count as the draw pile; the 98 beyond must still match deck,
    // showing shuffle touches no index at or past drawcount.
    p.drawcount = 10;
    const auto before = sorted(p.drawpile, 10);
    for (int round = 0; round < 20; round++)
        p.shuffle();
    EXPECT_EQ(sorted(p.drawpile, 10), before);
    for (int i = 10; i < 108; i++)
        EXPECT_EQ(p.drawpile[i], deck[size_t(i)]) << i;

    // With all 108 cards the shuffled pile is expected to leave deck order.
    p.drawcount = 108;
    p.shuffle();
    EXPECT_NE(std::vector<uint8>(p.drawpile, p.drawpile + 108),
              std::vector<uint8>(deck.begin(), deck.end()));
}

TEST(Piles, RebuildTakesAllButTheTopAndClearsWildColours)
{
    // The draw pile is empty, so the draw keeps the top discard 0x27 and moves the other four
    // back; 0x3D and 0x1E return as 0x0D and 0x0E, their chosen colour gone. One of the four goes
    // to the hand and three stay to draw.
    piles p = with_discards({0x25, 0x3D, 0x41, 0x1E, 0x27});
    p.cget(1, 1);
    EXPECT_EQ(p.discardcount, 1);
    EXPECT_EQ(p.discardpile[0], 0x27);
    EXPECT_EQ(p.drawcount, 3);
    std::vector<uint8> all(p.drawpile, p.drawpile + 3);
    all.push_back(p.hand[1][0]);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<uint8>{0x0D, 0x0E, 0x25, 0x41}));
}

TEST(Piles, RebuildHappensInTheMiddleOfADraw)
{
    piles p = with_discards({0x11, 0x12, 0x13, 0x14});
    p.drawcount = 2;
    p.drawpile[0] = 0x21;
    p.drawpile[1] = 0x22;
    // Four wanted, two held: 0x22 then 0x21 come off the end, then the three discards under 0x14
    // become the draw pile and two of them are drawn, leaving one.
    p.cget(0, 4);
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

TEST(Piles, DrawWithNothingToTakeEndsWithWhatItGot)
{
    // One card to draw and only the top discard, which a rebuild keeps: a draw of four stops after
    // one card, and a later draw of two gets nothing, without error.
    piles p = with_discards({0x33});
    p.drawcount = 1;
    p.drawpile[0] = 0x44;
    p.cget(3, 4);
    EXPECT_EQ(p.handcount[3], 1);
    EXPECT_EQ(p.hand[3][0], 0x44);
    EXPECT_EQ(p.drawcount, 0);
    EXPECT_EQ(p.discardcount, 1);
    p.cget(3, 2);
    EXPECT_EQ(p.handcount[3], 1);
}

TEST(Piles, PutKeepsTheHandInOrderAndGivesPlaces)
{
    piles p = with_discards({0x10});
    const uint8 cards[3] = {0x21, 0x32, 0x43};
    std::copy(cards, cards + 3, p.hand[1]);
    p.handcount[1] = 3;
    p.hand[2][0] = 0x15;
    p.handcount[2] = 1;

    // cput takes the card at the index and moves the rest down in order; place stays 0 while the
    // hand still holds cards.
    p.cput(1, 0);
    EXPECT_EQ(p.top(), 0x21);
    ASSERT_EQ(p.handcount[1], 2);
    EXPECT_EQ(p.hand[1][0], 0x32);
    EXPECT_EQ(p.hand[1][1], 0x43);
    EXPECT_EQ(p.place[1], 0);

    // Seat 2 empties its hand first and gets place 1; seat 1 empties second and gets 2. With the
    // first 0x10, five cards end on the discard pile.
    p.cput(2, 0);
    EXPECT_EQ(p.place[2], 1);
    p.cput(1, 1);
    p.cput(1, 0);
    EXPECT_EQ(p.place[1], 2);
    EXPECT_EQ(p.placed, 2);
    EXPECT_EQ(p.discardcount, 5);
}

TEST(Piles, ExistFindsTheLastCopy)
{
    piles p;
    p.reset();
    EXPECT_EQ(p.exist(0, 0x12), -1);  // empty hand
    const uint8 cards[3] = {0x12, 0x35, 0x12};
    std::copy(cards, cards + 3, p.hand[0]);
    p.handcount[0] = 3;
    // exist searches from the end of the hand, so of two copies it returns the later index; -1
    // when the card is absent or the hand empty.
    EXPECT_EQ(p.exist(0, 0x12), 2);
    EXPECT_EQ(p.exist(0, 0x35), 1);
    EXPECT_EQ(p.exist(0, 0x0D), -1);
}

TEST(Piles, ShuffleGivesEveryOrderAlike)
{
    // Three cards have six orders; 6000 shuffles give each about a thousand times.
    piles p;
    p.reset();
    p.drawcount = 3;
    std::map<std::vector<uint8>, int> seen;
    for (int round = 0; round < 6000; round++) {
        p.shuffle();
        seen[std::vector<uint8>(p.drawpile, p.drawpile + 3)]++;
    }
    // All six orders must turn up, each within 150 of a thousand.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen)
        EXPECT_NEAR(times, 1000, 150);
}
