// Every seat's name is its own: a join under a name already taken gets a number, cut so that
// it fits.

#include "server/names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* what;
    std::vector<std::string> taken;
    std::string joining;
    std::string seated;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

class UniqueName : public testing::TestWithParam<NameCase> {};

TEST_P(UniqueName, IsTheNameOrItWithTheLowestFreeNumber)
{
    char taken[protocol::maxplayers][protocol::namesize] = {};
    for (std::size_t k = 0; k < GetParam().taken.size(); k++)
        std::strncpy(taken[k], GetParam().taken[k].c_str(), protocol::namesize - 1);
    char name[protocol::namesize] = {};
    std::strncpy(name, GetParam().joining.c_str(), protocol::namesize - 1);
    uniquename(name, taken, int(GetParam().taken.size()));
    EXPECT_EQ(std::string(name), GetParam().seated);
    EXPECT_LE(std::strlen(name), std::size_t(protocol::namesize - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueName,
    testing::Values(
        NameCase{"a_free_name", {"anna", "raver"}, "dora", "dora"},
        NameCase{"the_second", {"raver"}, "raver", "raver (2)"},
        NameCase{"the_third", {"raver", "anna", "raver (2)"}, "raver", "raver (3)"},
        NameCase{"the_lowest_free_number", {"raver", "raver (3)"}, "raver", "raver (2)"},
        NameCase{"the_fourth", {"raver", "raver (2)", "raver (3)"}, "raver", "raver (4)"},
        NameCase{
            "a_name_of_fifteen_bytes", {"abcdefghijklmno"}, "abcdefghijklmno", "abcdefghijk (2)"},
        // "aé" repeated: the cut at 11 bytes would fall inside an "é" (2 bytes).
        NameCase{"a_cut_at_a_character_boundary",
                 {"a\xC3\xA9"
                  "a\xC3\xA9"
                  "a\xC3\xA9"
                  "a\xC3\xA9"
                  "a\xC3\xA9"},
                 "a\xC3\xA9"
                 "a\xC3\xA9"
                 "a\xC3\xA9"
                 "a\xC3\xA9"
                 "a\xC3\xA9",
                 "a\xC3\xA9"
                 "a\xC3\xA9"
                 "a\xC3\xA9"
                 "a (2)"},
        NameCase{"a_number_only_as_a_whole_name", {"raver (2)"}, "raver", "raver"},
        NameCase{"case_matters", {"Raver"}, "raver", "raver"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
