// The join window's list: each table found as one row that reads one way ("N of 4 seats
// taken"), a number of seats no table can have shown as unknown, full tables marked; and the
// rows in sight following the choice through any number of tables.

#include "client/tablerows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One case of the parameterised row test; seatsvalue goes through seatstaken, and text and full
// are what the row and the table must then give.
struct RowCase {
    const char* what;
    std::string seatsvalue;  // as the TXT record gives it
    bool playing;
    std::string text;
    bool full;
    bool privatetable = false;
};

// Googletest calls this to print a parameter, so a failing case shows its name instead of the
// struct's bytes.
void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.what;
}

class Row : public ::testing::TestWithParam<RowCase> {};

TEST_P(Row, ReadsOneWay)
{
    const RowCase& c = GetParam();
    // Host and address are both set, so each expected row shows the host, never the address.
    foundtable table;
    table.name = "ruk table on gamebox";
    table.host = "gamebox.local";
    table.address = "192.168.1.20";
    table.seats = seatstaken(c.seatsvalue);
    table.playing = c.playing;
    table.privatetable = c.privatetable;
    EXPECT_EQ(rowtext(table), c.text);
    EXPECT_EQ(table.full(), c.full);
}

// The last argument names each case by its what field, which Googletest only accepts with letters,
// digits and underscores. Only a whole number from 0 to 4 reads as seats; 5, the largest int, -1,
// words, trailing characters and an empty value all read as "seats unknown", and an unknown count
// is never full.
INSTANTIATE_TEST_SUITE_P(
    Cases, Row,
    ::testing::Values(
        RowCase{"empty_table", "0", false, "gamebox.local   0 of 4 seats taken, waiting", false},
        RowCase{"two_waiting", "2", false, "gamebox.local   2 of 4 seats taken, waiting", false},
        RowCase{"three_playing", "3", true, "gamebox.local   3 of 4 seats taken, playing", false},
        RowCase{"private", "1", false, "gamebox.local   1 of 4 seats taken, waiting, private",
                false, true},
        RowCase{"full_and_playing", "4", true, "gamebox.local   4 of 4 seats taken, playing: full",
                true},
        RowCase{"full_before_the_deal", "4", false,
                "gamebox.local   4 of 4 seats taken, waiting: full", true},
        RowCase{"five", "5", false, "gamebox.local   seats unknown, waiting", false},
        RowCase{"the_largest_int", "2147483647", true, "gamebox.local   seats unknown, playing",
                false},
        RowCase{"negative", "-1", false, "gamebox.local   seats unknown, waiting", false},
        RowCase{"no_number", "many", false, "gamebox.local   seats unknown, waiting", false},
        RowCase{"a_number_and_more", "4x", false, "gamebox.local   seats unknown, waiting", false},
        RowCase{"none", "", false, "gamebox.local   seats unknown, waiting", false}),
    [](const auto& info) { return std::string(info.param.what); });

// With no host set, the address takes the host's place at the start of the row.
TEST(Row, ShowsTheAddressWhenTheHostHasNoName)
{
    foundtable table;
    table.address = "192.168.1.20";
    table.seats = 1;
    EXPECT_EQ(rowtext(table), "192.168.1.20   1 of 4 seats taken, waiting");
}

// By these expectations 60001 is left out of the row, while any other port, such as 60002, follows
// the host after a colon.
TEST(Row, ShowsThePortWhenItIsNotTheGamesOwn)
{
    foundtable table;
    table.host = "gamebox.local";
    table.address = "192.168.1.20";
    table.seats = 2;
    table.port = 60001;
    EXPECT_EQ(rowtext(table), "gamebox.local   2 of 4 seats taken, waiting");
    table.port = 60002;
    EXPECT_EQ(rowtext(table), "gamebox.local:60002   2 of 4 seats taken, waiting");
}

// Rules come last, after three spaces, so ": full" stays with the seats and comes before them.
TEST(Row, EndsWithTheTablesRulesWhereTheAnnouncementGivesThem)
{
    foundtable table;
    table.host = "gamebox.local";
    table.seats = 2;
    table.rules = "5 cards, no stacking, one draw";
    EXPECT_EQ(rowtext(table),
              "gamebox.local   2 of 4 seats taken, waiting   5 cards, no stacking, one draw");
    table.seats = 4;
    table.playing = true;
    table.rules = "7 cards, stacking, draw until a card fits";
    EXPECT_EQ(rowtext(table), "gamebox.local   4 of 4 seats taken, playing: full   7 cards, "
                              "stacking, draw until a card fits");
}

// Each table gets its own name, "table 0" and on, so a test can tell which table the choice holds
// after the list changes; n must not be negative.
std::vector<foundtable> tables(int n)
{
    std::vector<foundtable> made(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        made[std::size_t(i)].name = "table " + std::to_string(i);
    return made;
}

// A step of the list, and where the choice and the top row in sight stand after it.
struct Step {
    const char* what;
    // For move, by counts tables from the choice; for choose, it is a row on screen from 0; for
    // scroll, it counts rows.
    enum { move, choose, scroll } action;
    int by;
    int chosen;
    int first;
};

TEST(TableRows, TheRowsInSightFollowTheChoiceThroughManyTables)
{
    // Six rows in sight over twenty tables, so the top row can go from 0 to 14.
    tablerows rows(6);
    rows.settables(tables(20));
    ASSERT_EQ(rows.chosen(), 0);
    ASSERT_EQ(rows.first(), 0);
    // The top row only follows the choice when the choice leaves sight: a move of 6 from table 6
    // puts table 12 in the bottom row, so the top is 12 - 5 = 7. A click on row 2 with the top at
    // 14 chooses table 16. After the wheel has left table 16 out of sight, even a move of 0 brings
    // it back into the bottom row, with the top at 16 - 5 = 11.
    const Step steps[] = {
        {"down within the rows in sight", Step::move, 5, 5, 0},
        {"down past the last row in sight", Step::move, 1, 6, 1},
        {"a page down", Step::move, 6, 12, 7},
        {"far down stops at the last table", Step::move, 100, 19, 14},
        {"up within the rows in sight", Step::move, -5, 14, 14},
        {"up past the top row", Step::move, -1, 13, 13},
        {"a page up", Step::move, -6, 7, 7},
        {"far up stops at the first table", Step::move, -100, 0, 0},
        {"the wheel moves the rows alone", Step::scroll, 3, 0, 3},
        {"and stops with the last table in the bottom row", Step::scroll, 100, 0, 14},
        {"a click on a row chooses its table", Step::choose, 2, 16, 14},
        {"the wheel up stops at the first table", Step::scroll, -100, 16, 0},
        {"a move brings the choice back into sight", Step::move, 0, 16, 11},
        {"a click below the rows chooses nothing", Step::choose, 6, 16, 11},
        {"nor does one above them", Step::choose, -1, 16, 11},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.action == Step::move)
            rows.move(s.by);
        else if (s.action == Step::choose)
            rows.choose(s.by);
        else
            rows.scroll(s.by);
        EXPECT_EQ(rows.chosen(), s.chosen);
        EXPECT_EQ(rows.first(), s.first);
        // With twenty tables every row has one, so rows 0 and 5 show the top table and the five
        // after it.
        EXPECT_EQ(rows.tableat(0), s.first);
        EXPECT_EQ(rows.tableat(5), s.first + 5);
    }
}

TEST(TableRows, KeepTheChoiceWithItsTableAndEmptyRowsChooseNothing)
{
    tablerows rows(6);
    // A move in an empty list chooses nothing, and every row reads -1.
    rows.move(1);
    EXPECT_EQ(rows.current(), nullptr) << "a choice in an empty list";
    EXPECT_EQ(rows.tableat(0), -1);

    rows.settables(tables(10));
    rows.move(8);
    ASSERT_EQ(rows.current()->name, "table 8");
    // Tables before it go: the choice stays with its table, and in sight.
    std::vector<foundtable> fewer = tables(10);
    // The five tables left are "table 5" to "table 9", so table 8 is now found at index 3.
    fewer.erase(fewer.begin(), fewer.begin() + 5);
    rows.settables(fewer);
    ASSERT_NE(rows.current(), nullptr);
    EXPECT_EQ(rows.current()->name, "table 8");
    EXPECT_EQ(rows.chosen(), 3);
    EXPECT_EQ(rows.first(), 0) << "five tables fit without scrolling";
    EXPECT_EQ(rows.tableat(5), -1) << "the sixth row is empty";
    // Row 5 has no table, so the click leaves the choice at 3. The wheel cannot move either, since
    // all five tables already fit in the six rows.
    rows.choose(5);
    EXPECT_EQ(rows.chosen(), 3);
    rows.scroll(2);
    EXPECT_EQ(rows.first(), 0);

    // Its table gone, the first is chosen.
    rows.settables(tables(3));
    // "table 8" is not among the three new tables, so the choice falls to the first table, index
    // 0. An empty list then leaves no choice, read as -1.
    EXPECT_EQ(rows.chosen(), 0);
    rows.settables({});
    EXPECT_EQ(rows.current(), nullptr);
    EXPECT_EQ(rows.chosen(), -1);
}

}  // namespace
