// The clients' command line: "-n" cut to 15 bytes but never inside a character, "-s" whole,
// everything else ignored.

#include "client/commandline.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* what;
    std::vector<const char*> args;
    const char* defaultname;
    const char* name;
    const char* host;
};

void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.what;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesNameAndHost)
{
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"ruk_client"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    char myname[protocol::namesize] = {};
    std::string host = "127.0.0.1";
    std::string(c.defaultname).copy(myname, protocol::namesize - 1);

    readargs(int(argv.size()), argv.data(), myname, host);

    EXPECT_STREQ(myname, c.name);
    EXPECT_EQ(host, c.host);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"none", {}, "", "", "127.0.0.1"},
        CommandLineCase{"none_computer", {}, "raver", "raver", "127.0.0.1"},
        CommandLineCase{"name_and_host", {"-nhero", "-s10.0.0.2"}, "", "hero", "10.0.0.2"},
        CommandLineCase{"bare_n_empties_name", {"-n"}, "raver", "", "127.0.0.1"},
        CommandLineCase{"computer_name", {"-nbot2"}, "raver", "bot2", "127.0.0.1"},
        CommandLineCase{
            "name_of_17_cut_to_15", {"-nabcdefghijklmnopq"}, "", "abcdefghijklmno", "127.0.0.1"},
        CommandLineCase{
            "long_host_whole", {"-sverylonghost.example.org"}, "", "", "verylonghost.example.org"},
        CommandLineCase{"ipv6_host", {"-s::1"}, "", "", "::1"},
        CommandLineCase{
            "later_overrides", {"-nfirst", "-nsecond", "-sa", "-sb"}, "", "second", "b"},
        CommandLineCase{"ignored_arguments",
                        {"-", "-x", "-xname", "name", "n", "--n"},
                        "raver",
                        "raver",
                        "127.0.0.1"},
        // Eight two-byte characters: the eighth would be split at byte 15 and is left out.
        CommandLineCase{"utf8_name_cut_before_a_split_character",
                        {"-n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
                        "",
                        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                        "127.0.0.1"},
        // A four-byte character from byte 13 on: the name keeps the twelve before it.
        CommandLineCase{"four_byte_character_left_out",
                        {"-nabcdefghijkl\xf0\x9f\x82\xa1x"},
                        "",
                        "abcdefghijkl",
                        "127.0.0.1"},
        CommandLineCase{"bytes_that_are_no_character_cut_at_15",
                        {"-nabcdefghijklmn\x80\x80\x80\x80"},
                        "",
                        "abcdefghijklmn\x80",
                        "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
