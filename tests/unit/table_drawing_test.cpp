// The table as the clients draw it, read back from the view's bitmap at the places the layout
// gives; and which move request a click on it makes.

#include "app/Application.h"
#include "client/moves.h"
#include "client/rukcview.h"
#include "game/protocol.h"
#include "interface/InterfaceDefs.h"
#include "interface/Window.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ruktest::count;
using ruktest::pixel;
using ruktest::textboard;

const rgb_color green = ruktest::board_green;
const rgb_color cardback = {68, 68, 68, 255};
const rgb_color cardface = {223, 215, 208, 255};
const rgb_color discs[4] = {
    {170, 0, 0, 255}, {0, 0, 170, 255}, {170, 170, 0, 255}, {0, 170, 0, 255}};
const rgb_color blue_symbol = {0, 0, 221, 255};
// The symbols of colours 1 to 4, the colour toward which their edges blend, and a wild
// card's words.
const rgb_color symbolhigh[4] = {
    {221, 0, 0, 255}, {0, 0, 221, 255}, {187, 187, 0, 255}, {0, 187, 0, 255}};
const rgb_color symbollow[4] = {
    {238, 136, 136, 255}, {136, 136, 238, 255}, {221, 221, 136, 255}, {136, 221, 136, 255}};
const rgb_color wildlow = {136, 136, 136, 255};
const rgb_color drawnum_colour = {238, 136, 119, 255};
const rgb_color marker = {221, 238, 119, 255};
const rgb_color skipped_marker = {68, 85, 34, 255};

// The person's view with a table of the test's choosing instead of the connection's, and
// the move request kept here; the hand in the server's order and no marks, whatever the
// settings of the person running the tests say.
class fixedtable : public rukcview {
public:
    explicit fixedtable(BRect frame) : rukcview(frame)
    {
        order = handorder{};
        marks = false;
    }

    gamestate game;
    int32 request = 0;
    std::atomic<int> pulses{0};  // pulses the window has given the view
    void showmarks(bool on) { marks = on; }

    // The status view's frame as the window thread sees it, through a 'peek' message.
    std::promise<BRect> peeked;
    void MessageReceived(BMessage* message) override
    {
        if (message->what == fourcc("peek"))
            peeked.set_value(stt->Frame());
        else
            rukcview::MessageReceived(message);
    }

    void Pulse() override
    {
        rukcview::Pulse();
        pulses++;
    }

protected:
    gamestate snapshot() const override { return game; }
    void setrequest(int32 value) override { request = value; }
};

// Four players, this client player 0, its turn; a red 5 on top.
gamestate seated(int handsize = 7)
{
    gamestate game;
    game.myno = 0;
    game.players = 4;
    const char* names[4] = {"anna", "bert", "carl", "dora"};
    for (int i = 0; i < 4; i++) {
        std::strcpy(game.name[i], names[i]);
        game.handcount[i] = 7;
    }
    game.handcount[0] = uint8(handsize);
    for (int k = 0; k < handsize; k++)
        game.hand[k] = uint8(0x10 + k % 10);
    game.drawcount = 60;
    game.discardcount = 20;
    game.top = 0x15;
    game.turn = 0;
    game.drawnum = 1;
    return game;
}

struct size {
    int W;
    int H;
};

class TableDrawing : public ::testing::Test {
protected:
    // The table drawn at W by H (bounds 0, 0, W, H).
    const BBitmap& draw(const gamestate& game, size at = {399, 299})
    {
        view = std::make_unique<fixedtable>(BRect(0, 0, float(at.W), float(at.H)));
        view->game = game;
        view->redraw();
        return *view->picture();
    }

    std::unique_ptr<fixedtable> view;
};

TEST_F(TableDrawing, IsPlainGreenUntilTheOwnNumberIsKnown)
{
    gamestate game = seated();
    game.myno = -1;
    const BBitmap& bitmap = draw(game);
    const ruktest::tally all = count(bitmap, bitmap.Bounds(), green);
    EXPECT_EQ(all.other, 0);
    EXPECT_EQ(all.matching, 400 * 300);
}

TEST_F(TableDrawing, ShowsTheBackAtTheDrawPileAndTheTopCardFaceUp)
{
    const BBitmap& bitmap = draw(seated());
    EXPECT_EQ(view->pilearea(),
              BRect(float(0.05 * 399), float(0.1 * 299), float(0.13 * 399), float(0.24 * 299)));
    // Inside the piles, clear of the rounded corners and of the digit.
    EXPECT_EQ(pixel(bitmap, 25, 35), cardback);
    EXPECT_EQ(pixel(bitmap, 46, 66), cardback);
    EXPECT_EQ(pixel(bitmap, 72, 33), cardface);
    EXPECT_EQ(pixel(bitmap, 96, 68), cardface);
    EXPECT_EQ(pixel(bitmap, 15, 50), green) << "left of the draw pile";

    gamestate empty = seated();
    empty.drawcount = 0;
    empty.discardcount = 0;
    const BBitmap& bare = draw(empty);
    EXPECT_EQ(pixel(bare, 25, 35), green);
    EXPECT_EQ(pixel(bare, 72, 33), green);
    EXPECT_EQ(view->pilearea(), BRect()) << "no pile drawn, no area recorded";
}

TEST_F(TableDrawing, ShowsTheColourDiscsOnlyWhileTheTopCardHasNoColour)
{
    const size at{800, 600};
    for (uint8 top : {uint8(0x0D), uint8(0x0E), uint8(0x15), uint8(0x2E)}) {
        gamestate game = seated();
        game.top = top;
        const BBitmap& bitmap = draw(game, at);
        const bool uncoloured = top <= 0x0F;
        for (int j = 0; j < 4; j++) {
            const float cx = float(((j % 2 == 0) ? 0.09 : 0.21) * at.W);
            const float cy = float((j < 2 ? 0.4 : 0.55) * at.H);
            EXPECT_EQ(pixel(bitmap, int(cx), int(cy)), uncoloured ? discs[j] : green)
                << "top " << int(top) << ", colour " << j + 1;
            if (uncoloured) {
                EXPECT_EQ(view->colorarea(j),
                          BRect(float(((j % 2 == 0) ? 0.05 : 0.17) * at.W),
                                float((j < 2 ? 0.4 : 0.55) * at.H - 0.04 * at.W),
                                float(((j % 2 == 0) ? 0.13 : 0.25) * at.W),
                                float((j < 2 ? 0.4 : 0.55) * at.H + 0.04 * at.W)));
            }
        }
    }
}

TEST_F(TableDrawing, PutsTheChosenColourBehindAWildCard)
{
    const size at{800, 600};
    const BRect discard(float(0.17 * 800), float(0.1 * 600), float(0.25 * 800), float(0.24 * 600));
    gamestate game = seated();
    game.top = 0x2E;  // wild draw four, blue chosen
    EXPECT_GT(count(draw(game, at), discard, blue_symbol).matching, 100);
    EXPECT_GT(count(*view->picture(), discard, {0, 0, 0, 255}).matching, 0) << "black text";

    game.top = 0x0E;  // not chosen yet: no disc
    EXPECT_EQ(count(draw(game, at), discard, blue_symbol).matching, 0);
    EXPECT_GT(count(*view->picture(), discard, {0, 0, 0, 255}).matching, 0);
}

struct handcase {
    int cards;
    int W;
    bool fanned;
};

void PrintTo(const handcase& c, std::ostream* out)
{
    *out << c.cards << " cards at W " << c.W << (c.fanned ? ", fanned" : "");
}

class HandLayout : public TableDrawing, public ::testing::WithParamInterface<handcase> {};

// Up to 12 cards, the card centres divide the width into equal slots; each card is 0.08 W
// wide. From 13 cards on, or where a card would reach past the edge, the cards overlap
// evenly from 0.01 W to 0.01 W short of the right edge, each one further right on top.
TEST_P(HandLayout, SpreadsTheCardsOverTheWidth)
{
    const handcase c = GetParam();
    const int H = 299;
    gamestate game = seated(c.cards);
    // Backs and faces in turn, so that the card on top of an overlap can be told.
    for (int k = 0; k < c.cards; k++)
        game.hand[k] = k % 2 == 0 ? 0xFF : 0x15;
    const BBitmap& bitmap = draw(game, {c.W, H});
    const bool fanned = c.fanned;
    EXPECT_EQ(view->layout().fanned, fanned);
    const double step = (c.W - 0.02 * c.W - 0.08 * c.W) / std::max(1, c.cards - 1);
    for (int k = 0; k < c.cards; k++) {
        const long q = long(c.W) * (2 * k + 1) / (2 * c.cards);
        const float left = fanned ? float(0.01 * c.W + step * k) : float(q - 0.04 * c.W);
        const BRect expected(left, float(0.8 * H), float(left + 0.08 * c.W), float(0.94 * H));
        EXPECT_EQ(view->cardarea(k), expected) << "card " << k;
        EXPECT_GE(expected.left, 0) << "card " << k;
        EXPECT_LE(expected.right, float(c.W)) << "card " << k;
        // Just right of the card's left edge lies this card, whether or not it overlaps the
        // card before it.
        const int x = int(std::ceil(left)) + 2;
        EXPECT_EQ(pixel(bitmap, x, int(0.9 * H)), k % 2 == 0 ? cardback : cardface) << "card " << k;
        // What is in sight of it ends where the next card begins.
        const BRect shown = view->layout().handshown[k];
        EXPECT_EQ(shown.left, expected.left);
        EXPECT_EQ(shown.right,
                  fanned && k + 1 < c.cards ? float(0.01 * c.W + step * (k + 1)) : expected.right)
            << "card " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, HandLayout,
                         ::testing::Values(handcase{1, 399, false}, handcase{2, 399, false},
                                           handcase{12, 399, false}, handcase{12, 120, false},
                                           // the first card's left edge would be at -0.76
                                           handcase{12, 119, true}, handcase{13, 399, true},
                                           handcase{13, 800, true}, handcase{26, 399, true},
                                           handcase{108, 1920, true}));

// Every card of a fanned hand, values and colours of every kind among them, shows its index
// in the part of it in sight, within the top fifth of its height, exactly as the index's
// text drawn alone on a card's face at that place; a hand of up to 12 cards shows none.
struct indexcase {
    int cards;
    size at;
};

void PrintTo(const indexcase& c, std::ostream* out)
{
    *out << c.cards << " cards at " << c.at.W << " by " << c.at.H;
}

class CornerIndex : public TableDrawing, public ::testing::WithParamInterface<indexcase> {};

TEST_P(CornerIndex, StandsInThePartInSightOfEachCard)
{
    const indexcase c = GetParam();
    gamestate game = seated(c.cards);
    for (int k = 0; k < c.cards; k++)
        game.hand[k] = k % 15 >= 13 ? uint8(k % 15) : uint8(0x10 * (1 + k % 4) + k % 15);
    const BBitmap& bitmap = draw(game, c.at);
    const tablelayout& at = view->layout();
    ASSERT_TRUE(at.fanned);
    for (int k = 0; k < c.cards; k++) {
        SCOPED_TRACE("card " + std::to_string(k));
        const uint8 card = game.hand[k];
        const auto& face = at.handface[k];
        const BRect shown = at.handshown[k];
        const float fifth = float(0.2 * std::ceil(shown.bottom - shown.top));
        const BRect corner(shown.left, shown.top, shown.right, shown.top + fifth);
        ASSERT_GT(face.indexsize, 0);

        // The index alone, at its place on a face of its own.
        BBitmap alone(bitmap.Bounds(), B_RGB32, true);
        auto* pen = new BView(bitmap.Bounds(), "pen", B_FOLLOW_NONE, B_WILL_DRAW);
        alone.AddChild(pen);
        pen->SetLowColor(cardface);
        pen->FillRect(bitmap.Bounds(), B_SOLID_LOW);
        BFont font(*be_plain_font);
        font.SetSize(face.indexsize);
        pen->SetFont(&font);
        const int colour = card >> 4;
        pen->SetHighColor(colour == 0 ? rgb_color{0, 0, 0, 255} : symbolhigh[colour - 1]);
        pen->SetLowColor(colour == 0 ? wildlow : symbollow[colour - 1]);
        pen->DrawString(card::cornerindex(card & 0x0F), face.index);
        pen->Sync();

        int ink = 0;
        int wrong = 0;
        const BRect bounds = bitmap.Bounds();
        for (int y = 0; y <= int(bounds.bottom); y++) {
            for (int x = 0; x <= int(bounds.right); x++) {
                const rgb_color expected = pixel(alone, x, y);
                if (expected == cardface)
                    continue;
                ink++;
                EXPECT_TRUE(corner.Contains(BPoint(float(x), float(y))))
                    << "index ink at " << x << ", " << y << " outside the corner " << corner.left
                    << ".." << corner.right << ", " << corner.top << ".." << corner.bottom;
                if (pixel(bitmap, x, y) != expected)
                    wrong++;
            }
        }
        EXPECT_GT(ink, 4) << "no index";
        EXPECT_EQ(wrong, 0) << "of " << ink << " pixels of the index";
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, CornerIndex,
                         ::testing::Values(indexcase{26, {399, 299}}, indexcase{13, {799, 599}},
                                           indexcase{26, {1279, 959}},
                                           indexcase{40, {1919, 1079}}));

TEST_F(TableDrawing, ShowsNoCornerIndexUpToTwelveCards)
{
    gamestate game = seated(12);
    const BBitmap& bitmap = draw(game, {399, 299});
    ASSERT_FALSE(view->layout().fanned);
    for (int k = 0; k < 12; k++) {
        const BRect card = view->cardarea(k);
        // The top left of the face, clear of the rounded corner and of the big digit.
        const BRect corner(card.left + 3, card.top + 2, card.left + 10, card.top + 8);
        EXPECT_EQ(count(bitmap, corner, cardface).other, 0) << "card " << k;
    }
}

// The shape of the mark in area, in the colour: by how much of the area the colour fills
// (all of a square, three quarters of a circle, half of a triangle or a diamond) and how much
// of its lowest quarter (most of it under a triangle's base, little under a diamond's tip).
// Counted two pixels in from the area's edges, past the shapes' antialiased borders.
std::string markin(const BBitmap& bitmap, BRect area, rgb_color colour)
{
    const int left = int(std::ceil(area.left)) + 1;
    const int top = int(std::ceil(area.top)) + 1;
    const int right = int(std::floor(area.right)) - 1;
    const int bottom = int(std::floor(area.bottom)) - 1;
    const int lowest = bottom - (bottom - top + 1) / 4 + 1;
    int all = 0, filled = 0, low = 0, lowfilled = 0;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            const bool is = pixel(bitmap, x, y) == colour;
            all++;
            filled += is;
            if (y >= lowest) {
                low++;
                lowfilled += is;
            }
        }
    }
    const double f = all > 0 ? double(filled) / all : 0;
    const double b = low > 0 ? double(lowfilled) / low : 0;
    if (f < 0.25)
        return "nothing";
    if (f >= 0.9)
        return "square";
    if (f >= 0.6)
        return "circle";
    return b >= 0.55 ? "triangle" : b < 0.4 ? "diamond" : "no clear shape";
}

const char* const shapes[4] = {"circle", "square", "triangle", "diamond"};

class Marks : public TableDrawing {};

TEST_F(Marks, ShowEachColoursShapeOnTheDiscsAndTheCards)
{
    const rgb_color white = {255, 255, 255, 255};
    const rgb_color black = {0, 0, 0, 255};
    const rgb_color discmark[4] = {white, white, black, black};
    gamestate game = seated(5);
    const uint8 hand[5] = {0x15, 0x27, 0x3B, 0x4C, 0x0E};
    std::copy(hand, hand + 5, game.hand);
    game.top = 0x0D;  // the discs are shown
    for (size at : {size{799, 599}, size{1279, 959}}) {
        view = std::make_unique<fixedtable>(BRect(0, 0, float(at.W), float(at.H)));
        view->game = game;
        view->showmarks(true);
        view->redraw();
        const BBitmap& bitmap = *view->picture();
        const tablelayout& shown = view->layout();
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(markin(bitmap, shown.discmarks[j], discmark[j]), shapes[j])
                << "disc " << j + 1;
            EXPECT_EQ(markin(bitmap, shown.handface[j].mark, symbolhigh[j]), shapes[j])
                << "card " << j;
        }
        EXPECT_EQ(count(bitmap, shown.handface[4].mark, cardface).other, 0)
            << "a mark on a wild card without a colour";

        // A wild card with its colour chosen, on the discard pile.
        view->game.top = 0x2E;
        view->redraw();
        EXPECT_EQ(markin(*view->picture(), view->layout().discardface.mark, symbolhigh[1]),
                  shapes[1]);

        // Without marks, the corners are plain.
        view->showmarks(false);
        view->game.top = 0x0D;
        view->redraw();
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(count(*view->picture(), shown.handface[j].mark, cardface).other, 0)
                << "card " << j;
            const BRect disc = shown.discmarks[j];
            EXPECT_EQ(count(*view->picture(), disc, discs[j]).other, 0) << "disc " << j + 1;
        }
    }
}

// In a fanned hand the mark stands under the index, in the part of the card in sight.
TEST_F(Marks, StandUnderTheIndexInAFannedHand)
{
    gamestate game = seated(26);
    for (int k = 0; k < 26; k++)
        game.hand[k] = uint8(0x10 * (1 + k % 4) + k % 10);
    view = std::make_unique<fixedtable>(BRect(0, 0, 1279, 959));
    view->game = game;
    view->showmarks(true);
    view->redraw();
    const tablelayout& shown = view->layout();
    ASSERT_TRUE(shown.fanned);
    for (int k = 0; k < 26; k++) {
        const BRect mark = shown.handface[k].mark;
        const BRect part = shown.handshown[k];
        EXPECT_GE(mark.top, part.top + 0.2f * (part.bottom - part.top)) << "card " << k;
        EXPECT_LE(mark.right, part.right) << "card " << k;
        EXPECT_EQ(markin(*view->picture(), mark, symbolhigh[k % 4]), shapes[k % 4]) << "card " << k;
    }
}

TEST_F(TableDrawing, ShowsTheDrawNumberOnlyAboveOne)
{
    const size at{800, 600};
    const BRect pile(float(0.05 * 800), float(0.1 * 600), float(0.13 * 800), float(0.24 * 600));
    for (int drawnum : {-3, 0, 1, 2, 4}) {
        gamestate game = seated();
        game.drawnum = int8(drawnum);
        EXPECT_EQ(count(draw(game, at), pile, drawnum_colour).matching > 0, drawnum > 1)
            << "drawnum " << drawnum;
    }
}

TEST_F(TableDrawing, PointsTheMarkerByTheDirectionAndDarkensItForASkip)
{
    const size at{800, 600};
    const int x = int(0.3 * 800);
    const float d = float(0.02 * 600);
    struct markercase {
        uint8 flags;
        bool up;
        rgb_color colour;
    };
    for (markercase c :
         {markercase{0, false, marker}, markercase{protocol::reversed, true, marker},
          markercase{protocol::skipping, false, skipped_marker},
          markercase{protocol::reversed | protocol::skipping, true, skipped_marker}}) {
        gamestate game = seated();
        game.turn = 2;
        game.flags = c.flags;
        const BBitmap& bitmap = draw(game, at);
        const float y = float((0.1 * 2 + 0.1) * 600);
        // Near the base the triangle is wide, near the apex it is not.
        const int base = int(c.up ? y + d - 2 : y - d + 2);
        const int apexside = int(c.up ? y - d + 3 : y + d - 3);
        EXPECT_EQ(pixel(bitmap, x, base), c.colour) << int(c.flags);
        EXPECT_EQ(pixel(bitmap, x - int(d) + 2, base), c.colour) << int(c.flags);
        EXPECT_EQ(pixel(bitmap, x - int(d) + 2, apexside), green) << int(c.flags);
    }

    gamestate over = seated();
    over.turn = -1;
    const BBitmap& bitmap = draw(over, at);
    const BRect column(x - d, 0, x + d, 600);
    EXPECT_EQ(count(bitmap, column, marker).matching, 0);
    EXPECT_EQ(count(bitmap, column, skipped_marker).matching, 0);
}

// The text of a row is exactly what the font draws for the place label or the count.
TEST_F(TableDrawing, ShowsThePlaceOrTheRightAlignedCount)
{
    const size at{800, 600};
    // Between the name above (baseline 0.2 H) and the name below (baseline 0.3 H).
    const BRect row(float(0.35 * 800), float(0.2 * 600 + 4), 799, float(0.3 * 600 - 24));
    const auto rowof = [&](const gamestate& game) {
        const BBitmap& bitmap = draw(game, at);
        std::vector<rgb_color> pixels;
        for (int y = int(row.top); y <= int(row.bottom); y++)
            for (int x = int(row.left); x <= int(row.right); x++)
                pixels.push_back(pixel(bitmap, x, y));
        return pixels;
    };
    // The same row with only the label drawn, through an ordinary view.
    const auto reference = [&](const char* text) {
        textboard board(BRect(0, 0, 800, 600), 600 / 20);
        board.pen->DrawString(text, BPoint(float(0.35 * 800), float(0.25 * 600)));
        board.pen->Sync();
        const BBitmap& bitmap = board.bitmap;
        std::vector<rgb_color> pixels;
        for (int y = int(row.top); y <= int(row.bottom); y++)
            for (int x = int(row.left); x <= int(row.right); x++)
                pixels.push_back(pixel(bitmap, x, y));
        return pixels;
    };
    gamestate second = seated();
    second.place[1] = 2;
    EXPECT_EQ(rowof(second), reference("2nd"));
    gamestate seven = seated();
    EXPECT_EQ(rowof(seven), reference("  7"));
    EXPECT_NE(reference("  7"), reference("7")) << "the count is right-aligned";
    gamestate broken = seated();
    broken.place[1] = 9;  // no such place: the count instead
    EXPECT_EQ(rowof(broken), reference("  7"));
}

TEST_F(TableDrawing, DrawsTextBlendedFromTheLowToTheHighColour)
{
    textboard board(BRect(0, 0, 199, 79), 40);
    const BBitmap& bitmap = board.bitmap;
    board.pen->DrawString("Wild 7", BPoint(10, 50));
    board.pen->Sync();
    int full = 0;
    int blended = 0;
    for (int y = 0; y < 80; y++) {
        for (int x = 0; x < 200; x++) {
            const rgb_color c = pixel(bitmap, x, y);
            if (c == green)
                continue;
            // Every touched pixel lies between the low colour (0, 136, 0) and black.
            ASSERT_EQ(c.red, 0);
            ASSERT_EQ(c.blue, 0);
            ASSERT_LE(c.green, 136) << x << ", " << y;
            (c.green == 0 ? full : blended)++;
        }
    }
    EXPECT_GT(full, 50);
    EXPECT_GT(blended, 20);
}

TEST_F(TableDrawing, SurvivesBrokenTextAndAnySize)
{
    gamestate game = seated(13);
    std::memcpy(game.name[1], "ab\xC3", 4);                // cut inside a character
    std::memcpy(game.name[2], "\xFF\xFE\xED\xA0\x80", 6);  // no UTF-8 at all
    std::memset(game.name[3], 0xE2, 15);
    for (size at :
         {size{0, 0}, size{1, 1}, size{2, 500}, size{500, 2}, size{399, 299}, size{3000, 2000}}) {
        const BBitmap& bitmap = draw(game, at);
        ASSERT_TRUE(bitmap.IsValid()) << at.W << " by " << at.H;
    }
    // Still drawing after all that, and the broken names are shown as something.
    const BBitmap& bitmap = draw(game, {800, 600});
    EXPECT_EQ(pixel(bitmap, 50, 100), cardback);
    const BRect names(float(0.32 * 800), float(0.2 * 600 - 25), 700, float(0.4 * 600 + 5));
    EXPECT_GT(count(bitmap, names, green).other, 50);
}

TEST_F(TableDrawing, DrawsNothingInAFontOfSizeZero)
{
    textboard board(BRect(0, 0, 99, 49), 12);
    BFont font(*be_plain_font);
    for (float size : {0.0f, -5.0f, NAN}) {
        font.SetSize(size);
        board.pen->SetFont(&font);
        board.pen->DrawString("nothing", BPoint(5, 30));
        EXPECT_EQ(font.StringWidth("nothing"), 0);
    }
    board.pen->Sync();
    EXPECT_EQ(count(board.bitmap, board.bitmap.Bounds(), green).other, 0);
}

// Hit-testing: the last area that holds the click wins.
class Clicks : public TableDrawing {};

TEST_F(Clicks, BecomeTheRequestOfTheLastAreaHit)
{
    gamestate game = seated(13);
    game.top = 0x0D;
    const size at{1999, 299};  // wide: the first colour disc lies over the draw pile
    draw(game, at);
    const BRect card5 = view->cardarea(5);
    const BRect card6 = view->cardarea(6);
    ASSERT_GE(card5.right, card6.left) << "13 cards overlap";
    const BRect pile = view->pilearea();
    const BRect disc0 = view->colorarea(0);
    const auto inside = [](BRect area) { return BPoint(area.left + 40, area.top + 40); };
    struct clickcase {
        const char* what;
        BPoint where;
        int32 request;
    };
    for (clickcase c : {
             clickcase{"the draw pile, clear of the disc", BPoint(pile.right - 1, pile.top + 1), 1},
             clickcase{"a card alone", BPoint(card5.left + 1, card5.top + 5), 2 + 5},
             clickcase{"two overlapping cards", BPoint(card5.right - 1, card5.top + 5), 2 + 6},
             clickcase{"the last card's right edge", view->cardarea(12).RightBottom(), 2 + 12},
             clickcase{"a disc over the pile", BPoint((pile.left + pile.right) / 2, pile.bottom),
                       -1},
             clickcase{"the blue disc", inside(view->colorarea(1)), -2},
             clickcase{"the green disc", inside(view->colorarea(3)), -4},
         }) {
        view->request = 99;
        view->MouseDown(c.where);
        EXPECT_EQ(view->request, c.request) << c.what;
    }
    ASSERT_TRUE(disc0.Contains(BPoint((pile.left + pile.right) / 2, pile.bottom)));

    view->request = 7;
    view->MouseDown(BPoint(1000, 100));
    EXPECT_EQ(view->request, 7) << "a click on nothing keeps the earlier request";
}

// Much wider than tall, the first colour disc covers the lower part of the draw pile. Once the
// colour is chosen the discs are gone, and a click there draws.
TEST_F(Clicks, DrawFromThePileWhereADiscWasBeforeTheColourWasChosen)
{
    gamestate game = seated();
    game.top = 0x0E;  // a wild draw four waiting for its colour
    draw(game, {1600, 300});
    const BRect pile = view->pilearea();
    const BPoint lower((pile.left + pile.right) / 2, pile.bottom - 2);
    ASSERT_TRUE(view->colorarea(0).Contains(lower)) << "the red disc lies over the pile";
    view->MouseDown(lower);
    EXPECT_EQ(view->request, -1) << "while the discs are shown, the disc on top";

    view->game.top = 0x2E;  // blue chosen
    view->redraw();
    view->request = 0;
    view->MouseDown(lower);
    EXPECT_EQ(view->request, 1);
    EXPECT_EQ(decide(view->game, view->request).move, protocol::draw);
}

// The draw pile ran out: it is no longer painted, but a player whose cards do not fit must
// still draw there, and that draw turns the discard pile over.
TEST_F(Clicks, DrawAtTheEmptyDrawPilesPlace)
{
    draw(seated());
    const BRect pile = view->pilearea();
    const BPoint middle((pile.left + pile.right) / 2, (pile.top + pile.bottom) / 2);

    gamestate game = seated();
    game.drawcount = 0;
    game.discardcount = 80;
    const BBitmap& bitmap = draw(game);
    EXPECT_EQ(pixel(bitmap, int(middle.x), int(middle.y)), green) << "no pile painted";
    view->request = 0;
    view->MouseDown(middle);
    EXPECT_EQ(view->request, 1);
    EXPECT_EQ(decide(view->game, view->request).move, protocol::draw);
}

TEST_F(Clicks, HitNoHandCardBeforeTheOwnNumberIsKnown)
{
    draw(seated(), {399, 299});
    const BRect card = view->cardarea(0);
    gamestate unseated = seated();
    unseated.myno = -1;
    draw(unseated, {399, 299});
    view->request = 0;
    view->MouseDown(BPoint(card.left + 2, card.top + 2));
    EXPECT_EQ(view->request, 0);
}

// A click made after a new table came in but before it was drawn hits what the person saw:
// the table as it was drawn, not the one not yet shown.
TEST_F(Clicks, HitTheTableAsDrawnNotOneNotYetShown)
{
    gamestate shown = seated(3);
    shown.top = 0x15;
    draw(shown);
    const BRect second = view->cardarea(1);
    const BPoint middle((second.left + second.right) / 2, (second.top + second.bottom) / 2);

    gamestate arrived = seated(13);
    arrived.top = 0x0D;  // and the discs, which would lie where nothing was drawn
    view->game = arrived;
    view->request = 0;
    view->MouseDown(middle);
    EXPECT_EQ(view->request, 2 + 1) << "the second card of the three shown";
    const BRect disc = tablelayout(399, 299, arrived).discs[0];
    view->request = 0;
    view->MouseDown(BPoint((disc.left + disc.right) / 2, (disc.top + disc.bottom) / 2));
    EXPECT_EQ(view->request, 0) << "a disc not yet drawn";

    view->redraw();
    view->MouseDown(middle);
    EXPECT_NE(view->request, 2 + 1) << "once drawn, the new table counts";
}

// The re-layout on the pulse, in a window that is not shown: the test calls the pulse.
TEST(Relayout, MovesTheControlsToTheRightHalfOnceTheSizeChanged)
{
    BWindow* window = new BWindow(BRect(100, 100, 499, 399), "relayout", B_DOCUMENT_WINDOW, 0);
    auto* view = new fixedtable(BRect(0, 0, 399, 299));
    window->AddChild(view);
    BView* status = window->FindView("ruk_stt");
    BView* input = window->FindView("input");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(status->Frame(), BRect(199, 0, 399, float(0.7 * 299 - 21)));

    view->Pulse();
    EXPECT_EQ(status->Frame(), BRect(199, 0, 399, float(0.7 * 299 - 21)))
        << "unchanged bounds lay out nothing again";

    view->ResizeTo(501, 300);
    view->Pulse();
    EXPECT_EQ(view->picture()->Bounds(), BRect(0, 0, 501, 300));
    EXPECT_EQ(status->Frame(), BRect(250, 0, 500, float(0.7 * 300 - 21)));
    EXPECT_EQ(static_cast<BTextView*>(status)->TextRect(),
              BRect(10, 10, 250 - 11, float(0.7 * 300 - 31)));
    EXPECT_EQ(input->Frame(), BRect(250, float(0.7 * 300 - 20), 500, float(0.7 * 300 - 20) + 18));
    window->Quit();
}

// In a running window: a resize while a button is held is laid out only after the release.
TEST(Relayout, WaitsWhileAMouseButtonIsHeld)
{
    BApplication app("application/x-vnd.test-relayout");  // outlives the window's thread
    BWindow* window = new BWindow(BRect(100, 100, 499, 399), "relayout", B_DOCUMENT_WINDOW, 0);
    auto* view = new fixedtable(BRect(0, 0, 399, 299));
    window->AddChild(view);
    window->SetPulseRate(20000);
    window->Show();
    const auto post = [&](BMessage message) { BMessenger(window).SendMessage(&message); };
    const auto statusframe = [&] {
        view->peeked = std::promise<BRect>();
        std::future<BRect> frame = view->peeked.get_future();
        BMessenger(view).SendMessage(fourcc("peek"));
        return frame.get();
    };
    const auto mouse = [](uint32 what, int32 buttons) {
        BMessage message(what);
        message.AddFloat("x", 300);  // over the status view: no move request
        message.AddFloat("y", 50);
        message.AddInt32("buttons", buttons);
        return message;
    };
    BMessage resize(B_WINDOW_RESIZED);
    resize.AddFloat("width", 599);
    resize.AddFloat("height", 399);

    // Polls until the test passes, for up to five seconds.
    const auto waitfor = [](const std::function<bool()>& test) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!test()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    };

    post(mouse(B_MOUSE_DOWN, B_PRIMARY_MOUSE_BUTTON));
    post(resize);
    // Ten pulses later the window has handled both messages, and laid out nothing again.
    const int before = view->pulses;
    ASSERT_TRUE(waitfor([&] { return view->pulses >= before + 10; }));
    EXPECT_EQ(statusframe(), BRect(199, 0, 399, float(0.7 * 299 - 21)));

    post(mouse(B_MOUSE_UP, 0));
    EXPECT_TRUE(waitfor([&] { return statusframe() == BRect(299, 0, 598, float(0.7 * 399 - 21)); }))
        << "not laid out again after the button was released";
    BMessenger(window).SendMessage(B_QUIT_REQUESTED);
}

}  // namespace

// After a game at a game night's table the standings lie on a pale sheet over the table,
// between the players' rows and the hand, with the match line when a match was won; a table
// without standings shows no sheet.
TEST_F(TableDrawing, ShowsTheStandingsOverTheTableAfterAGame)
{
    const rgb_color sheet = {246, 242, 228, 255};
    const size at{800, 600};
    const BRect panel(float(0.05 * 800), float(0.47 * 600), float(0.5 * 800), float(0.77 * 600));
    gamestate over = seated();
    over.turn = -1;
    over.place[1] = 1;
    over.place[2] = 2;
    over.place[3] = 3;
    EXPECT_EQ(count(draw(over, at), panel, sheet).matching, 0);

    over.standings = {{"bert", 3}, {"carl", 2}, {"dora", 1}, {"anna", 0}};
    const ruktest::tally plain = count(draw(over, at), panel, sheet);
    EXPECT_GT(plain.matching, int(panel.Width() * panel.Height() / 2)) << "the sheet";
    EXPECT_GT(plain.other, 500) << "the text on it";
    ASSERT_TRUE(tablelayout::shown(view->layout().standings));
    EXPECT_EQ(view->layout().standingrows, 4);

    over.champion = notice::standing{"bert", 3};
    const BBitmap& won = draw(over, at);
    const tablelayout& laid = view->layout();
    const BRect matchline(laid.matchline.x, laid.matchline.y - laid.standingssize,
                          laid.standings.right - 3, laid.matchline.y);
    ASSERT_TRUE(laid.standings.Contains(BPoint(matchline.left, matchline.top)) &&
                laid.standings.Contains(matchline.RightBottom()));
    const ruktest::tally line = count(won, matchline, sheet);
    EXPECT_GT(line.other, 100) << "the match line's text";
    EXPECT_GT(line.matching, line.other) << "on the sheet";
}
