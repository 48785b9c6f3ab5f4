// Text beyond Latin, drawn off-screen: what DejaVu Sans lacks comes from fallback fonts, emoji
// keep their colours, Arabic letters join, CJK text wraps between characters, and bytes that
// are not UTF-8 show U+FFFD at any size; a line in each of the 25 most-used writing systems
// finds a glyph for every character.

#include "interface/Font.h"
#include "interface/text_fonts.h"
#include "logboard.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ruktest::board_green;
using ruktest::pixel;
using ruktest::textboard;

const char* const one = "\xE4\xB8\x80";               // U+4E00, one flat stroke
const char* const waving = "\xF0\x9F\x91\x8B";        // U+1F44B, a waving hand
const char* const nowhere = "\xF4\x8F\xBF\xBD";       // U+10FFFD, in no font
const char* const bayt = "\xD8\xA8\xD9\x8A\xD8\xAA";  // the Arabic word "bayt", all joining
const char* const nonjoiner = "\xE2\x80\x8C";         // U+200C keeps letters apart

// The pixels that are not the board's green.
struct ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom inclusive
    int pixels = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

ink inkof(const BBitmap& bitmap)
{
    ink found;
    for (int y = 0; y <= int(bitmap.Bounds().bottom); y++) {
        for (int x = 0; x <= int(bitmap.Bounds().right); x++) {
            if (pixel(bitmap, x, y) == board_green)
                continue;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
            found.pixels++;
        }
    }
    return found;
}

// The widest horizontal reach of one piece of ink (pixels that touch, diagonals included).
int widestpiece(const BBitmap& bitmap)
{
    const int w = int(bitmap.Bounds().right) + 1;
    const int h = int(bitmap.Bounds().bottom) + 1;
    std::vector<int> piece(std::size_t(w * h), -1);
    int widest = 0;
    for (int start = 0; start < w * h; start++) {
        if (piece[std::size_t(start)] >= 0 || pixel(bitmap, start % w, start / w) == board_green)
            continue;
        int left = w, right = -1;
        std::vector<int> todo{start};
        piece[std::size_t(start)] = start;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            left = std::min(left, at % w);
            right = std::max(right, at % w);
            for (int dy = -1; dy <= 1; dy++) {
                for (int dx = -1; dx <= 1; dx++) {
                    const int x = at % w + dx;
                    const int y = at / w + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    const int next = y * w + x;
                    if (piece[std::size_t(next)] < 0 && !(pixel(bitmap, x, y) == board_green)) {
                        piece[std::size_t(next)] = start;
                        todo.push_back(next);
                    }
                }
            }
        }
        widest = std::max(widest, right - left + 1);
    }
    return widest;
}

ink drawn(const std::string& text, float size)
{
    textboard board(BRect(0, 0, 299, 119), size);
    board.pen->DrawString(text.c_str(), BPoint(20, 80));
    board.pen->Sync();
    return inkof(board.bitmap);
}

TEST(Scripts, DrawsACjkCharacterAsItsGlyphNotAsABox)
{
    const float size = 40;
    const ink stroke = drawn(one, size);
    EXPECT_GT(stroke.width(), 0.7 * size) << "U+4E00 is one wide stroke";
    EXPECT_GT(stroke.height(), 0);
    EXPECT_LT(stroke.height(), 0.2 * size) << "and only a few pixels high";
    const ink box = drawn(nowhere, size);
    EXPECT_GT(box.height(), 0.5 * size) << "a character in no font is a tall box";

    BFont font(*be_plain_font);
    font.SetSize(15);
    EXPECT_NEAR(font.StringWidth(one), 15, 1) << "an ideograph is one em wide";
}

TEST(Scripts, KeepsTheColoursOfAnEmoji)
{
    textboard board(BRect(0, 0, 199, 99), 40);
    board.pen->DrawString((std::string("a") + waving).c_str(), BPoint(10, 60));
    board.pen->Sync();
    // The text's own colours lie between black and (0, 136, 0): no red, no blue.
    int coloured = 0;
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 200; x++) {
            const rgb_color c = pixel(board.bitmap, x, y);
            if (c.red > 128)
                coloured++;
        }
    }
    EXPECT_GT(coloured, 200) << "the hand's yellow";
    // The letter before it keeps the blend from the low colour to the high one.
    const float letter = board.font.StringWidth("a");
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < int(10 + letter) - 1; x++) {
            const rgb_color c = pixel(board.bitmap, x, y);
            ASSERT_TRUE(c == board_green || (c.red == 0 && c.blue == 0 && c.green <= 136))
                << x << ", " << y << ": " << c;
        }
    }
}

TEST(Scripts, JoinsTheLettersOfAnArabicWord)
{
    const auto reach = [](const std::string& text) {
        textboard board(BRect(0, 0, 199, 99), 40);
        board.pen->DrawString(text.c_str(), BPoint(20, 60));
        board.pen->Sync();
        return std::pair(widestpiece(board.bitmap), inkof(board.bitmap).width());
    };
    const auto [joinedpiece, joinedwidth] = reach(bayt);
    EXPECT_GE(joinedpiece, joinedwidth * 9 / 10) << "one stroke runs through the word";
    // The same letters kept apart by non-joiners stand each on its own.
    const std::string apart =
        std::string("\xD8\xA8") + nonjoiner + "\xD9\x8A" + nonjoiner + "\xD8\xAA";
    const auto [apartpiece, apartwidth] = reach(apart);
    EXPECT_LT(apartpiece, apartwidth * 6 / 10);
}

TEST(Scripts, WrapsMixedLatinAndCjkBetweenIdeographs)
{
    BFont font(*be_plain_font);
    font.SetSize(15);
    const std::string ideographs =
        "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD";  // 1 to 6
    const std::string first = "abc " + ideographs.substr(0, 9);  // abc and three of them
    const float width = std::ceil(font.StringWidth(first.c_str())) + 2;
    ASSERT_LT(width, font.StringWidth((first + ideographs.substr(9, 3)).c_str()));
    const BRect narrow(10, 10, 10 + width, 289);
    // Not at the space before them: a line breaks between any two ideographs.
    EXPECT_EQ(ruktest::picture({"abc " + ideographs + "\n"}, narrow),
              ruktest::picture({first + "\n" + ideographs.substr(9) + "\n"}, narrow));
    EXPECT_NE(ruktest::picture({"abc " + ideographs + "\n"}, narrow),
              ruktest::picture({"abc \n" + ideographs + "\n"}, narrow));
}

TEST(Scripts, ShowsBytesThatAreNotUtf8AsReplacementCharacters)
{
    struct shown {
        const char* bytes;
        const char* as;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    for (shown c :
         {shown{"ab\xC3", "ab\xEF\xBF\xBD"}, shown{"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
          shown{"\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
        textboard broken(BRect(0, 0, 199, 59), 20);
        textboard fixed(BRect(0, 0, 199, 59), 20);
        broken.pen->DrawString(c.bytes, BPoint(5, 40));
        fixed.pen->DrawString(c.as, BPoint(5, 40));
        broken.pen->Sync();
        fixed.pen->Sync();
        const uint8* a = broken.bitmap.Bits();
        const uint8* b = fixed.bitmap.Bits();
        EXPECT_TRUE(std::equal(a, a + broken.bitmap.BytesPerRow() * 60, b)) << c.as;
        EXPECT_EQ(broken.font.StringWidth(c.bytes), broken.font.StringWidth(c.as));
    }
}

TEST(Scripts, DrawsGiantSizesAtTheLargestAndTinyOnesNotAtAll)
{
    BFont largest(*be_plain_font);
    largest.SetSize(1024);
    for (float size : {1e9f, INFINITY}) {
        BFont font(*be_plain_font);
        font.SetSize(size);
        EXPECT_EQ(font.StringWidth(waving), largest.StringWidth(waving)) << size;
        font_height height;
        font.GetHeight(&height);
        EXPECT_GT(height.ascent, 900) << size;
        EXPECT_GT(drawn(std::string("W") + one, size).pixels, 1000) << size;
    }
    BFont tiny(*be_plain_font);
    tiny.SetSize(1e-6f);
    EXPECT_EQ(tiny.StringWidth("nothing"), 0);
    EXPECT_EQ(drawn("nothing", 1e-6f).pixels, 0);
    // A long text at the largest size is measured without overflowing Pango's positions.
    EXPECT_GT(largest.StringWidth(std::string(5000, 'W').c_str()), 0);
}

}  // namespace

// One line in each of the 25 most-used writing systems, as names and chat bring them: with
// the fonts the setup installs, Pango finds a glyph for every character of each.
struct ScriptSample {
    const char* script;
    const char* line;
};

void PrintTo(const ScriptSample& s, std::ostream* out)
{
    *out << s.script;
}

class EveryScript : public ::testing::TestWithParam<ScriptSample> {};

TEST_P(EveryScript, HasAGlyphForEveryCharacter)
{
    const auto wanted = textfonts::describe(*be_plain_font);
    ASSERT_NE(wanted, nullptr);
    PangoLayout* layout = pango_layout_new(textfonts::context());
    pango_layout_set_font_description(layout, wanted.get());
    pango_layout_set_text(layout, GetParam().line, -1);
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << GetParam().line;
    g_object_unref(layout);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EveryScript,
    ::testing::Values(
        ScriptSample{"Latin", "Grüße, ça va? Łódź, Dvořák"},
        ScriptSample{"Cyrillic", "Привет, мир! Ёлка, щука"},
        ScriptSample{"Greek", "Γειά σου κόσμε"}, ScriptSample{"Arabic", "مرحبا بالعالم"},
        ScriptSample{"Hebrew", "שלום עולם"}, ScriptSample{"Devanagari", "नमस्ते दुनिया"},
        ScriptSample{"Bengali", "হ্যালো বিশ্ব"}, ScriptSample{"Gurmukhi", "ਸਤ ਸ੍ਰੀ ਅਕਾਲ ਦੁਨੀਆ"},
        ScriptSample{"Gujarati", "નમસ્તે દુનિયા"}, ScriptSample{"Oriya", "ନମସ୍କାର ବିଶ୍ୱ"},
        ScriptSample{"Tamil", "வணக்கம் உலகம்"}, ScriptSample{"Telugu", "నమస్కారం ప్రపంచం"},
        ScriptSample{"Kannada", "ನಮಸ್ಕಾರ ಪ್ರಪಂಚ"}, ScriptSample{"Malayalam", "നമസ്കാരം ലോകം"},
        ScriptSample{"Sinhala", "ආයුබෝවන් ලෝකය"}, ScriptSample{"Thai", "สวัสดีชาวโลก"},
        ScriptSample{"Lao", "ສະບາຍດີ ໂລກ"}, ScriptSample{"Khmer", "សួស្តីពិភពលោក"},
        ScriptSample{"Myanmar", "မင်္ဂလာပါ ကမ္ဘာ"}, ScriptSample{"Georgian", "გამარჯობა მსოფლიო"},
        ScriptSample{"Armenian", "Բարեւ աշխարհ"}, ScriptSample{"Ethiopic", "ሰላም ለዓለም"},
        ScriptSample{"Hangul", "안녕하세요 세계"}, ScriptSample{"Han", "你好，世界。漢字"},
        ScriptSample{"Kana", "こんにちは、カタカナ"}),
    [](const auto& info) { return std::string(info.param.script); });

// The fonts added for other scripts leave Latin text to the interface's own family.
TEST(EveryScript, LatinStaysInTheInterfacesFamily)
{
    const auto wanted = textfonts::describe(*be_plain_font);
    ASSERT_NE(wanted, nullptr);
    PangoLayout* layout = pango_layout_new(textfonts::context());
    pango_layout_set_font_description(layout, wanted.get());
    pango_layout_set_text(layout, "Waiting for 4 players", -1);
    PangoLayoutIter* runs = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
        if (run == nullptr)
            continue;
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        EXPECT_STREQ(pango_font_description_get_family(used), "DejaVu Sans");
        pango_font_description_free(used);
    } while (pango_layout_iter_next_run(runs));
    pango_layout_iter_free(runs);
    g_object_unref(layout);
}
