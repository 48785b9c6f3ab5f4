#pragma once
// The dealer's unit tests without a network: an outlet that keeps the lines the dealer logs and
// sends nothing, and the four players those tests seat.

#include "server/dealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruktest {

struct loggedlines : outlet {
    void send(int, const char*) override {}
    void relay(const char*) override {}
    void notify(int, const char*, bool) override {}
    void log(const char* text) override { logged.emplace_back(text); }
    std::vector<std::string> logged;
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
