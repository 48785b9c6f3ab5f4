#include "game/card.h"
#include "game/deck.h"

#include <gtest/gtest.h>

#include <map>

TEST(Deck, OrderAndPositions)
{
    EXPECT_EQ(deck[0], 0x10);
    EXPECT_EQ(deck[12], 0x1C);
    EXPECT_EQ(deck[13], 0x11);
    EXPECT_EQ(deck[25], 0x20);
    EXPECT_EQ(deck[99], 0x4C);
    EXPECT_EQ(deck[100], 0x0D);
    EXPECT_EQ(deck[103], 0x0D);
    EXPECT_EQ(deck[104], 0x0E);
    EXPECT_EQ(deck[107], 0x0E);
}

TEST(Deck, HoldsEveryCardAsOftenAsTheGameHasIt)
{
    std::map<int, int> count;
    for (auto c : deck) {
        EXPECT_NE(c, 0);
        count[c]++;
    }
    for (int colour = 1; colour <= 4; colour++) {
        EXPECT_EQ(count[colour * 16], 1);
        for (int value = 1; value <= 12; value++)
            EXPECT_EQ(count[colour * 16 + value], 2);
    }
    EXPECT_EQ(count[0x0D], 4);
    EXPECT_EQ(count[0x0E], 4);
}

struct PlayCase {
    std::uint8_t c;
    std::uint8_t top;
    int drawnum;
    bool legal;
};

void PrintTo(const PlayCase& c, std::ostream* out)
{
    *out << std::hex << "card " << int(c.c) << " on " << int(c.top) << " drawnum " << c.drawnum;
}

class PlayRule : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayRule, Decides)
{
    const auto& p = GetParam();
    EXPECT_EQ(card::playable(p.c, p.top, p.drawnum), p.legal);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayRule,
                         testing::Values(
                             // Top 0x25 with no penalty: same colour, same value, either wild kind.
                             PlayCase{0x27, 0x25, 1, true}, PlayCase{0x35, 0x25, 1, true},
                             PlayCase{0x0D, 0x25, 1, true}, PlayCase{0x0E, 0x25, 1, true},
                             PlayCase{0x36, 0x25, 1, false},
                             // A chosen wild on top matches its colour.
                             PlayCase{0x43, 0x4D, 1, true}, PlayCase{0x13, 0x4D, 1, false},
                             // A draw-two penalty open: only a draw two, of any colour.
                             PlayCase{0x1C, 0x2C, 2, true}, PlayCase{0x3C, 0x2C, 2, true},
                             PlayCase{0x4C, 0x2C, 4, true}, PlayCase{0x25, 0x2C, 2, false},
                             PlayCase{0x0E, 0x2C, 2, false}, PlayCase{0x0D, 0x2C, 2, false},
                             // A wild-draw-four penalty open: only another wild draw four.
                             PlayCase{0x0E, 0x1E, 4, true}, PlayCase{0x1C, 0x1E, 4, false},
                             PlayCase{0x15, 0x1E, 4, false},
                             // A draw two turned up first has no penalty: colour or value 12.
                             PlayCase{0x2C, 0x3C, 1, true}, PlayCase{0x33, 0x3C, 1, true},
                             // An uncoloured wild on top takes only another wild.
                             PlayCase{0x0D, 0x0D, 1, true}, PlayCase{0x13, 0x0D, 1, false}));
