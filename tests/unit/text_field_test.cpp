// Text as the windows take it and show it: bytes that are not UTF-8, and the one-line field
// with its byte limit, its caret and the clipboard.

#include "interface/Bitmap.h"
#include "interface/InterfaceDefs.h"
#include "interface/Graphemes.h"
#include "interface/TextControl.h"
#include "interface/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Utf8, ReplacesWhatIsNotACharacterAndCutsOnlyBetweenCharacters)
{
    struct validcase {
        std::string in;
        std::string out;
    };
    const std::string bad = "\xEF\xBF\xBD";
    for (const validcase& c : {
             validcase{"plain", "plain"},
             validcase{"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
             validcase{"cut \xC3", "cut " + bad},
             validcase{"\xE2\x82", bad + bad},
             validcase{"\xFF\xFE", bad + bad},
             validcase{"\xC0\xAF", bad + bad},          // overlong
             validcase{"\xED\xA0\x80", bad + bad + bad},  // a surrogate
             validcase{"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
             validcase{"\xF0\x9F\x83\x8F", "\xF0\x9F\x83\x8F"},
         }) {
        EXPECT_EQ(utf8::valid(c.in), c.out) << c.in;
    }
    EXPECT_EQ(graphemes::whole_prefix("ab\xC3\xBC", 3), 2u);
    EXPECT_EQ(graphemes::whole_prefix("ab\xC3\xBC", 4), 4u);
    EXPECT_EQ(graphemes::whole_prefix("\xFF\xFF", 1), 1u)
        << "a stray byte is a character of its own";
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
        control.TextView()->KeyDown(bytes.c_str(), int32(bytes.size()));
    }

    void paste(const char* text)
    {
        BMessage message(B_PASTE);
        message.AddString("text", text);
        control.TextView()->MessageReceived(&message);
    }

    BTextControl control;
};

TEST_F(Field, KeepsToItsByteLimitWithoutCuttingACharacter)
{
    type(std::string(199, 'a'));
    type("\xC3\xBC");  // two bytes, one left
    EXPECT_EQ(std::string(control.Text()), std::string(199, 'a'));
    type("b");
    EXPECT_EQ(std::string(control.Text()), std::string(199, 'a') + "b");
    type("c");
    EXPECT_EQ(control.TextView()->TextLength(), 200);
}

TEST_F(Field, EditsAtTheCaretAndPastesTheFirstLine)
{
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

// The picture of a log like the server's (white plain 15 on black, inset 10) that was given
// the texts one by one and scrolled to its end after each.
std::vector<uint8> picture(const std::vector<std::string>& texts)
{
    BFont font(*be_plain_font);
    font.SetSize(15);
    const rgb_color white = {255, 255, 255, 0};
    BBitmap bitmap(BRect(0, 0, 399, 299), B_RGB32, true);
    auto* log = new BTextView(BRect(0, 0, 399, 299), "log", BRect(10, 10, 389, 289), &font,
                              &white, B_FOLLOW_NONE, B_WILL_DRAW);
    log->SetViewColor(0, 0, 0);
    log->MakeEditable(false);
    bitmap.AddChild(log);
    for (const std::string& text : texts) {
        AppendToLog(log, text.c_str());
        log->Draw(log->Bounds());  // as the window would, now and then
    }
    log->SetHighColor(0, 0, 0);
    log->FillRect(log->Bounds());
    log->Draw(log->Bounds());
    log->Sync();
    const uint8* bits = bitmap.Bits();
    return std::vector<uint8>(bits, bits + bitmap.BytesPerRow() * 300);
}

TEST(Log, KeepsOnlyItsLastWholeLinesWhenAPeerTalksWithoutEnd)
{
    BTextView log(BRect(0, 0, 199, 99), "log", BRect(5, 5, 194, 94), B_FOLLOW_NONE,
                  B_WILL_DRAW);
    log.MakeEditable(false);
    const std::string line(200, 'z');
    for (int i = 0; i < 10000; i++)
        AppendToLog(&log, (line + std::to_string(i) + "\n").c_str(), 64 * 1024);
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
    EXPECT_EQ(picture(long_log), picture(tail));
    EXPECT_NE(picture(long_log), picture({"line 1 of a long game\n"}));

    EXPECT_EQ(picture({"join : ", "player 1\n", "Game start\n"}),
              picture({"join : player 1\nGame start\n"}));
    // A long line wraps before the first word that does not fit the rectangle's 379 pixels.
    BFont font(*be_plain_font);
    font.SetSize(15);
    const std::string words = "the quick brown fox jumps over the lazy dog and again the fox";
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
