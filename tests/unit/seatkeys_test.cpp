// The seat keys of one person's clients: one per host, port and name, kept in
// $XDG_STATE_HOME/ruk/seats readable by its owner alone, the same on the next run, and another
// for a second program that joins under the same name while the first still runs.

#include "client/seatkeys.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SeatKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("ruk_seatkeys_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        const char* before = std::getenv("XDG_STATE_HOME");
        if (before != nullptr)
            saved = before;
        setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (saved)
            setenv("XDG_STATE_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::optional<std::string> saved;
};

TEST_F(SeatKeys, AreKeptPerHostPortAndNameAndOnlyForTheirOwner)
{
    std::optional<protocol::seatkey> first, again, otherport, othername, otherhost;
    {
        seatkeys keys;
        first = keys.keyfor("gamebox", 60001, "ann");
    }
    ASSERT_TRUE(first);
    EXPECT_NE(*first, protocol::seatkey{}) << "16 bytes of zeros are no random key";
    const std::filesystem::path file = folder / "ruk" / "seats";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    {
        seatkeys keys;
        again = keys.keyfor("gamebox", 60001, "ann");
    }
    EXPECT_EQ(again, first) << "the next run joins with the same key";
    seatkeys a, b, c;
    otherport = a.keyfor("gamebox", 60002, "ann");
    othername = b.keyfor("gamebox", 60001, "ann ");
    otherhost = c.keyfor("127.0.0.1", 60001, "ann");
    for (const auto& other : {otherport, othername, otherhost}) {
        ASSERT_TRUE(other);
        EXPECT_NE(*other, *first);
    }
}

TEST_F(SeatKeys, ASecondProgramUnderTheSameNameGetsAKeyOfItsOwn)
{
    std::optional<protocol::seatkey> one, two, three;
    {
        seatkeys first, second;
        one = first.keyfor("gamebox", 60001, "raver");
        two = second.keyfor("gamebox", 60001, "raver");
        ASSERT_TRUE(one && two);
        EXPECT_NE(*one, *two);
    }
    // Once both have ended, the next two take the same two keys again.
    seatkeys first, second;
    three = first.keyfor("gamebox", 60001, "raver");
    EXPECT_EQ(three, one);
    EXPECT_EQ(second.keyfor("gamebox", 60001, "raver"), two);
}

TEST_F(SeatKeys, AFileThatCannotBeWrittenCostsOnlyTheKeeping)
{
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder / "ruk" / "seats");  // a folder where the file goes
    seatkeys keys;
    testing::internal::CaptureStderr();
    const auto key = keys.keyfor("gamebox", 60001, "ann");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(key) << "a key for this run all the same";
    EXPECT_NE(said.find("going on without it"), std::string::npos) << said;
}

}  // namespace
