// Text as the windows take it and show it: bytes that are not UTF-8, and the one-line field
// with its byte limit, its caret and the clipboard.

#include "interface/Bitmap.h"
#include "interface/InterfaceDefs.h"
#include "interface/TextControl.h"
#include "interface/graphemes.h"
#include "interface/utf8.h"
#include "logboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ruktest::picture;

TEST(Utf8, ReplacesWhatIsNotACharacterAndCutsOnlyBetweenCharacters)
{
    struct validcase {
        std::string in;
        std::string out;
    };
    // The UTF-8 bytes of U+FFFD. In the cases below each byte of a rejected sequence gets one of
    // its own, so the two-byte overlong form gives two and the four-byte value beyond U+10FFFF
    // gives four.
    const std::string bad = "\xEF\xBF\xBD";
    for (const validcase& c : {
             validcase{"plain", "plain"},
             validcase{"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
             validcase{"cut \xC3", "cut " + bad},
             validcase{"\xE2\x82", bad + bad},
             validcase{"\xFF\xFE", bad + bad},
             validcase{"\xC0\xAF", bad + bad},                      // overlong
             validcase{"\xED\xA0\x80", bad + bad + bad},            // a surrogate
             validcase{"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
             validcase{"\xF0\x9F\x83\x8F", "\xF0\x9F\x83\x8F"},
         }) {
        EXPECT_EQ(utf8::valid(c.in), c.out) << c.in;
    }
    // whole_prefix returns the longest prefix of at most n bytes that ends between characters.
    // With a limit of 3 the two-byte character at bytes 2 and 3 would be split, so the result is
    // 2.
    EXPECT_EQ(graphemes::whole_prefix("ab\xC3\xBC", 3), 2u);
    EXPECT_EQ(graphemes::whole_prefix("ab\xC3\xBC", 4), 4u);
    EXPECT_EQ(graphemes::whole_prefix("\xFF\xFF", 1), 1u)
        << "a stray byte is a character of its own";
}

// Two clusters of several code points each: a family (four people joined by three zero-width
// joiners, 25 bytes) and a flag (two regional indicators, 8 bytes).
const std::string family =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
    "\xF0\x9F\x91\xA6";
const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
const std::string grin = "\xF0\x9F\x98\x80";  // one code point of four bytes

TEST(Graphemes, FindsTheBoundariesOfWhatAReaderSeesAsOneCharacter)
{
    struct boundscase {
        std::string text;
        std::vector<std::size_t> bounds;
    };
    for (const boundscase& c : {
             // Boundaries include 0 and the text's end, so empty text gives {0}. A stray byte
             // counts as a character of its own, and so does a lone lead byte at the end.
             boundscase{"", {0}},
             boundscase{"ab", {0, 1, 2}},
             boundscase{family, {0, 25}},
             boundscase{flag + flag, {0, 8, 16}},
             boundscase{"ae\xCC\x81", {0, 1, 4}},  // e and its combining accent
             boundscase{"\xFF"
                        "a\xC3",
                        {0, 1, 2, 3}},
             boundscase{grin + "x", {0, 4, 5}},
         }) {
        EXPECT_EQ(graphemes::boundaries(c.text), c.bounds) << c.text;
    }
    const std::string both = flag + family;
    // both is the flag in bytes 0 to 8 and the family in 8 to 33. Moving back from the end or from
    // inside the family lands on 8, and a 32-byte limit keeps only the flag.
    EXPECT_EQ(graphemes::previous(both, 33), 8u);
    EXPECT_EQ(graphemes::previous(both, 20), 8u) << "from inside a cluster to its start";
    EXPECT_EQ(graphemes::previous(both, 0), 0u);
    EXPECT_EQ(graphemes::next(both, 0), 8u);
    EXPECT_EQ(graphemes::next(both, 33), 33u);
    EXPECT_EQ(graphemes::whole_prefix(both, 32), 8u);
    EXPECT_EQ(graphemes::whole_prefix(flag + flag, 15), 8u);
}

class Field : public ::testing::Test {
protected:
    Field()
        : control(BRect(0, 0, 200, 18), "input", " chat", "", new BMessage(fourcc("inpt")),
                  B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
    {
        control.TextView()->SetMaxBytes(200);
    }

    void type(const std::string& bytes)
    {
        // The whole string arrives as one key event, so a multi-byte character is taken or refused
        // as a unit.
        control.TextView()->KeyDown(bytes.c_str(), int32(bytes.size()));
    }

    // One code point at a time, as the display delivers typed text.
    void typeeach(const std::string& text)
    {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            // The loop extends over continuation bytes (top bits 10), so each call carries one
            // lead byte and its followers. The family therefore arrives as seven code points: four
            // people and three joiners.
            while (i + length < text.size() && (text[i + length] & 0xC0) == 0x80)
                length++;
            type(text.substr(i, length));
            i += length;
        }
    }

    void key(char code) { type(std::string(1, code)); }

    void paste(const char* text)
    {
        // Delivers the text straight to the view as a B_PASTE message with a "text" field.
        BMessage message(B_PASTE);
        message.AddString("text", text);
        control.TextView()->MessageReceived(&message);
    }

    BTextControl control;
};

TEST_F(Field, KeepsToItsByteLimitWithoutCuttingACharacter)
{
    type(std::string(199, 'a'));
    // After 199 bytes only one is left, so the two-byte character is refused whole rather than
    // cut. The one-byte b fills the limit, and c is then dropped.
    type("\xC3\xBC");  // two bytes, one left
    EXPECT_EQ(std::string(control.Text()), std::string(199, 'a'));
    type("b");
    EXPECT_EQ(std::string(control.Text()), std::string(199, 'a') + "b");
    type("c");
    EXPECT_EQ(control.TextView()->TextLength(), 200);
}

TEST_F(Field, KeepsToItsByteLimitWithoutCuttingAFourByteCharacterOrACluster)
{
    for (int i = 0; i < 48; i++)
        type(grin);  // 192 bytes
    type("abc");
    paste(family.c_str());
    EXPECT_EQ(control.TextView()->TextLength(), 195) << "the family does not fit whole";
    paste(flag.c_str());
    EXPECT_EQ(control.TextView()->TextLength(), 195) << "nor does the flag: half a flag is none";
    type(grin);
    EXPECT_EQ(control.TextView()->TextLength(), 199);
    type(grin);
    EXPECT_EQ(control.TextView()->TextLength(), 199);
    type("!");
    EXPECT_EQ(control.TextView()->TextLength(), 200);
}

TEST_F(Field, DeletesAndMovesOverAFlagOrAFamilyAsOneCharacter)
{
    // typeeach sends the text code point by code point, so the field must group the family and the
    // flag into clusters itself.
    typeeach("hi " + family + flag);
    ASSERT_EQ(std::string(control.Text()), "hi " + family + flag);
    key(B_BACKSPACE);
    EXPECT_EQ(std::string(control.Text()), "hi " + family) << "one Backspace, the whole flag";
    key(B_BACKSPACE);
    EXPECT_EQ(std::string(control.Text()), "hi ") << "one Backspace, the whole family";

    typeeach(family + flag + "!");
    key(B_HOME);
    // Home and then four Rights cross h, i, the space and the whole family, leaving the caret
    // before the flag for Delete. Left then steps back before the family, which is where x lands.
    for (int i = 0; i < 4; i++)
        key(B_RIGHT_ARROW);  // past "hi " and the family
    key(B_DELETE);
    EXPECT_EQ(std::string(control.Text()), "hi " + family + "!");
    key(B_LEFT_ARROW);
    type("x");
    EXPECT_EQ(std::string(control.Text()), "hi x" + family + "!");
}

TEST_F(Field, PutsTheCaretWhereTheClickLandsInTextScrolledSideways)
{
    // The field is narrower than 60 characters and shows their end. A click near its left edge
    // therefore maps to a character well past the start, bounded here between 20 and 50.
    type(std::string(60, 'a'));  // wider than the field, which shows its end
    BTextView* field = control.TextView();
    const float right = field->Bounds().right;
    field->MouseDown(BPoint(right - 3, 9));
    type("X");
    EXPECT_EQ(std::string(control.Text()), std::string(60, 'a') + "X");
    field->MouseDown(BPoint(3, 9));
    type("Y");
    const std::size_t y = std::string(control.Text()).find('Y');
    EXPECT_GT(y, 20u) << "the field's left edge shows no longer the text's start";
    EXPECT_LT(y, 50u);
}

TEST_F(Field, EditsAtTheCaretAndPastesTheFirstLine)
{
    // Backspace removes o, Home and Delete remove h, and one Right steps over both bytes of the
    // accented e, so x lands after it. The paste below keeps only its first line and drops the
    // tab.
    type("h\xC3\xA9llo");
    type(std::string(1, B_BACKSPACE));
    type(std::string(1, B_HOME));
    type(std::string(1, B_DELETE));
    type(std::string(1, B_RIGHT_ARROW));  // past the two-byte character
    type("x");
    EXPECT_STREQ(control.Text(), "\xC3\xA9xll");
    type(std::string(1, B_END));
    paste(" one\ttab\nsecond line");
    EXPECT_STREQ(control.Text(), "\xC3\xA9xll onetab");

    control.TextView()->MakeEditable(false);
    type("z");
    paste("z");
    EXPECT_STREQ(control.Text(), "\xC3\xA9xll onetab")
        << "a view that is not editable takes nothing";
}

TEST(Log, KeepsOnlyItsLastWholeLinesWhenAPeerTalksWithoutEnd)
{
    BTextView log(BRect(0, 0, 199, 99), "log", BRect(5, 5, 194, 94), B_FOLLOW_NONE, B_WILL_DRAW);
    log.MakeEditable(false);
    const std::string line(200, 'z');
    // 10000 lines of about 205 bytes make some two megabytes. appendtolog trims them with loglimit
    // to between 32 and 64 KiB, cutting only at line starts and leaving the scroll offset at the
    // text's end.
    for (int i = 0; i < 10000; i++)
        appendtolog(&log, (line + std::to_string(i) + "\n").c_str(), loglimit);
    EXPECT_LE(log.TextLength(), 64 * 1024);
    EXPECT_GT(log.TextLength(), 32 * 1024);
    const std::string kept = log.Text();
    EXPECT_EQ(kept.substr(0, 200), line) << "the log starts with a whole line";
    EXPECT_EQ(kept.substr(kept.size() - 6), "z9999\n");
    EXPECT_EQ(log.ScrollOffset(), log.TextLength());
}

TEST(Log, KeepsTheLastLineInSightAndRunsOnWithoutANewline)
{
    std::vector<std::string> long_log;
    // Long enough for the log to drop its oldest lines.
    for (int i = 1; i <= 3000; i++)
        long_log.push_back("line " + std::to_string(i) + " of a long game\n");
    // The lines that fit the text rectangle, the last one at the bottom.
    std::vector<std::string> tail(long_log.end() - 15, long_log.end());
    // picture renders the lines into a log view. The 3000-line log must look exactly like its last
    // 15 lines, so only those fit and the newest sits at the bottom.
    EXPECT_EQ(picture(long_log), picture(tail));
    EXPECT_NE(picture(long_log), picture({"line 1 of a long game\n"}));

    EXPECT_EQ(picture({"join : ", "player 1\n", "Game start\n"}),
              picture({"join : player 1\nGame start\n"}));
    // A long line wraps before the first word that does not fit the rectangle's 379 pixels.
    BFont font(*be_plain_font);
    font.SetSize(15);
    const std::string words = "the quick brown fox jumps over the lazy dog and again the fox";
    // cut ends after the last space whose prefix still measures at most 379 pixels at size 15. The
    // asserts make sure the line really wraps, and not before its first word.
    std::size_t cut = 0;
    for (std::size_t space = words.find(' '); space != std::string::npos;
         space = words.find(' ', space + 1)) {
        if (font.StringWidth(words.substr(0, space + 1).c_str()) <= 379)
            cut = space + 1;
    }
    ASSERT_GT(cut, 0u);
    ASSERT_LT(cut, words.size());
    EXPECT_EQ(picture({words + "\n"}),
              picture({words.substr(0, cut) + "\n" + words.substr(cut) + "\n"}));
}

}  // namespace
