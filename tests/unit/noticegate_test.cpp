// One seat's notices go out a few a second: a burst at once, then one a quarter of a second;
// the rest is merged into the seat's latest notice, which goes out once the limit allows.

#include "server/noticegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

noticegate::block notice(const char* text)
{
    noticegate::block b = {};
    std::snprintf(b.data(), b.size(), "@%s", text);
    return b;
}

TEST(NoticeGate, LetsABurstThroughThenOneAQuarterSecondAndKeepsOnlyTheLatest)
{
    noticegate gate;
    const bigtime_t start = 5'000'000;
    for (int k = 0; k < noticegate::burst; k++)
        EXPECT_TRUE(gate.offer(notice("lost").data(), true, start)) << k;
    // A flood within the same instant: all of it waits, the latest in place of the others.
    EXPECT_FALSE(gate.offer(notice("back").data(), false, start));
    EXPECT_FALSE(gate.offer(notice("lost").data(), true, start + 1000));
    EXPECT_FALSE(gate.offer(notice("back").data(), false, start + 2000));
    noticegate::block out;
    bool toself = true;
    EXPECT_FALSE(gate.due(start + noticegate::every - 1, out, toself)) << "before its time";
    ASSERT_TRUE(gate.due(start + noticegate::every, out, toself));
    EXPECT_STREQ(out.data(), "@back");
    EXPECT_FALSE(toself);
    EXPECT_FALSE(gate.due(start + 10 * noticegate::every, out, toself)) << "told once";

    // While one waits, a new one never passes it: the order of the seat's news stays.
    const bigtime_t later = start + noticegate::every + 1;
    EXPECT_FALSE(gate.offer(notice("computer").data(), true, later));
    ASSERT_TRUE(gate.due(later + noticegate::every, out, toself));
    EXPECT_STREQ(out.data(), "@computer");
}

TEST(NoticeGate, ACalmSeatNeverWaits)
{
    noticegate gate;
    for (int k = 0; k < 100; k++)
        EXPECT_TRUE(gate.offer(notice("again").data(), true, bigtime_t(k) * noticegate::every))
            << k;
}

TEST(NoticeGate, AFloodGetsAFewASecondThroughAtMost)
{
    noticegate gate;
    int out = 0;
    noticegate::block b;
    bool toself;
    // Ten seconds of a notice every 10 ms, with the pending ones taken every pass.
    for (bigtime_t now = 0; now < 10'000'000; now += 10'000) {
        out += gate.offer(notice("lost").data(), true, now) ? 1 : 0;
        out += gate.due(now, b, toself) ? 1 : 0;
    }
    EXPECT_LE(out, noticegate::burst + 10 * 4);
    EXPECT_GE(out, 10 * 4 - 1) << "the latest still goes out a few a second";
}

}  // namespace
