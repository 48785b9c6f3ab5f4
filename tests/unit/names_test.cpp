// Every seat's name is its own: a join under a name already taken gets a number, cut so that
// it fits; and the name a seat keeps of what a raw client sends.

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

// A name as a raw client sends it, in the 16 bytes of its field, to the name its seat keeps.
struct TidyCase {
    const char* what;
    std::string field;  // up to 16 bytes, with no zero when it fills them
    std::string kept;
};

void PrintTo(const TidyCase& c, std::ostream* out)
{
    *out << c.what;
}

class KeptName : public testing::TestWithParam<TidyCase> {};

TEST_P(KeptName, IsCutAtACharacterMarkedAndWithoutBlanksAtItsEnd)
{
    char block[protocol::blocksize] = {'J'};
    std::memcpy(block + 1, GetParam().field.data(), GetParam().field.size());
    char name[protocol::namesize];
    ASSERT_TRUE(protocol::readjoin(block, name));
    tidyname(name);
    EXPECT_EQ(std::string(name), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptName,
    testing::Values(
        TidyCase{"plain", "bob", "bob"}, TidyCase{"blanks_at_the_end", "bob  ", "bob"},
        TidyCase{"blanks_inside_stay", " b o b", " b o b"}, TidyCase{"only_blanks", "   ", ""},
        // 14 bytes and a two-byte character: its first byte would be the 15th.
        TidyCase{"sixteen_bytes_cut_before_a_character", "abcdefghijklmn\xc3\xa9",
                 "abcdefghijklmn"},
        TidyCase{"sixteen_bytes_cut_at_fifteen", "abcdefghijklmnop", "abcdefghijklmno"},
        TidyCase{"cut_before_a_three_byte_character", "abcdefghijklm\xe5\x90\x8d", "abcdefghijklm"},
        TidyCase{"right_to_left_override",
                 "ab\xe2\x80\xae"
                 "cd",
                 "ab?cd"},
        TidyCase{"every_bidirectional_control",
                 "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x81\xa6", "?????"},
        TidyCase{"isolates", "\xe2\x81\xa7x\xe2\x81\xa8y\xe2\x81\xa9", "?x?y?"},
        // U+2027 (a hyphenation point), U+202F (a narrow space) and U+2065 (no character yet).
        TidyCase{"neighbours_of_the_controls_stay", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5",
                 "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5"},
        TidyCase{"control_bytes", "a\tb\x7f", "a?b?"},
        TidyCase{"bytes_that_are_no_utf8", "\xff\xfe\xc0\xaf", "????"},
        TidyCase{"fifteen_bytes_ending_in_a_lone_lead", "abcdefghijklmn\xe2", "abcdefghijklmn?"},
        TidyCase{"a_surrogate_and_an_overlong_slash", "\xed\xa0\x80\xe0\x80\xaf", "??????"},
        TidyCase{"line_and_paragraph_separators",
                 "a\xe2\x80\xa8"
                 "b\xe2\x80\xa9"
                 "c\xc2\x85",
                 "a?b?c?"},
        TidyCase{"bidirectional_marks", "\xe2\x80\x8eL\xe2\x80\x8fR\xd8\x9c", "?L?R?"},
        TidyCase{"other_format_characters", "\xe2\x80\x8b\xef\xbb\xbf\xc2\xad\xf3\xa0\x80\x81",
                 "????"},
        TidyCase{"what_emoji_need_stays", "\xe2\x80\x8d\xe2\x80\x8c\xef\xb8\x8f\xf3\xa0\x81\xa7",
                 "\xe2\x80\x8d\xe2\x80\x8c\xef\xb8\x8f\xf3\xa0\x81\xa7"},
        TidyCase{"brackets_made_round", "q] 3, [r", "q) 3, (r"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
