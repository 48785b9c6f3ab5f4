// The server's own lines: each writer gives the wire's text to the byte, its reader takes that
// text back, and no reader takes a line of another kind, a chat line or a number out of range.

#include "game/notices.h"
#include "game/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using notice::event;

// One row: the event, the seat counted from 0, the name, and the exact line writeseat must give
// for them; readseat must then recover all three from that line.
struct SeatCase {
    event what;
    int player;
    const char* name;
    const char* text;
};

TEST(SeatNotices, AreWrittenAsTheWireHasThemAndReadBack)
{
    // The wire counts seats from 1, so seat 0 is written as player 1. The rows also carry a name
    // holding a closing bracket and a trailing blank, an empty name and a multibyte name; each
    // must come back byte for byte, so the reader takes the name up to the last bracket rather
    // than the first.
    const std::vector<SeatCase> cases = {
        {event::join, 0, "alice", "join : player 1 : [alice]\n"},
        {event::left, 1, "bob", "left : player 2 : [bob]\n"},
        {event::lost, 2, "carol", "lost : player 3 : [carol]\n"},
        {event::back, 3, "raver (2)", "back : player 4 : [raver (2)]\n"},
        {event::computer, 2, "computer 1", "computer : player 3 : [computer 1]\n"},
        {event::again, 0, "a]b ", "again : player 1 : [a]b ]\n"},
        {event::lost, 1, "", "lost : player 2 : []\n"},
        {event::join, 3, "\xe5\x90\x8d\xe5\x89\x8d",
         "join : player 4 : [\xe5\x90\x8d\xe5\x89\x8d]\n"},
    };
    for (const SeatCase& c : cases) {
        notice::text text;
        notice::writeseat(text, c.what, c.player, c.name);
        EXPECT_STREQ(text, c.text);
        notice::seatnotice read;
        // ASSERT stops the whole test at the first line that fails to read, before the fields of
        // read, which it may have left unset, are compared.
        ASSERT_TRUE(notice::readseat(text, read)) << c.text;
        EXPECT_EQ(read.what, c.what) << c.text;
        EXPECT_EQ(read.player, c.player) << c.text;
        EXPECT_EQ(read.name, c.name) << c.text;
    }
}

TEST(SeatNotices, AReaderTakesNoOtherLine)
{
    // Each line differs from a valid seat notice in one way: a seat out of range, a sign or a
    // second blank before the number, a missing separator, a changed kind word or its case, text
    // before the kind, or a line of another kind altogether.
    const char* const others[] = {
        "lost : player 5 : [x]\n",  // no such seat
        "lost : player 0 : [x]\n",
        "lost : player +1 : [x]\n",
        "lost : player  1 : [x]\n",
        "lost : player 1 [x]\n",
        "lost: player 1 : [x]\n",
        "Lost : player 1 : [x]\n",
        "gone : player 1 : [x]\n",
        "chat dropped : player 1 : [x] reads too slowly\n",  // the log's, not a seat's
        "[ann] lost : player 1 : [x]\n",                     // chat that quotes a notice
        "you are player 1\n",
        "",
    };
    for (const char* line : others) {
        notice::seatnotice read;
        // No row should read back seat 7, so finding it unchanged afterwards shows a refused line
        // leaves the output alone.
        read.player = 7;
        EXPECT_FALSE(notice::readseat(line, read)) << line;
        EXPECT_EQ(read.player, 7) << "changed by " << line;
    }
}

TEST(SeatNotices, ALineCutShortStillTellsItsSeat)
{
    notice::seatnotice read;
    // No closing bracket and no line break: the reader still takes the kind, the seat (player 2 is
    // seat 1) and the name up to the end.
    ASSERT_TRUE(notice::readseat("again : player 2 : [ann", read));
    EXPECT_EQ(read.what, event::again);
    EXPECT_EQ(read.player, 1);
    EXPECT_EQ(read.name, "ann");
}

TEST(YourNumber, IsWrittenAsTheWireHasItAndReadBack)
{
    // Every seat from 0 to protocol::maxplayers - 1 is written counted from 1 and read back
    // counted from 0.
    for (int player = 0; player < protocol::maxplayers; player++) {
        notice::text text;
        notice::writeyouare(text, player);
        EXPECT_EQ(std::string(text), "you are player " + std::to_string(player + 1) + "\n");
        int read = -1;
        EXPECT_TRUE(notice::readyouare(text, read));
        EXPECT_EQ(read, player);
    }
    // Refused: a number past the last seat, a missing line break, a two-digit number, a blank
    // before the break and a seat notice; read must stay -1 for each.
    for (const char* line : {"you are player 5\n", "you are player 1", "you are player 12\n",
                             "you are player 1 \n", "join : player 1 : [x]\n"}) {
        int read = -1;
        EXPECT_FALSE(notice::readyouare(line, read)) << line;
        EXPECT_EQ(read, -1);
    }
}

TEST(FixedLines, AreTheWiresAndAreReadOnlyWhole)
{
    EXPECT_STREQ(notice::gamestart, "Game start\n");
    EXPECT_STREQ(notice::gameover, "Game over\n");
    EXPECT_STREQ(notice::tablefull, "the table is full\n");
    // notice::is compares the whole line, so a missing or extra line break, text before it or
    // another fixed line all fail.
    EXPECT_TRUE(notice::is("Game start\n", notice::gamestart));
    EXPECT_FALSE(notice::is("Game start", notice::gamestart));
    EXPECT_FALSE(notice::is("Game start\n\n", notice::gamestart));
    EXPECT_FALSE(notice::is("[ann] Game start\n", notice::gamestart));
    EXPECT_FALSE(notice::is("Game over\n", notice::gamestart));
}

TEST(ResultLine, NamesThePlacesThenTheOneHoldingCards)
{
    // place holds each seat's finishing place from 1, with 0 for the seat still holding cards. The
    // line orders seats by place and puts the 0 last: seat 2 (place 1) is 1st, seat 0 (2) 2nd,
    // seat 3 (3) 3rd, seat 1 (0) 4th. With only two seats, anna (2) and raver (0), anna is called
    // 1st.
    const char names[4][protocol::namesize] = {"anna", "raver", "raver (2)", "dora"};
    const std::uint8_t place[4] = {2, 0, 1, 3};
    notice::text line;
    notice::writeresult(line, place, names, 4);
    EXPECT_STREQ(line, "result : 1st [raver (2)], 2nd [anna], 3rd [dora], 4th [raver]\n");
    notice::writeresult(line, place, names, 2);
    EXPECT_STREQ(line, "result : 1st [anna], 2nd [raver]\n");
}

TEST(ChatCommands, AreReadExactlyWithOrWithoutALineBreak)
{
    struct row {
        const char* text;
        bool again;
        bool fill;
    };
    // readcommand matches the whole text against the command, allowing at most one trailing line
    // break; a trailing blank, a second break, a cut word, a leading blank or an argument each
    // make it refuse.
    const row rows[] = {
        {"/again", true, false},   {"/again\n", true, false},     {"/fill\n", false, true},
        {"/again ", false, false}, {"/again\n\n", false, false},  {"/agai", false, false},
        {" /fill", false, false},  {"/fill now\n", false, false}, {"", false, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(protocol::readcommand(r.text, protocol::againline), r.again) << r.text;
        EXPECT_EQ(protocol::readcommand(r.text, protocol::fillline), r.fill) << r.text;
    }
}

}  // namespace
