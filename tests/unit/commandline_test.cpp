// The clients' command line: "-n" and "-s", each cut to 15 characters, everything else
// ignored.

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
    char host[hostsize] = "127.0.0.1";
    std::string(c.defaultname).copy(myname, protocol::namesize - 1);

    readargs(int(argv.size()), argv.data(), myname, host);

    EXPECT_STREQ(myname, c.name);
    EXPECT_STREQ(host, c.host);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"none", {}, "", "", "127.0.0.1"},
        CommandLineCase{"none_computer", {}, "raver", "raver", "127.0.0.1"},
        CommandLineCase{"name_and_host", {"-nhero", "-s10.0.0.2"}, "", "hero", "10.0.0.2"},
        CommandLineCase{"bare_n_empties_name", {"-n"}, "raver", "", "127.0.0.1"},
        CommandLineCase{"computer_name", {"-nbot2"}, "raver", "bot2", "127.0.0.1"},
        CommandLineCase{"name_of_17_cut_to_15", {"-nabcdefghijklmnopq"}, "", "abcdefghijklmno",
                        "127.0.0.1"},
        CommandLineCase{"host_cut_to_15", {"-sverylonghost.example.org"}, "", "",
                        "verylonghost.ex"},
        CommandLineCase{"later_overrides", {"-nfirst", "-nsecond", "-sa", "-sb"}, "", "second",
                        "b"},
        CommandLineCase{"ignored_arguments", {"-", "-x", "-xname", "name", "n", "--n"}, "raver",
                        "raver", "127.0.0.1"},
        CommandLineCase{"utf8_name_cut_by_bytes", {"-n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
                        "", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3", "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
