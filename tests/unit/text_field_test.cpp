// Text as the windows take it and show it: bytes that are not UTF-8, and the one-line field
// with its byte limit, its caret and the clipboard.

#include "interface/InterfaceDefs.h"
#include "interface/TextControl.h"
#include "interface/Utf8.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(utf8::whole_prefix("ab\xC3\xBC", 3), 2u);
    EXPECT_EQ(utf8::whole_prefix("ab\xC3\xBC", 4), 4u);
    EXPECT_EQ(utf8::whole_prefix("\xFF\xFF", 1), 1u) << "a stray byte is a character of its own";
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
    EXPECT_STREQ(control.Text(), "\xC3\xA9xll onetab") << "a view that is not editable takes nothing";
}

}  // namespace
