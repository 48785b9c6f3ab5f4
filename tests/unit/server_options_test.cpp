// The server's command line: the grace time before the computer sits in for a lost seat, and
// the level it plays at; a value the option does not take is refused with a sentence.

#include "server/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// One row of the table: the arguments after the program name, whether readserveroptions takes
// them, and on taking, the grace and level it must set, or on refusal, the exact sentence it must
// give.
struct OptionCase {
    const char* what;
    std::vector<const char*> args;
    bool taken;
    // Per the rows, -t2 gives 200 and the default is 2000, so each second typed counts as 100
    // passes.
    int32 grace;  // passes
    strategy::level level;
    const char* why;
};

// Lets GoogleTest name a failing row by its what text rather than dumping the struct's bytes.
void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.what;
}

class ServerOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(ServerOptions, AreReadOrRefused)
{
    const OptionCase& c = GetParam();
    // The program's own name goes first, as on a real command line, before the row's arguments.
    std::vector<const char*> argv{"ruk_server"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    serveroptions options;
    std::string why;
    // ASSERT stops the test if taking or refusing differs, so the fields below are only compared
    // on the right branch.
    ASSERT_EQ(readserveroptions(int(argv.size()), argv.data(), options, why), c.taken);
    if (c.taken) {
        EXPECT_EQ(options.grace, c.grace);
        EXPECT_EQ(options.level, c.level);
    } else {
        // On refusal only the sentence is checked; the grace and level in refused rows are never
        // read.
        EXPECT_EQ(why, c.why);
    }
}

using strategy::level;

// The name generator turns each what into a test name, so these must be distinct identifiers;
// the_last_counts shows a later -t or -l overriding an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerOptions,
    testing::Values(
        OptionCase{"none", {}, true, 2000, level::good, ""},
        OptionCase{"a_short_grace", {"-t2"}, true, 200, level::good, ""},
        OptionCase{"never", {"-t0"}, true, 0, level::good, ""},
        OptionCase{
            "the_last_counts", {"-t5", "-lbest", "-t7", "-lrandom"}, true, 700, level::random, ""},
        OptionCase{"other_arguments_ignored", {"x", "-q"}, true, 2000, level::good, ""},
        OptionCase{"no_number",
                   {"-tsoon"},
                   false,
                   0,
                   level::good,
                   "The grace time \"soon\" is not a number of seconds from 0 to 86400."},
        OptionCase{"a_negative_number",
                   {"-t-1"},
                   false,
                   0,
                   level::good,
                   "The grace time \"-1\" is not a number of seconds from 0 to 86400."},
        OptionCase{"an_empty_grace",
                   {"-t"},
                   false,
                   0,
                   level::good,
                   "The grace time \"\" is not a number of seconds from 0 to 86400."},
        OptionCase{"an_unknown_level",
                   {"-lhard"},
                   false,
                   0,
                   level::good,
                   "There is no level \"hard\": the levels are random, good or best."}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
