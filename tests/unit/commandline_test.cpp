// The command lines of the three programs as people type them: a value in its option's
// argument or in the next one, flags, the last of each counting, --help and --version
// wherever they stand; an unknown option, a stray argument or a missing value refused with a
// sentence that names it and the usage line, a value the option does not take with its own
// sentence; and the player's name cut to 15 bytes but never inside a character.

#include "ai/options.h"
#include "client/commandline.h"
#include "server/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using strategy::level;

// Which of the three command lines readwith builds; its underlying value indexes the names array
// in readwith, so the order here must stay that of the names there: person, computer, server.
enum class program { person, computer, server };

// What a program made of its arguments: its options as one line of text, or how it ended.
struct readout {
    // The reader's answer: the tests look at its ends, status, out and err.
    commandline::outcome said;
    // The filled option cells rendered as one line; it is built after every read, but only the
    // Taken tests compare it, and only on lines the reader went on with.
    std::string taken;
};

// A port as the readout names it: nothing for the game's own.
std::string port(int given)
{
    // Only a port that differs from protocol::port shows, so a case that leaves the port alone
    // expects no port text; "-p60002" renders as ", port 60002" as long as that is not the game's
    // own port.
    return given != protocol::port ? ", port " + std::to_string(given) : "";
}

// Builds argv as main would get it, runs the reader of the chosen program on default option cells
// made fresh for this call, and renders what those cells hold afterwards; since the cells are
// fresh, no case can see another case's values.
readout readwith(program which, const std::vector<const char*>& given)
{
    // argv[0] is the program name, which the readers echo back: the usage line begins "Usage:
    // ruk_client" and the version line is "ruk_server " RUK_VERSION.
    const char* names[] = {"ruk_client", "ruk_client_ai", "ruk_server"};
    std::vector<const char*> argv{names[int(which)]};
    // The case's pointers point at string literals, so argv stays valid for the whole read.
    argv.insert(argv.end(), given.begin(), given.end());
    readout r;
    clientargs args;
    // The computer's level starts at random, so a line without -l renders "level random"
    // (computer_none).
    level chosen = level::random;
    // A default serveroptions gives the values that server_none expects: grace 20 s and level
    // good.
    serveroptions server;
    switch (which) {
    case program::person:
        // argc counts the program name, so {"-n", "hero"} reads with argc 3.
        r.said = personcommandline(args).read(int(argv.size()), argv.data());
        // value_or("(none)") tells a missing name from an empty one: "-n" "" renders as "name ,
        // host …". The flags are rendered in a fixed order, -j and then --marks, whatever order
        // they were given in (person_flags gives them the other way round).
        r.taken = "name " + args.name.value_or("(none)") + ", host " + args.host + port(args.port) +
                  (args.joinwindow ? ", -j" : "") + (args.marks ? ", --marks" : "");
        break;
    case program::computer:
        // The computer reader fills the same clientargs plus the level in chosen; it takes no -j
        // or --marks (computer_no_join_window refuses -j), so neither is rendered.
        r.said = computercommandline(args, chosen).read(int(argv.size()), argv.data());
        // The level follows the port, e.g. "-p1 -lgood" renders as "…, port 1, level good".
        r.taken = "name " + args.name.value_or("(none)") + ", host " + args.host + port(args.port) +
                  ", level " + strategy::levelname(chosen);
        break;
    case program::server:
        // The server reader fills only server; the clock is rendered only when it differs from a
        // default serveroptions, so "-c 0" is expected as ", clock 0 s". Dividing by
        // microsecondspersecond drops any part of a second, and "-c2" renders as "clock 2 s".
        r.said = servercommandline(server).read(int(argv.size()), argv.data());
        // In seconds: the times are kept in microseconds.
        r.taken = "grace " + std::to_string(server.grace / microsecondspersecond) + " s, level " +
                  strategy::levelname(server.level) + port(server.port) +
                  (server.clock != serveroptions{}.clock
                       ? ", clock " + std::to_string(server.clock / microsecondspersecond) + " s"
                       : "");
        break;
    }
    return r;
}

// One line a program goes on with: its test name, the program, the arguments after the program
// name, and the exact readout expected.
struct TakenCase {
    // Becomes the test name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it must be
    // unique in the suite and made only of letters, digits and underscores, as gtest requires.
    const char* what;
    program which;
    std::vector<const char*> args;
    const char* taken;
};

// gtest prints a parameter this way in its failure messages; printing only what names the case
// instead of dumping the bytes of the struct.
void PrintTo(const TakenCase& c, std::ostream* out)
{
    *out << c.what;
}

class Taken : public ::testing::TestWithParam<TakenCase> {};

// A line that is accepted must not end the program and must print nothing to either stream.
TEST_P(Taken, GoesOnWithTheValuesGiven)
{
    const TakenCase& c = GetParam();
    const readout r = readwith(c.which, c.args);
    // Streaming out and err shows what the reader said when it ended a line it should have taken.
    EXPECT_FALSE(r.said.ends) << r.said.out << r.said.err;
    // Joining the two streams checks that both are empty with a single comparison.
    EXPECT_EQ(r.said.out + r.said.err, "");
    EXPECT_EQ(r.taken, c.taken);
}

// Options whose values are given twice keep the later one: "-nfirst -n second" renders as "name
// second".
INSTANTIATE_TEST_SUITE_P(
    Cases, Taken,
    ::testing::Values(
        TakenCase{"person_none", program::person, {}, "name (none), host 127.0.0.1"},
        TakenCase{
            "person_joined", program::person, {"-nhero", "-s10.0.0.2"}, "name hero, host 10.0.0.2"},
        TakenCase{"person_values_apart",
                  program::person,
                  {"-n", "hero", "-s", "gamebox"},
                  "name hero, host gamebox"},
        TakenCase{"person_flags",
                  program::person,
                  {"--marks", "-j"},
                  "name (none), host 127.0.0.1, -j, --marks"},
        TakenCase{"person_the_last_counts",
                  program::person,
                  {"-nfirst", "-n", "second", "-sa", "-s", "b"},
                  "name second, host b"},
        TakenCase{
            "person_an_empty_name_apart", program::person, {"-n", ""}, "name , host 127.0.0.1"},
        TakenCase{
            "person_a_lone_dash_as_a_name", program::person, {"-n", "-"}, "name -, host 127.0.0.1"},
        TakenCase{"person_an_ipv6_host", program::person, {"-s", "::1"}, "name (none), host ::1"},
        TakenCase{"person_a_name_with_spaces",
                  program::person,
                  {"-n", "anna maria"},
                  "name anna maria, host 127.0.0.1"},
        TakenCase{
            "computer_none", program::computer, {}, "name (none), host 127.0.0.1, level random"},
        TakenCase{"computer_level_apart",
                  program::computer,
                  {"-l", "good", "-n", "bot2"},
                  "name bot2, host 127.0.0.1, level good"},
        TakenCase{"computer_level_joined",
                  program::computer,
                  {"-lbest", "-s", "gamebox"},
                  "name (none), host gamebox, level best"},
        TakenCase{"computer_the_last_level_counts",
                  program::computer,
                  {"-lgood", "-l", "random"},
                  "name (none), host 127.0.0.1, level random"},
        TakenCase{"server_none", program::server, {}, "grace 20 s, level good"},
        TakenCase{"server_joined", program::server, {"-t2", "-lbest"}, "grace 2 s, level best"},
        TakenCase{"server_apart",
                  program::server,
                  {"-t", "30", "-l", "random"},
                  "grace 30 s, level random"},
        TakenCase{"server_never", program::server, {"-t", "0"}, "grace 0 s, level good"},
        TakenCase{"server_a_day", program::server, {"-t86400"}, "grace 86400 s, level good"},
        TakenCase{"person_a_port_apart",
                  program::person,
                  {"-p", "60002", "-s", "gamebox"},
                  "name (none), host gamebox, port 60002"},
        TakenCase{"person_a_port_joined",
                  program::person,
                  {"-p65535"},
                  "name (none), host 127.0.0.1, port 65535"},
        TakenCase{"computer_a_port",
                  program::computer,
                  {"-p1", "-lgood"},
                  "name (none), host 127.0.0.1, port 1, level good"},
        TakenCase{"server_a_port_and_a_clock",
                  program::server,
                  {"-p", "60002", "-c2"},
                  "grace 20 s, level good, port 60002, clock 2 s"},
        TakenCase{
            "server_no_clock", program::server, {"-c", "0"}, "grace 20 s, level good, clock 0 s"},
        TakenCase{"server_the_last_counts",
                  program::server,
                  {"-t5", "-lbest", "-t", "7", "-lrandom"},
                  "grace 7 s, level random"}),
    [](const auto& info) { return std::string(info.param.what); });

// One line after which the program ends, with what it must print.
struct EndCase {
    const char* what;
    program which;
    std::vector<const char*> args;
    // 0 after --help or --version, 2 after any refusal in these cases.
    int status;
    // Only the first line is compared, because the help text goes on past the usage line.
    const char* out;  // its first line
    // Compared whole, so a refusal must match byte for byte, its last newline included.
    const char* err;  // all of it
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.what;
}

class Ends : public ::testing::TestWithParam<EndCase> {};

// Every case here must end the program with the expected status and text.
TEST_P(Ends, WithTheAnswerOrTheRefusal)
{
    const EndCase& c = GetParam();
    const readout r = readwith(c.which, c.args);
    EXPECT_TRUE(r.said.ends);
    EXPECT_EQ(r.said.status, c.status);
    // find returns npos when out has no newline, and substr(0, npos) takes the whole string, so an
    // empty out compares as "" and an out of one line compares whole.
    EXPECT_EQ(r.said.out.substr(0, r.said.out.find('\n')), c.out);
    EXPECT_EQ(r.said.err, c.err);
}

// --help and --version end the line wherever they stand, even after an unknown option or in the
// place of -n's value. A value beginning with '-' counts as missing ("-s -j", "-c -1"), but a lone
// "-" is taken as a name, and "-t-1" joined reaches the grace time check. Refusals of a value the
// option does not take carry no usage line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ends,
    ::testing::Values(
        EndCase{"person_help",
                program::person,
                {"--help"},
                0,
                "Usage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-j] [--marks]",
                ""},
        EndCase{"person_version_after_others",
                program::person,
                {"-n", "x", "--version"},
                0,
                "ruk_client " RUK_VERSION,
                ""},
        EndCase{"person_help_after_a_refusal",
                program::person,
                {"--foo", "--help"},
                0,
                "Usage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-j] [--marks]",
                ""},
        EndCase{"person_help_is_no_name",
                program::person,
                {"-n", "--help"},
                0,
                "Usage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-j] [--marks]",
                ""},
        EndCase{"person_unknown_long",
                program::person,
                {"--foo"},
                2,
                "",
                "There is no option \"--foo\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] "
                "[-P PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_unknown_short",
                program::person,
                {"-nhero", "-x"},
                2,
                "",
                "There is no option \"-x\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P "
                "PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_a_stray_argument",
                program::person,
                {"gamebox"},
                2,
                "",
                "There is no option \"gamebox\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] "
                "[-P PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_a_flag_with_more",
                program::person,
                {"-jx"},
                2,
                "",
                "There is no option \"-jx\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P "
                "PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_a_lone_dash",
                program::person,
                {"-"},
                2,
                "",
                "There is no option \"-\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P "
                "PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_no_name_at_the_end",
                program::person,
                {"-n"},
                2,
                "",
                "The option -n needs a value.\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P "
                "PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_an_option_for_a_host",
                program::person,
                {"-s", "-j"},
                2,
                "",
                "The option -s needs a value.\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P "
                "PASSWORD] [-j] [--marks]\n"},
        EndCase{"person_no_level",
                program::person,
                {"-lgood"},
                2,
                "",
                "There is no option \"-lgood\".\nUsage: ruk_client [-n NAME] [-s HOST] [-p PORT] "
                "[-P PASSWORD] [-j] [--marks]\n"},
        EndCase{"computer_help",
                program::computer,
                {"-l", "good", "--help"},
                0,
                "Usage: ruk_client_ai [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-l LEVEL]",
                ""},
        EndCase{"computer_no_join_window",
                program::computer,
                {"-j"},
                2,
                "",
                "There is no option \"-j\".\nUsage: ruk_client_ai [-n NAME] [-s HOST] [-p PORT] "
                "[-P PASSWORD] [-l LEVEL]\n"},
        EndCase{"computer_no_level_at_the_end",
                program::computer,
                {"-l"},
                2,
                "",
                "The option -l needs a value.\nUsage: ruk_client_ai [-n NAME] [-s HOST] [-p PORT] "
                "[-P PASSWORD] [-l LEVEL]\n"},
        EndCase{"computer_an_unknown_level",
                program::computer,
                {"-l", "worst"},
                2,
                "",
                "There is no level \"worst\": the levels are random, good or best.\n"},
        EndCase{"computer_a_level_in_capitals",
                program::computer,
                {"-lBest"},
                2,
                "",
                "There is no level \"Best\": the levels are random, good or best.\n"},
        EndCase{"computer_an_unknown_level_after_a_good_one",
                program::computer,
                {"-nbot", "-lgood", "-lworst"},
                2,
                "",
                "There is no level \"worst\": the levels are random, good or best.\n"},
        EndCase{"server_version", program::server, {"--version"}, 0, "ruk_server " RUK_VERSION, ""},
        EndCase{"server_unknown",
                program::server,
                {"--foo"},
                2,
                "",
                "There is no option \"--foo\".\nUsage: ruk_server [-t SECONDS] [-l LEVEL] [-p "
                "PORT] [-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]\n"},
        EndCase{"server_a_stray_argument",
                program::server,
                {"x"},
                2,
                "",
                "There is no option \"x\".\nUsage: ruk_server [-t SECONDS] [-l LEVEL] [-p PORT] "
                "[-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]\n"},
        EndCase{"server_no_grace_at_the_end",
                program::server,
                {"-t"},
                2,
                "",
                "The option -t needs a value.\nUsage: ruk_server [-t SECONDS] [-l LEVEL] [-p PORT] "
                "[-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]\n"},
        EndCase{"server_no_grace_before_an_option",
                program::server,
                {"-t", "-lgood"},
                2,
                "",
                "The option -t needs a value.\nUsage: ruk_server [-t SECONDS] [-l LEVEL] [-p PORT] "
                "[-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]\n"},
        EndCase{"server_an_unknown_rule",
                program::server,
                {"-rno-stack,two-draw"},
                2,
                "",
                "The table rule \"two-draw\" is not one of hand=N (5 to 10 cards), no-stack and "
                "one-draw.\n"},
        EndCase{
            "server_an_empty_rule",
            program::server,
            {"-r", "one-draw,"},
            2,
            "",
            "The table rule \"\" is not one of hand=N (5 to 10 cards), no-stack and one-draw.\n"},
        EndCase{"server_a_hand_too_big",
                program::server,
                {"-rhand=11"},
                2,
                "",
                "The hand size \"11\" is not a number of cards from 5 to 10.\n"},
        EndCase{"server_a_hand_of_no_number",
                program::server,
                {"-r", "hand=five"},
                2,
                "",
                "The hand size \"five\" is not a number of cards from 5 to 10.\n"},
        EndCase{"server_no_match_points",
                program::server,
                {"-m0"},
                2,
                "",
                "The match points \"0\" are not a number from 1 to 10000.\n"},
        EndCase{"server_no_number",
                program::server,
                {"-tsoon"},
                2,
                "",
                "The grace time \"soon\" is not a number of seconds from 0 to 86400.\n"},
        EndCase{"server_a_negative_number",
                program::server,
                {"-t-1"},
                2,
                "",
                "The grace time \"-1\" is not a number of seconds from 0 to 86400.\n"},
        EndCase{"server_more_than_a_day",
                program::server,
                {"-t", "86401"},
                2,
                "",
                "The grace time \"86401\" is not a number of seconds from 0 to 86400.\n"},
        EndCase{"server_an_empty_grace",
                program::server,
                {"-t", ""},
                2,
                "",
                "The grace time \"\" is not a number of seconds from 0 to 86400.\n"},
        EndCase{"server_port_zero",
                program::server,
                {"-p0"},
                2,
                "",
                "The port \"0\" is not a number from 1 to 65535.\n"},
        EndCase{"person_a_port_too_high",
                program::person,
                {"-p", "65536"},
                2,
                "",
                "The port \"65536\" is not a number from 1 to 65535.\n"},
        EndCase{"computer_a_port_by_name",
                program::computer,
                {"-pgame"},
                2,
                "",
                "The port \"game\" is not a number from 1 to 65535.\n"},
        EndCase{"server_a_clock_of_no_number",
                program::server,
                {"-c", "-1"},
                2,
                "",
                "The option -c needs a value.\nUsage: ruk_server [-t SECONDS] [-l LEVEL] [-p PORT] "
                "[-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]\n"},
        EndCase{"server_a_clock_longer_than_a_day",
                program::server,
                {"-c86401"},
                2,
                "",
                "The turn clock \"86401\" is not a number of seconds from 0 to 86400.\n"},
        EndCase{"server_an_unknown_level",
                program::server,
                {"-l", "hard"},
                2,
                "",
                "There is no level \"hard\": the levels are random, good or best.\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// A refusal leaves the program's cells as they were: nothing of a refused line counts.
TEST(CommandLine, ARefusedLineSetsNothing)
{
    clientargs args;
    // Every argument before --foo is valid; only --foo makes the line a refusal.
    const char* argv[] = {"ruk_client", "-nhero", "-j", "--marks", "-s", "gamebox", "--foo"};
    // argc 7 counts all seven entries, the program name included.
    EXPECT_TRUE(personcommandline(args).read(7, argv).ends);
    // Each of these cells was set by an earlier argument, and none of them keeps its value.
    EXPECT_FALSE(args.name);
    EXPECT_EQ(args.host, "127.0.0.1");
    EXPECT_FALSE(args.joinwindow);
    EXPECT_FALSE(args.marks);
}

// One name to be cut: its test name, the name as given, and the name expected in the buffer.
struct CutCase {
    const char* what;
    const char* given;
    const char* name;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.what;
}

class NameCut : public ::testing::TestWithParam<CutCase> {};

// cutname must leave whole characters only, and at most 15 bytes of them.
TEST_P(NameCut, KeepsAtMost15BytesOfWholeCharacters)
{
    // Filled in advance with "raver" so that each case shows cutname overwrites what was there;
    // the empty case must leave "".
    char myname[protocol::namesize] = "raver";
    cutname(myname, GetParam().given);
    // STREQ reads up to the terminator, so cutname must end the cut name with one.
    EXPECT_STREQ(myname, GetParam().name);
}

// Seventeen letters keep their first fifteen; the two-byte case keeps seven characters, fourteen
// bytes; and bytes that start no character are cut as plain bytes, so the last case keeps fifteen
// bytes: the fourteen letters and one byte more.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCut,
    ::testing::Values(
        CutCase{"empty", "", ""}, CutCase{"short", "bot2", "bot2"},
        CutCase{"of_17_cut_to_15", "abcdefghijklmnopq", "abcdefghijklmno"},
        // Eight two-byte characters: the eighth would be split at byte 15 and is left out.
        CutCase{"utf8_cut_before_a_split_character",
                "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        // A four-byte character from byte 13 on: the name keeps the twelve before it.
        CutCase{"four_byte_character_left_out", "abcdefghijkl\xf0\x9f\x82\xa1x", "abcdefghijkl"},
        CutCase{"bytes_that_are_no_character_cut_at_15", "abcdefghijklmn\x80\x80\x80\x80",
                "abcdefghijklmn\x80"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
