#pragma once
// Where everything on the table goes, worked out from the picture's size and the table alone:
// the drawing paints from it and a click is hit-tested against it, so what is hit is what is
// shown. A thing not shown has an empty rectangle (BRect()) and contains no point.
//
// Every position and size is a fraction of the picture's whole width W or height H, so the
// table scales with the window; the fractions are taken in double precision and the results
// stored as floats.

#include "client/gamestate.h"
#include "client/requests.h"
#include "game/card.h"
#include "interface/Rect.h"

// The fractions of the table, of W (left, right, x) or of H (top, bottom, y).
namespace tablefractions {
// The draw pile, and the discard pile beside it with the card on top.
constexpr double pileleft = 0.05;
constexpr double pileright = 0.13;
constexpr double discardleft = 0.17;
constexpr double discardright = 0.25;
constexpr double piletop = 0.1;
constexpr double pilebottom = 0.24;
// The colour discs in two columns (colours 1 and 3 left, 2 and 4 right) and two rows
// (1 and 2 above): each disc is discsize of W across, around its row's middle.
constexpr double discleft[2] = {0.05, 0.17};
constexpr double discmiddle[2] = {0.4, 0.55};
constexpr double discsize = 0.08;
// The own hand in a row across the whole width: the card centres divide it into equal slots,
// each card handcardwidth of W wide.
constexpr double handcardwidth = 0.08;
constexpr double handtop = 0.8;
constexpr double handbottom = 0.94;
// The draw amount over the draw pile, in a size of H / drawnumberdivisor pixels.
constexpr double drawnumberx = 0.07;
constexpr double drawnumbery = 0.19;
constexpr int drawnumberdivisor = 15;
// The other texts in a size of H / textdivisor pixels: the piles' counts under them, ...
constexpr int textdivisor = 20;
constexpr double drawcountx = 0.06;
constexpr double discardcountx = 0.18;
constexpr double countsy = 0.3;
// ... and a row for each player, rowstep of H below the one before: the name, and under it
// the place or the hand count.
constexpr double namex = 0.32;
constexpr double namey = 0.1;
constexpr double placex = 0.35;
constexpr double placey = 0.15;
constexpr double rowstep = 0.1;
// The marker left of the row of the player to move: a triangle markersize of H from its
// centre to each side, centred on the name's baseline.
constexpr double markerx = 0.3;
constexpr double markersize = 0.02;
}  // namespace tablefractions

struct tablelayout {
    // The layout of the table game drawn into a picture of W by H pixels.
    tablelayout(int32 W, int32 H, const gamestate& game);

    // Whether anything is shown besides the green cloth: not before the own number is known.
    bool seated = false;

    BRect drawpile;  // while it holds cards
    // Where a click draws: the draw pile's place, also while the pile is empty, for a draw
    // then turns the discard pile under its top card over into a new draw pile.
    BRect drawplace;
    BRect discardpile;           // while it holds cards: the card on top
    BRect discs[card::colours];  // while a wild card without a colour is on top
    int handcards = 0;           // the own cards shown, each in hand[k]
    BRect hand[protocol::handsize];

    // The texts, by the left end of their baselines, and the sizes of their fonts.
    float drawnumbersize = 0;
    float textsize = 0;
    bool drawnumbershown = false;  // the draw amount, above 1 only
    BPoint drawnumber;
    BPoint drawcount;     // under the draw pile, while that is shown
    BPoint discardcount;  // under the discard pile, while that is shown
    int rows = 0;         // a row each for the players
    BPoint name[protocol::maxplayers];
    BPoint place[protocol::maxplayers];

    // The marker at the player to move: its tip, pointing up while the direction is reversed
    // and down otherwise, and the two corners of its base.
    bool markershown = false;
    BPoint markertip;
    BPoint markerbase[2];

    // The move request a click at where makes: the last area that holds the point wins (of
    // overlapping cards the one on top, a colour disc over a card or the pile); requests::none
    // when it hits nothing shown.
    int32 request(BPoint where) const;

    // Whether a rectangle of the layout is shown: the empty one is not.
    static bool shown(BRect area) { return area.IsValid(); }
};
