// Taking player lists and table states into the client's copy of the game, byte for byte,
// and refusing the ones whose numbers would reach outside its fields.

#include "client/gamestate.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstring>
#include <string>

namespace {

using block = std::array<char, protocol::blocksize>;

// Builds a player-list block through protocol::writelist, so these tests read back whatever layout
// the writer uses; each name is copied with strcpy and must fit its field.
block playerlist(int me, int count, const char* const* names)
{
    protocol::playerlist list;
    list.myno = me;
    list.players = count;
    for (int k = 0; k < count; k++)
        std::strcpy(list.name[k], names[k]);
    block b;
    protocol::writelist(b, list);
    return b;
}

const char* const four[] = {"ann", "bob", "cyd", "dee"};

// Player 2 of four, holding three cards, on a table where player 1 has finished. Written byte
// by byte, so that the reader's offsets are checked against the layout itself.
block tablestate()
{
    // With four players, the hand counts sit at bytes 10 to 13, the top card at 14 and the own
    // hand from 15, one byte per card for as many cards as handcount[myno] gives, here 3.
    const unsigned char bytes[] = {
        'C',
        2,                    // turn
        0x05,                 // reversed, draw two open
        2,                    // drawnum
        0,    1,    0,    0,  // places
        80,                   // drawcount
        9,                    // discardcount
        5,    0,    3,    4,  // hand counts
        0x1C,                 // top: colour 1, draw two
        0x2C, 0x0D, 0x47,     // player 2's hand
    };
    // Zeroed first, so every byte behind the listed ones reads as 0.
    block b{};
    std::memcpy(b.data(), bytes, sizeof bytes);
    return b;
}

gamestate seated(int me)
{
    gamestate s;
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that yields a
    // value.
    EXPECT_TRUE(s.applylist(playerlist(me, 4, four)));
    return s;
}

TEST(GameState, TakesPlayerListAndTableStateByteForByte)
{
    gamestate s = seated(2);
    EXPECT_EQ(s.myno, 2);
    EXPECT_EQ(s.players, 4);
    EXPECT_STREQ(s.name[0], "ann");
    EXPECT_STREQ(s.name[3], "dee");
    EXPECT_STREQ(s.myname, "cyd");

    // ASSERT, since the checks below read fields only a taken table state sets.
    ASSERT_TRUE(s.applytable(tablestate()));
    EXPECT_EQ(s.turn, 2);
    EXPECT_EQ(s.flags, 0x05);
    EXPECT_EQ(s.drawnum, 2);
    EXPECT_EQ(std::vector<int>(s.place, s.place + 4), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(s.drawcount, 80);
    EXPECT_EQ(s.discardcount, 9);
    EXPECT_EQ(std::vector<int>(s.handcount, s.handcount + 4), (std::vector<int>{5, 0, 3, 4}));
    EXPECT_EQ(s.top, 0x1C);
    EXPECT_EQ(std::vector<int>(s.hand, s.hand + 3), (std::vector<int>{0x2C, 0x0D, 0x47}));
    // The turn equals our own number 2, so a move is due.
    EXPECT_TRUE(s.maymove());
}

TEST(GameState, ReadsTheTableAtTheOffsetsOfTheListedPlayerCount)
{
    gamestate s;
    ASSERT_TRUE(s.applylist(playerlist(1, 2, four)));
    // With two players, places and hand counts take two bytes each, so drawcount moves to byte 6
    // and discardcount to 7. The hand counts 7 and 2 follow, then top 0x33, then player 1's two
    // cards.
    const unsigned char bytes[] = {'C', 1, 0, 1, 0, 0, 90, 3, 7, 2, 0x33, 0x35, 0x0E};
    block b{};
    std::memcpy(b.data(), bytes, sizeof bytes);
    ASSERT_TRUE(s.applytable(b));
    EXPECT_EQ(s.drawcount, 90);
    EXPECT_EQ(s.discardcount, 3);
    EXPECT_EQ(s.handcount[1], 2);
    EXPECT_EQ(s.top, 0x33);
    EXPECT_EQ(s.hand[0], 0x35);
    EXPECT_EQ(s.hand[1], 0x0E);
}

TEST(GameState, CutsANameThatFillsItsSixteenBytes)
{
    // Byte 0 is the kind, 1 the own number, 2 the count; names start at byte 3, sixteen bytes
    // each, so name 0 ends at byte 18.
    block b = playerlist(0, 1, four);
    std::memset(b.data() + 3, 'x', 16);
    b[19] = 'y';  // the next name's first byte, where a zero was due
    gamestate s;
    ASSERT_TRUE(s.applylist(b));
    // The reader keeps at most 15 bytes and a terminator, whatever follows the field.
    EXPECT_EQ(std::string(s.name[0]), std::string(15, 'x'));
    EXPECT_EQ(std::string(s.myname), std::string(15, 'x'));
}

struct HostileList {
    const char* what;
    int me;
    int count;
};

void PrintTo(const HostileList& c, std::ostream* out)
{
    *out << c.what;
}

class RefusedList : public ::testing::TestWithParam<HostileList> {};

TEST_P(RefusedList, ChangesNothing)
{
    gamestate s = seated(1);
    // Kept to show, through gamestate's ==, that a refused list leaves every field as it was.
    const gamestate before = s;
    block b = playerlist(GetParam().me, 4, four);
    // Byte 2 is the count, overwritten after four names were written. Negative counts reach the
    // reader as bytes such as 0xFF.
    b[2] = char(GetParam().count);
    EXPECT_FALSE(s.applylist(b));
    EXPECT_TRUE(s == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedList,
    ::testing::Values(HostileList{"five_players", 0, 5}, HostileList{"count_127", 0, 127},
                      HostileList{"count_negative", 0, -1}, HostileList{"no_players", 0, 0},
                      HostileList{"own_number_4", 4, 4}, HostileList{"own_number_negative", -1, 4},
                      HostileList{"own_number_beyond_count", 3, 3},
                      HostileList{"own_number_200", 200, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GameState, RefusesATableStateWithAHandAboveTheDeck)
{
    for (int k = 0; k < 4; k++) {
        gamestate s = seated(2);
        ASSERT_TRUE(s.applytable(tablestate()));
        const gamestate before = s;
        block b = tablestate();
        // A hand count of 109 is refused, while 108 is taken, as shown below.
        b[10 + k] = char(109);
        EXPECT_FALSE(s.applytable(b)) << "hand count of player " << k;
        EXPECT_TRUE(s == before);
    }
    gamestate s = seated(2);
    block b = tablestate();
    // Byte 12 is seat 2's count, our own, so the reader takes 108 cards from byte 15 on, all zero
    // here.
    b[12] = char(108);
    EXPECT_TRUE(s.applytable(b)) << "a hand of the whole deck still fits";
    EXPECT_EQ(s.ownhandcount(), 108);
}

TEST(GameState, RefusesATableStateBeforeItsOwnNumberIsKnown)
{
    gamestate s;
    // With no list taken there is no own number, so turn keeps its starting -1 and no move is due.
    EXPECT_FALSE(s.applytable(tablestate()));
    EXPECT_EQ(s.turn, -1);
    EXPECT_FALSE(s.maymove());
}

}  // namespace
