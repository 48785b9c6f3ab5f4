#pragma once
// Where the clients draw their table on the screen, and what a screenshot of it must show.
// Both clients put their window at (100, 100); the table's positions are fractions of the
// view's width W and height H, here at the first size of the window.

#include "xserver.h"

#include "game/protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace ruktest::table {

constexpr int originx = 100;
constexpr int originy = 100;
constexpr double W = 399;
constexpr double H = 299;

const rgb green{0, 204, 0};
const rgb back{68, 68, 68};
const rgb face{223, 215, 208};
const rgb statusback{34, 34, 68};
const rgb black{0, 0, 0};
const rgb white{255, 255, 255};
const rgb ownrow{204, 68, 34};
const rgb marker{221, 238, 119};
const rgb skippedmarker{68, 85, 34};
const rgb drawnumber{238, 136, 119};
const rgb discs[4] = {{170, 0, 0}, {0, 0, 170}, {170, 170, 0}, {0, 170, 0}};
const rgb symbols[4] = {{221, 0, 0}, {0, 0, 221}, {187, 187, 0}, {0, 187, 0}};
// The colours toward which the edges of the symbols blend, and of a wild card's words.
const rgb symbollows[4] = {{238, 136, 136}, {136, 136, 238}, {221, 221, 136}, {136, 221, 136}};
const rgb wildlow{136, 136, 136};

struct point {
    int x, y;
};

// The screen pixels wholly inside the view rectangle, shrunk by inset on every side.
inline box inside(double left, double top, double right, double bottom, int inset = 0)
{
    return {originx + int(std::ceil(left)) + inset, originy + int(std::ceil(top)) + inset,
            originx + int(std::floor(right)) - inset, originy + int(std::floor(bottom)) - inset};
}

inline point middle(box b)
{
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

inline point at(double x, double y)
{
    return {originx + int(x), originy + int(y)};
}

inline box drawpile()
{
    return inside(0.05 * W, 0.1 * H, 0.13 * W, 0.24 * H);
}

inline box discardpile()
{
    return inside(0.17 * W, 0.1 * H, 0.25 * W, 0.24 * H);
}

// Where card k of a hand of n begins. Up to 12 cards, the card centres divide the width into
// equal slots; from 13 on, the cards overlap evenly from 0.01 W to 0.01 W short of the
// right edge.
inline double handleft(int k, int n)
{
    if (n >= 13)
        return 0.01 * W + k * (W - 0.02 * W - 0.08 * W) / (n - 1);
    const long q = long(W) * (2 * k + 1) / (2 * n);
    return double(q) - 0.04 * W;
}

inline box handcard(int k, int n)
{
    const double left = handleft(k, n);
    return inside(left, 0.8 * H, left + 0.08 * W, 0.94 * H);
}

// What is in sight of card k of a hand of n: up to where the next card lies over it.
inline box handshown(int k, int n)
{
    const double left = handleft(k, n);
    const double right = n >= 13 && k + 1 < n ? handleft(k + 1, n) : left + 0.08 * W;
    return inside(left, 0.8 * H, right, 0.94 * H);
}

// The disc of colour choice j (0..3, for colours 1..4) while the top card has no colour.
inline box disc(int j)
{
    const double left = j % 2 == 0 ? 0.05 : 0.17;
    const double centre = j < 2 ? 0.4 * H : 0.55 * H;
    return inside(left * W, centre - 0.04 * W, (left + 0.08) * W, centre + 0.04 * W);
}

// Where player i's name is written: from x 0.32 W on, standing on the line y (0.1 i + 0.1) H.
inline box namerow(int i)
{
    const double baseline = (0.1 * i + 0.1) * H;
    return inside(0.32 * W, baseline - 11, 0.49 * W, baseline + 1);
}

// The chat field of the person's client, under the status view at the right.
inline box chatfield()
{
    return inside(0.5 * W + 22, 0.7 * H - 19, W - 1, 0.7 * H - 2);
}

inline box statusview()
{
    return inside(W - 200, 0, W, 0.7 * H - 21);
}

inline std::function<bool(rgb)> like(rgb colour, int tolerance = 24)
{
    return [colour, tolerance](rgb p) { return near(p, colour, tolerance); };
}

// Text drawn from the low colour to the high: each channel between the two, give or take 8.
inline std::function<bool(rgb)> blended(rgb low, rgb high)
{
    const auto within = [](int v, int a, int b) {
        return v >= std::min(a, b) - 8 && v <= std::max(a, b) + 8;
    };
    return [=](rgb p) {
        return within(p.r, low.r, high.r) && within(p.g, low.g, high.g) &&
               within(p.b, low.b, high.b);
    };
}

// The ink of card c's symbols and index: its colour, or black for a wild card.
inline std::function<bool(rgb)> inkof(std::uint8_t c)
{
    const int colour = c >> 4;
    return colour >= 1 && colour <= 4 ? blended(symbollows[colour - 1], symbols[colour - 1])
                                      : blended(wildlow, black);
}

// The table as player 0 of four sees it: the draw pile's back (with the number of cards a
// draw takes when that is more than one), the top card's face (and the colour discs when it
// has no colour), each hand card of a hand of up to 12, the four names, the marker at the player to move (dark
// while a skip holds the table) and the status view. Coloured cards must show their
// colour's symbol.
inline ::testing::AssertionResult shows(const screenshot& s, int turn, std::uint8_t flags,
                                        int drawnum, std::uint8_t top,
                                        const std::vector<std::uint8_t>& hand, bool marks = false)
{
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool fine = true;
    auto fail = [&](const std::string& what) {
        if (fine)
            result = ::testing::AssertionFailure();
        fine = false;
        result << what << "; ";
    };
    auto card = [&](const std::string& what, box b, std::uint8_t c) {
        const box corners[4] = {{b.right - 4, b.top + 2, b.right - 2, b.top + 4},
                                {b.left + 2, b.bottom - 4, b.left + 4, b.bottom - 2},
                                {b.right - 4, b.bottom - 4, b.right - 2, b.bottom - 2},
                                {b.left + 2, b.top + 2, b.left + 4, b.top + 4}};
        // With marks, a coloured card's mark takes its top left corner.
        for (const box& corner : std::span(corners, marks && (c >> 4) != 0 ? 3 : 4)) {
            if (s.count(corner, like(face, 4)) != 4)
                fail(what + ": no face colour at its corner (" + std::to_string(corner.left) + "," +
                     std::to_string(corner.top) + ")");
        }
        const int colour = c >> 4;
        const rgb symbol = colour >= 1 && colour <= 4 ? symbols[colour - 1] : black;
        if (s.count(b, like(symbol, 40)) < 5)
            fail(what + ": no symbol in its colour");
    };

    for (point p : {at(150, 170), at(10, 290), at(190, 220), at(110, 200)}) {
        if (!near(s.at(p.x, p.y), green, 4))
            fail("no table green at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    }
    const box pile = drawpile();
    const box pileinside{pile.left + 2, pile.top + 2, pile.right - 2, pile.bottom - 2};
    const int pilearea =
        (pileinside.right - pileinside.left) * (pileinside.bottom - pileinside.top);
    const int backs = s.count(pileinside, like(back, 4));
    if (drawnum > 1 ? backs < pilearea / 2 || s.count(pile, like(drawnumber, 40)) < 5
                    : backs != pilearea)
        fail("the draw pile does not show a card's back" +
             std::string(drawnum > 1 ? " with the number to draw" : ""));
    card("the top card", discardpile(), top);
    if (top <= 0x0F) {
        for (int j = 0; j < 4; j++) {
            // Below its middle, clear of a mark there.
            const box d = disc(j);
            const point lower{middle(d).x, middle(d).y + (d.bottom - d.top) * 7 / 20};
            if (!near(s.at(lower.x, lower.y), discs[j], 4))
                fail("no disc of colour " + std::to_string(j + 1));
        }
    } else if (!near(s.at(middle(disc(0)).x, middle(disc(0)).y), green, 4)) {
        fail("a colour disc while the top card has a colour");
    }
    const int n = int(hand.size());
    for (int k = 0; k < n && n < 13; k++) {
        const box b = handcard(k, n);
        card("hand card " + std::to_string(k), b, hand[std::size_t(k)]);
        if (k + 1 < n) {
            const box next = handcard(k + 1, n);
            if (next.left - b.right > 4 &&
                !near(s.at((b.right + next.left) / 2, middle(b).y), green, 4))
                fail("no green between hand cards " + std::to_string(k) + " and " +
                     std::to_string(k + 1));
        }
    }
    for (int i = 0; i < 4; i++) {
        if (s.count(namerow(i), like(i == 0 ? ownrow : black, 40)) < 5)
            fail("no name in row " + std::to_string(i));
    }
    const point arrow = at(0.3 * W, (0.1 * turn + 0.1) * H);
    if (!near(s.at(arrow.x, arrow.y), flags & protocol::skipping ? skippedmarker : marker, 4))
        fail("no marker at player " + std::to_string(turn));
    const box status = statusview();
    const point lower = {middle(status).x, status.bottom - 5};
    if (!near(s.at(lower.x, lower.y), statusback, 4))
        fail("no status view");
    return result;
}

}  // namespace ruktest::table
