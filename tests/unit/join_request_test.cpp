// The join request with what our clients add behind the name: a seat key and a password, each
// counted only behind its mark, and read within the block whatever it holds.

#include "game/protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

const protocol::seatkey somekey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xFF};

TEST(JoinRequest, CarriesTheKeyAndThePasswordBehindTheNameAtTheirPlaces)
{
    char block[protocol::blocksize];
    protocol::writejoin(block, "ann", {somekey, "open sesame"});
    EXPECT_EQ(block[0], 'J');
    EXPECT_STREQ(block + 1, "ann");
    EXPECT_EQ(std::memcmp(block + 17, "\x7Fruk-key", 8), 0);
    EXPECT_EQ(std::memcmp(block + 25, somekey.data(), 16), 0);
    EXPECT_EQ(std::memcmp(block + 41, "\x7Fruk-pwd", 8), 0);
    EXPECT_STREQ(block + 49, "open sesame");
    for (std::size_t k = 49 + 11; k < protocol::blocksize; k++)
        ASSERT_EQ(block[k], 0) << k;

    char name[protocol::namesize];
    protocol::joinextras extras;
    ASSERT_TRUE(protocol::readjoin(block, name, extras));
    EXPECT_STREQ(name, "ann");
    EXPECT_EQ(extras, (protocol::joinextras{somekey, "open sesame"}));
}

TEST(JoinRequest, APlainOneIsWhatItWasAndCarriesNothing)
{
    char plain[protocol::blocksize];
    protocol::writejoin(plain, "bob");
    char expected[protocol::blocksize] = {'J', 'b', 'o', 'b'};
    EXPECT_EQ(std::memcmp(plain, expected, sizeof plain), 0);
    char name[protocol::namesize];
    protocol::joinextras extras{somekey, "stale"};
    ASSERT_TRUE(protocol::readjoin(plain, name, extras));
    EXPECT_EQ(extras, protocol::joinextras{}) << "what was given before is replaced";

    // A client that fills only the name may leave anything behind it: without the marks,
    // nothing there counts.
    std::mt19937 random(7);
    for (int round = 0; round < 1000; round++) {
        char block[protocol::blocksize];
        for (char& c : block)
            c = char(random());
        block[0] = 'J';
        block[4] = 0;
        ASSERT_TRUE(protocol::readjoin(block, name, extras));
        ASSERT_EQ(extras, protocol::joinextras{}) << round;
    }
}

TEST(JoinRequest, AWrittenPasswordIsCutTo63BytesAndAnEmptyOneIsNone)
{
    char block[protocol::blocksize];
    const std::string longer(80, 'p');
    protocol::writejoin(block, "cid", {std::nullopt, longer});
    char name[protocol::namesize];
    protocol::joinextras extras;
    ASSERT_TRUE(protocol::readjoin(block, name, extras));
    EXPECT_FALSE(extras.key);
    EXPECT_EQ(extras.password, std::string(63, 'p'));

    protocol::writejoin(block, "cid", {std::nullopt, ""});
    ASSERT_TRUE(protocol::readjoin(block, name, extras));
    EXPECT_FALSE(extras.password) << "an empty password is none";
}

// Refused, not trimmed: a password field with no zero in its 64 bytes, and a key mark with
// nothing behind it, which would be a key that every such join shares.
TEST(JoinRequest, APasswordOverItsFieldOrAKeyMarkWithoutAKeyIsNoJoin)
{
    char block[protocol::blocksize];
    char name[protocol::namesize];
    protocol::joinextras extras;
    protocol::writejoin(block, "cid", {std::nullopt, std::string(63, 'q')});
    ASSERT_TRUE(protocol::readjoin(block, name, extras));
    EXPECT_EQ(extras.password, std::string(63, 'q')) << "the longest password";
    block[49 + 63] = 'q';
    EXPECT_FALSE(protocol::readjoin(block, name, extras));
    EXPECT_FALSE(protocol::readjoin(block, name));

    protocol::writejoin(block, "dan", {protocol::seatkey{}, std::nullopt});
    EXPECT_EQ(std::memcmp(block + 17, "\x7Fruk-key", 8), 0);
    EXPECT_FALSE(protocol::readjoin(block, name, extras));
    EXPECT_FALSE(protocol::readjoin(block, name));
    block[40] = 1;  // one byte of a key is a key
    ASSERT_TRUE(protocol::readjoin(block, name, extras));
    EXPECT_TRUE(extras.key);
}

TEST(JoinRequest, OtherKindsAreNoJoinAndLeaveWhatWasGiven)
{
    char block[protocol::blocksize];
    protocol::writetext(block, "hello");
    char name[protocol::namesize] = "kept";
    protocol::joinextras extras{somekey, std::nullopt};
    EXPECT_FALSE(protocol::readjoin(block, name, extras));
    EXPECT_STREQ(name, "kept");
    EXPECT_EQ(extras.key, somekey);
}

}  // namespace
