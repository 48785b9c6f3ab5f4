// The seconds left of the person's turn: told only in the last 15 seconds of the turn, once a
// second, from the table state that gave the turn; a draw keeps the turn's time, a turn that
// passes on ends it, and without a turn clock nothing is told.

#include "client/turncountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr bigtime_t second = 1000000;

// What is told at each of the times, in seconds after the turn began.
std::vector<std::string> told(turncountdown& countdown, const std::vector<double>& times)
{
    std::vector<std::string> lines;
    for (double t : times)
        lines.push_back(countdown.tick(bigtime_t(t * double(second))));
    return lines;
}

TEST(TurnCountdown, TellsTheLastFifteenSecondsOnceEach)
{
    turncountdown countdown;
    countdown.setlimit(20);
    countdown.table(true, 0);
    EXPECT_EQ(
        told(countdown, {0, 4.9, 5.0, 5.1, 5.5, 6.0, 6.2, 19.5, 20, 25}),
        (std::vector<std::string>{"", "", "your turn: 15 s left", "", "", "your turn: 14 s left",
                                  "", "your turn: 1 s left", "your turn: 0 s left", ""}));
}

TEST(TurnCountdown, ADrawKeepsTheTurnsTimeAndAnotherTurnStartsAfresh)
{
    turncountdown countdown;
    countdown.setlimit(16);
    countdown.table(true, 0);
    countdown.table(true, 3 * second);  // after a draw: the same turn
    EXPECT_EQ(countdown.tick(3 * second), "your turn: 13 s left");
    countdown.table(false, 4 * second);  // played: the turn goes on
    EXPECT_EQ(countdown.tick(5 * second), "");
    countdown.table(true, 10 * second);  // the next turn
    EXPECT_EQ(countdown.tick(10 * second), "");
    EXPECT_EQ(countdown.tick(11 * second), "your turn: 15 s left");
}

TEST(TurnCountdown, WithoutAClockNothingIsTold)
{
    turncountdown countdown;
    countdown.table(true, 0);
    EXPECT_EQ(countdown.tick(100 * second), "");
}

}  // namespace
