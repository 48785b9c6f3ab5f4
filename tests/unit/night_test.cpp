// A game night's pieces apart from the network: the table's rules read from the command line
// and put into words, and what they change on a table of four; the rules, standings and match
// lines; a match's totals on the seats; the record file's lines and the standings read from it.

#include "client/gamestate.h"
#include "game/card.h"
#include "game/generator.h"
#include "game/notices.h"
#include "game/table.h"
#include "game/tablerules.h"
#include "server/match.h"
#include "server/records.h"
#include "strategy/playout.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the parameterized rules test: the -r text and what takerules must make of it, an
// exact set of rules and their words when accepted, or an exact message when refused.
struct RulesCase {
    const char* given;  // the -r value
    bool taken;
    game::tablerules rules;  // when taken
    std::string words;       // when taken: the words; else the refusal
};

// gtest calls this to show a failing parameter; printing only the quoted -r text keeps the report
// short, such as "hand=4".
void PrintTo(const RulesCase& c, std::ostream* out)
{
    *out << '"' << c.given << '"';
}

// Tail shared by the refusals of an unknown rule: each message opens with a quote and the rule as
// given, so "no-stack," ends in an empty rule and shows two quotes in a row.
const std::string unknown = "\" is not one of hand=N (5 to 10 cards), no-stack and one-draw.";

class TableRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(TableRules, AreReadFromTheCommandLineAndPutIntoWordsThatReadBack)
{
    const RulesCase& c = GetParam();
    // The accepted cases expect stacking on and one-draw off wherever the -r text leaves them out,
    // though this start has stacking off and one-draw on, so takerules must begin from the default
    // rules rather than amend the ones it is given.
    game::tablerules rules{6, false, true};  // anything but what a case gives
    // Kept to show that a refused -r leaves every field as it was.
    const game::tablerules before = rules;
    const std::string said = game::takerules(c.given, rules);
    if (!c.taken) {
        EXPECT_EQ(said, c.words);
        EXPECT_EQ(rules, before) << "a refusal changes nothing";
        return;
    }
    EXPECT_EQ(said, "");
    EXPECT_EQ(rules, c.rules);
    // Accepted rules must put into words and read back from those words to the same rules, so the
    // two functions stay inverse.
    EXPECT_EQ(game::rulewords(rules), c.words);
    game::tablerules read;
    ASSERT_TRUE(game::readrulewords(c.words, read));
    EXPECT_EQ(read, rules);
}

// Cases are named by index because the -r text holds '=' and ',', which gtest does not allow in
// test names; the cases show that order does not matter, that "+6" is refused though numeric, and
// that rule names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableRules,
    ::testing::Values(
        RulesCase{"hand=7", true, {}, "7 cards, stacking, draw until a card fits"},
        RulesCase{
            "hand=5,no-stack,one-draw", true, {5, false, true}, "5 cards, no stacking, one draw"},
        RulesCase{"one-draw,hand=10", true, {10, true, true}, "10 cards, stacking, one draw"},
        RulesCase{
            "no-stack", true, {7, false, false}, "7 cards, no stacking, draw until a card fits"},
        RulesCase{
            "hand=4", false, {}, "The hand size \"4\" is not a number of cards from 5 to 10."},
        RulesCase{
            "hand=11", false, {}, "The hand size \"11\" is not a number of cards from 5 to 10."},
        RulesCase{
            "hand=+6", false, {}, "The hand size \"+6\" is not a number of cards from 5 to 10."},
        RulesCase{"hand=", false, {}, "The hand size \"\" is not a number of cards from 5 to 10."},
        RulesCase{"stack", false, {}, "The table rule \"stack" + unknown},
        RulesCase{"no-stack,", false, {}, "The table rule \"" + unknown},
        RulesCase{"No-Stack", false, {}, "The table rule \"No-Stack" + unknown}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Only the full three-part phrase with a hand size from 5 to 10 reads back: a missing part or a
// hand of 4 is refused.
TEST(TableRules, WordsReadBackOnlyWhole)
{
    game::tablerules rules;
    EXPECT_FALSE(game::readrulewords("7 cards, stacking", rules));
    EXPECT_FALSE(game::readrulewords("4 cards, stacking, one draw", rules));
}

// A table in the middle of a game: player 1 to move, red 5 on top.
game::table midgame(const game::tablerules& rules, std::vector<std::uint8_t> hand)
{
    // Reset clears the table first, so every field set by hand below is the only state in play.
    game::table t;
    t.rules = rules;
    t.reset();
    t.drawcount = 60;  // the deck's order: the top card of the draw pile is known
    t.discardcount = 1;
    t.discardpile[0] = card::make(card::red, 5);
    t.turn = 1;
    // Each player holds 3 cards, then player 1's count is replaced by the size of the hand given.
    for (int p = 0; p < 4; p++)
        t.handcount[p] = 3;
    std::copy(hand.begin(), hand.end(), t.hand[1]);
    t.handcount[1] = std::uint8_t(hand.size());
    return t;
}

TEST(TableUnderRules, TheDealGivesTheRulesCards)
{
    // Every hand size the rules allow, from the fewest to the most.
    for (int cards = game::tablerules::fewestcards; cards <= game::tablerules::mostcards; cards++) {
        game::table t;
        t.rules.cards = cards;
        generator random(7);
        t.deal(random, 4);
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(t.handcount[p], cards);
        // One card starts the discard pile and each of four hands takes its share, so with 7 cards
        // 108 - 1 - 28 = 79 stay in the draw pile.
        EXPECT_EQ(t.drawcount, 108 - 1 - 4 * cards);
        // total counts every card wherever it lies, so none may be lost or doubled by the deal.
        EXPECT_EQ(t.total(), 108);
    }
}

TEST(TableUnderRules, WithoutStackingADrawCardOnAPenaltyChangesNothing)
{
    const std::uint8_t bluetwo = card::make(card::blue, card::drawtwo);
    for (const bool stacking : {true, false}) {
        SCOPED_TRACE(stacking ? "stacking" : "no stacking");
        game::table t = midgame({7, stacking, false}, {bluetwo, card::make(card::red, 3)});
        // A red draw-two on top with drawnum 2 makes player 1 face a penalty of two cards.
        t.discardpile[0] = card::make(card::red, card::drawtwo);
        t.drawnum = 2;
        std::uint8_t moves[protocol::handsize];
        // The red 3 cannot answer a penalty, so under stacking the blue draw-two is the one legal
        // move, and without stacking only the draw is.
        const int n = t.moves(moves);
        generator random(1);
        const game::table before = t;
        // Under stacking the play is taken, the penalty grows from 2 to 4 and passes to player 2;
        // without it move refuses and the table is left as it was.
        const bool moved = t.move(bluetwo, random);
        EXPECT_EQ(moved, stacking);
        if (stacking) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(moves[0], bluetwo);
            EXPECT_EQ(t.drawnum, 4);
            EXPECT_EQ(t.turn, 2);
            continue;
        }
        ASSERT_EQ(n, 1);
        EXPECT_EQ(moves[0], protocol::draw) << "the penalty is the only move";
        EXPECT_EQ(t.handcount[1], before.handcount[1]);
        EXPECT_EQ(t.turn, 1);
        EXPECT_EQ(t.drawnum, 2);
        // The draw takes the whole penalty of two, resets drawnum to 1 and leaves the turn with
        // player 1.
        ASSERT_TRUE(t.move(protocol::draw, random));
        EXPECT_EQ(t.handcount[1], before.handcount[1] + 2);
        EXPECT_EQ(t.turn, 1) << "a draw keeps the turn";
        EXPECT_EQ(t.drawnum, 1);
    }
}

TEST(TableUnderRules, OneDrawTakesOneCardThenADrawPassesAndAPlayEndsIt)
{
    const std::uint8_t redthree = card::make(card::red, 3);
    // A blue 7 does not fit on the red 5, so player 1 has to draw.
    game::table t = midgame({7, true, true}, {card::make(card::blue, 7)});
    generator random(1);
    // Under one-draw the first draw takes one card, keeps the turn and raises the drawn flag.
    ASSERT_TRUE(t.move(protocol::draw, random));
    EXPECT_EQ(t.handcount[1], 2);
    EXPECT_EQ(t.turn, 1);
    EXPECT_NE(t.flags() & protocol::drawn, 0);
    // With the flag raised a second draw passes the turn without a card and clears the flag.
    ASSERT_TRUE(t.move(protocol::draw, random));
    EXPECT_EQ(t.handcount[1], 2) << "the second draw takes no card";
    EXPECT_EQ(t.turn, 2);
    EXPECT_EQ(t.flags() & protocol::drawn, 0);

    // A card played after the draw ends the turn, and the next player draws afresh.
    game::table u = midgame({7, true, true}, {redthree});
    ASSERT_TRUE(u.move(protocol::draw, random));
    ASSERT_TRUE(u.move(redthree, random));
    EXPECT_EQ(u.turn, 2);
    EXPECT_FALSE(u.drawn);
    // Player 2 starts with 3 cards, so one draw brings 4 and, with the flag clear, keeps the turn.
    ASSERT_TRUE(u.move(protocol::draw, random));
    EXPECT_EQ(u.handcount[2], 4);
    EXPECT_EQ(u.turn, 2);

    // The default rules: a player draws on until a card fits.
    game::table v = midgame({}, {card::make(card::blue, 7)});
    ASSERT_TRUE(v.move(protocol::draw, random));
    // Under the default rules each draw takes a card and keeps the turn, and the drawn flag is
    // never raised.
    ASSERT_TRUE(v.move(protocol::draw, random));
    EXPECT_EQ(v.handcount[1], 3);
    EXPECT_EQ(v.turn, 1);
    EXPECT_EQ(v.flags() & protocol::drawn, 0);
}

TEST(TableUnderRules, OneDrawTakesTheWholePenaltyAsItsDraw)
{
    game::table t = midgame({7, false, true}, {card::make(card::blue, 7)});
    t.discardpile[0] = card::make(card::red, card::drawtwo);
    t.drawnum = 2;
    generator random(1);
    // Under one-draw the penalty of two is the turn's draw: 1 + 2 = 3 cards, and the next draw
    // passes without a card.
    ASSERT_TRUE(t.move(protocol::draw, random));
    EXPECT_EQ(t.handcount[1], 3);
    EXPECT_EQ(t.turn, 1);
    ASSERT_TRUE(t.move(protocol::draw, random));
    EXPECT_EQ(t.handcount[1], 3);
    EXPECT_EQ(t.turn, 2);
}

// The search's playouts play whole games by the table's rules: every game ends with every
// card still in its one place.
TEST(TableUnderRules, PlayoutsPlayWholeGamesByEveryRuleSet)
{
    // Rule sets covering the smallest, default and largest hand and each setting of stacking and
    // one-draw.
    for (const game::tablerules rules :
         {game::tablerules{}, game::tablerules{5, false, true}, game::tablerules{10, false, false},
          game::tablerules{7, true, true}}) {
        SCOPED_TRACE(game::rulewords(rules));
        for (unsigned seed = 1; seed <= 20; seed++) {
            game::table t;
            t.rules = rules;
            generator random(seed);
            t.deal(random, 4);
            // Odd seeds pass 0xF and even seeds 0 as the fourth argument, so both values meet
            // every rule set.
            strategy::playout(t, random, 0, seed % 2 ? 0xF : 0, 100000);
            // A game counts as played out when it is decided or at least one player has placed.
            EXPECT_TRUE(t.decided() || t.placed >= 1) << "seed " << seed;
            EXPECT_EQ(t.total(), 108);
        }
    }
}

TEST(GameNightLines, AreWrittenAsTheWireHasThemAndReadBack)
{
    notice::text line;
    notice::writerules(line, {5, false, true});
    EXPECT_STREQ(line, "rules : 5 cards, no stacking, one draw\n");
    game::tablerules rules;
    ASSERT_TRUE(notice::readrules(line, rules));
    EXPECT_EQ(rules, (game::tablerules{5, false, true}));
    // A line without its closing newline is refused.
    EXPECT_FALSE(notice::readrules("rules : 5 cards, no stacking, one draw", rules));

    // "b] o" holds a closing bracket and a space, showing names go between brackets without
    // escaping and still read back.
    const char names[4][protocol::namesize] = {"ann", "b] o", "cy", "dee"};
    const int points[4] = {2, 5, 5, 0};
    // Standings are sorted by points, highest first; bo and cy tie at 5 and keep their seat order.
    notice::writestandings(line, names, points, 4);
    EXPECT_STREQ(line, "standings : [b] o] 5, [cy] 5, [ann] 2, [dee] 0\n");
    std::vector<notice::standing> table;
    ASSERT_TRUE(notice::readstandings(line, table));
    EXPECT_EQ(table,
              (std::vector<notice::standing>{{"b] o", 5}, {"cy", 5}, {"ann", 2}, {"dee", 0}}));
    // An entry without points and one with non-numeric points are each refused.
    EXPECT_FALSE(notice::readstandings("standings : [a] 3, [b]\n", table));
    EXPECT_FALSE(notice::readstandings("standings : [a] x\n", table));

    notice::writematch(line, "bo", 12);
    EXPECT_STREQ(line, "match : [bo] wins with 12 points\n");
    notice::standing winner;
    ASSERT_TRUE(notice::readmatch(line, winner));
    EXPECT_EQ(winner, (notice::standing{"bo", 12}));
    EXPECT_FALSE(notice::readmatch("match : [bo] wins with 12 points", winner));
}

TEST(Match, PointsByPlaceMakeTheTotalsAndTheFirstToTheTargetWins)
{
    seats seated;
    for (const char* name : {"ann", "bo", "cy", "dee"})
        seated.join(name, nullptr);
    // The match is won by the first seat to reach 5 points.
    match night(5);
    const std::uint8_t first[4] = {1, 2, 3, 0};
    night.newgame(seated);
    // Places 1, 2 and 3 earn 3, 2 and 1 points and place 0 earns none; score returns -1 while no
    // seat has reached the target.
    EXPECT_EQ(night.score(seated, first), -1);
    notice::text line;
    match::standings(line, seated);
    EXPECT_STREQ(line, "standings : [ann] 3, [bo] 2, [cy] 1, [dee] 0\n");

    const std::uint8_t second[4] = {3, 1, 2, 0};  // ann 4, bo 5, cy 3
    night.newgame(seated);
    // bo reaches 5, the target, so score returns bo's seat, 1.
    EXPECT_EQ(night.score(seated, second), 1);
    match::standings(line, seated);
    EXPECT_STREQ(line, "standings : [bo] 5, [ann] 4, [cy] 3, [dee] 0\n");

    night.newgame(seated);  // the match was won: the totals start again
    match::standings(line, seated);
    EXPECT_STREQ(line, "standings : [ann] 0, [bo] 0, [cy] 0, [dee] 0\n");

    // Two seats over the target at once: the higher total wins, the earlier seat on a tie.
    const std::uint8_t a[4] = {1, 2, 0, 3}, b[4] = {2, 1, 0, 3};
    night.score(seated, a);                // ann 3, bo 2
    // Game a gives ann 3 and bo 2, game b ann 2 and bo 3, so both reach 5 together.
    EXPECT_EQ(night.score(seated, b), 0);  // ann 5, bo 5: ann, the earlier seat
}

TEST(Records, AreOneJsonLineEachAndAddUpByName)
{
    ruktest::scratch_folder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder.path() + "/ruk/games.jsonl";
    std::string out, problems;
    // With no file, standingsof returns 0, writes nothing to out and says why in problems.
    EXPECT_EQ(standingsof(file, out, problems), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(problems, "No game has been recorded yet: there is no " + file + ".\n");

    gamerecord game;
    game.ended = 1797283424;  // 2026-12-14T21:23:44Z
    game.rules = "5 cards, no stacking, one draw";
    game.names = {"ann", "b\"o\\", "c\ty", "dee"};
    game.places = {2, 1, 4, 3};
    game.points = {2, 3, 0, 1};
    game.moves = 143;
    EXPECT_EQ(recordline(game),
              "{\"time\":\"2026-12-14T21:23:44Z\",\"rules\":\"5 cards, no stacking, one draw\","
              "\"names\":[\"ann\",\"b\\\"o\\\\\",\"c\\u0009y\",\"dee\"],\"places\":[2,1,4,3],"
              "\"points\":[2,3,0,1],\"moves\":143}");
    // appendrecord succeeds though the ruk folder inside the scratch folder was not made here.
    ASSERT_TRUE(appendrecord(file, game));
    std::ofstream(file, std::ios::app) << "{\"time\":\"2026-12-14T22:00:00Z\",\"names\":[\"ann\"\n"
                                       << "\n";
    // Totals: ann 2 + 3 = 5, the second name 3 + 0 = 3, cy 0 + 1 = 1, dee 1 + 2 = 3.
    game.points = {3, 0, 1, 2};
    ASSERT_TRUE(appendrecord(file, game));

    problems.clear();
    EXPECT_EQ(standingsof(file, out, problems), 0);
    // Sorted by points, the 3-point tie kept in seat order, and a single point is written "point".
    EXPECT_EQ(out, "[ann] 5 points in 2 games\n"
                   "[b\"o\\] 3 points in 2 games\n"
                   "[dee] 3 points in 2 games\n"
                   "[c\ty] 1 point in 2 games\n");
    EXPECT_EQ(problems, "Line 2 of " + file +
                            " is not a game record, and is left out.\n"
                            "Line 3 of " +
                            file + " is not a game record, and is left out.\n");
}

}  // namespace

namespace {

// A table state block for four as player 0 sees it, with the turn given.
std::array<char, protocol::blocksize> tableblock(int turn)
{
    protocol::tablestate t;
    t.turn = std::int8_t(turn);
    t.drawnum = 1;
    t.discardcount = 1;
    t.drawcount = 79;
    t.top = 0x15;
    for (auto& count : t.handcount)
        count = 7;
    std::array<char, protocol::blocksize> b{};
    // Written for four players as player 0 sees them, as the client would receive it.
    protocol::writetable(b, t, 4, 0);
    return b;
}

}  // namespace

TEST(GameNightState, TakesInTheLinesAndKeepsTheStandingsUntilTheNextDeal)
{
    gamestate s;
    std::array<char, protocol::blocksize> list{};
    protocol::playerlist names;
    names.myno = 0;
    names.players = 4;
    protocol::writelist(list, names);
    // The player list comes first, giving the client its seat and the number of players.
    ASSERT_TRUE(s.applylist(list));

    EXPECT_TRUE(s.applyline("rules : 6 cards, no stacking, one draw\n"));
    EXPECT_EQ(s.rules, (game::tablerules{6, false, true}));
    // A line opening with a bracketed name is not a rules line.
    EXPECT_FALSE(s.applyline("[ann] rules : 6 cards\n"));
    ASSERT_TRUE(s.applytable(tableblock(0)));
    ASSERT_TRUE(s.applytable(tableblock(-1)));  // the game is over
    EXPECT_TRUE(s.applyline("standings : [a] 3, [b] 2, [c] 1, [d] 0\n"));
    EXPECT_TRUE(s.applyline("match : [a] wins with 3 points\n"));
    EXPECT_EQ(s.standings.size(), 4u);
    ASSERT_TRUE(s.champion.has_value());
    EXPECT_EQ(s.champion->name, "a");
    // A further end-of-game block keeps the standings and champion.
    ASSERT_TRUE(s.applytable(tableblock(-1)));  // a seat taken back after the end
    EXPECT_EQ(s.standings.size(), 4u);
    // A block with a live turn is a new deal: standings and champion are cleared, the rules kept.
    ASSERT_TRUE(s.applytable(tableblock(1)));  // the next deal
    EXPECT_TRUE(s.standings.empty());
    EXPECT_FALSE(s.champion.has_value());
    EXPECT_EQ(s.rules, (game::tablerules{6, false, true})) << "the rules stay";
}
