#pragma once
// The dealer's unit tests without a network: an outlet that keeps the lines the dealer logs and
// sends nothing, the four players those tests seat, and the time between their passes.

#include "server/dealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruktest {

// The time that passes between two of the dealer's passes in these tests: the 10 ms of the
// server's loop. The tests give the dealer its time; nothing waits for it.
constexpr bigtime_t passtime = 10'000;

struct loggedlines : outlet {
    // The text lines sent to one player alone, as "<player>:<text>".
    void send(int player, const char* block) override
    {
        char text[protocol::blocksize];
        if (player >= 0 &&
            protocol::readtext(protocol::constblock(block, protocol::blocksize), text))
            told.push_back(std::to_string(player) + ":" + text);
    }
    void relay(const char*) override {}
    // A notice goes to the log as it goes out, at once here.
    void notify(int, const char* block, bool) override
    {
        char text[protocol::blocksize];
        if (protocol::readtext(protocol::constblock(block, protocol::blocksize), text))
            log(text);
    }
    void log(const char* text) override { logged.emplace_back(text); }
    std::vector<std::string> logged;
    std::vector<std::string> told;
};

// Seats ann, bob, cid and dan, in that order, each joining without a connection.
inline void seatfour(dealer& table)
{
    for (const char* name : {"ann", "bob", "cid", "dan"}) {
        char block[protocol::blocksize];
        protocol::writejoin(block, name);
        ASSERT_TRUE(table.join(block, nullptr)) << name;
    }
}

}  // namespace ruktest
