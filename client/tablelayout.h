#pragma once
// Where everything on the table goes, worked out from the picture's size and the table alone:
// the view keeps the layout of the picture it drew, paints from it and hit-tests clicks and
// its keyboard selection against it, so what is hit is what is shown. A thing not shown has
// an empty rectangle (BRect()) and contains no point.
//
// Every position and size is a fraction of the picture's whole width W or height H, so the
// table scales with the window; the fractions are taken in double precision and the results
// stored as floats. A card's face is laid out from its own frame (cardface), and the status
// strip at the right from the view's size (stripframes).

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
// each card handcardwidth of W wide. Where that makes the cards overlap or reach past the
// window's edge, the hand is fanned instead: the cards overlap evenly from fanmargin of W
// at the left to fanmargin of W from the right edge, and each shows its corner index.
constexpr double handcardwidth = 0.08;
constexpr double handtop = 0.8;
constexpr double handbottom = 0.94;
constexpr int sidebyside = 12;  // from 13 cards on, a slot is narrower than a card
constexpr double fanmargin = 0.01;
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
// After a game at a game night's table, until the next deal: the standings in a panel over
// the table between the players' rows and the hand, a line each for the title, the seats
// (name, total, the place of the last game) and the match won, in a size of H /
// standingsdivisor pixels.
constexpr double standingsleft = 0.05;
constexpr double standingsright = 0.5;
constexpr double standingstop = 0.47;
constexpr double standingsstep = 0.047;
constexpr double standingsnamex = 0.07;
constexpr double standingspointsx = 0.3;
constexpr double standingsplacex = 0.4;
constexpr int standingsdivisor = 26;
}  // namespace tablefractions

// The parts of one card's face, laid out in its frame; w and h are the frame's width and
// height rounded up to whole pixels, and the divisions of whole numbers drop the remainder.
namespace facefractions {
constexpr float cornerradius = 2;      // of the rounded corners, in pixels at every size
constexpr double numberdivisor = 1.2;  // a digit's font size is w / numberdivisor
constexpr double worddivisor = 2.5;    // a word's ("Rev", "Wild") w / worddivisor
constexpr int discdivisor = 3;         // a coloured wild card's disc has a radius of w / 3
// The corner index stands in the top indexheight of the card, indexinset pixels in from its
// top and left edges, in the part of the card that the next one leaves in sight. Its size
// is chosen so that a digit, digitheight of the font's size tall in DejaVu Sans, fills that
// height, or less where the index's widest sign would take more than indexwidth of the part
// in sight (the rest keeps it apart from the next card's index).
constexpr double indexheight = 0.2;
constexpr float indexinset = 1;
constexpr double digitheight = 0.73;
constexpr double indexwidth = 0.8;
// The colour mark: a shape markwidth of w across in the top left corner, markinset pixels
// from the edges (under the index where the card shows one), never wider than the part in
// sight.
constexpr double markwidth = 0.25;
constexpr float markinset = 2;
// The mark in a colour disc, markindisc of the disc's diameter across.
constexpr double markindisc = 0.45;
}  // namespace facefractions

struct cardface {
    cardface() = default;
    // The face in frame, of which the part insight pixels wide from the left is not covered
    // by a later card; indexsize is the corner index's font size, 0 for no index.
    cardface(BRect frame, float insight, float indexsize = 0);

    BRect frame;
    BPoint centre;         // of the big symbol, and of a wild card's disc of its colour
    float numbersize = 0;  // the font size of a digit, which fills the card
    float wordsize = 0;    // of a word
    float discradius = 0;
    // The corner index, by the left end of its baseline; indexsize 0 when it is not shown.
    float indexsize = 0;
    BPoint index;
    // Whether the card lies over the one before it, which an edge along its left side shows.
    bool overlaps = false;
    BRect mark;  // where the colour's mark goes, when marks are shown, on whole pixels
};

// How the person asked for the hand to be shown.
struct handorder {
    bool sorted = false;  // by colour and value, the wild cards last; else the server's order
};

struct tablelayout {
    tablelayout() = default;
    // The layout of the table game drawn into a picture of W by H pixels.
    tablelayout(int32 W, int32 H, const gamestate& game, handorder order = {});

    // Whether anything is shown besides the green cloth: not before the own number is known.
    bool seated = false;
    // Whether the table waits for this player's move (its turn, and no skip holding it).
    bool yourmove = false;

    BRect drawpile;  // while it holds cards
    // Where a click draws: the draw pile's place, also while the pile is empty, for a draw
    // then turns the discard pile under its top card over into a new draw pile.
    BRect drawplace;
    BRect discardpile;  // while it holds cards: the card on top
    cardface discardface;
    BRect discs[card::colours];  // while a wild card without a colour is on top
    BRect discmarks[card::colours];

    // The own cards shown, in slots from the left: slot k shows the card at position
    // shownposition[k] of the hand as the server sent it, in hand[k]; of it, the part in
    // sight (the whole card unless a later one lies over it) is handshown[k], which a click
    // hits.
    int handcards = 0;
    bool fanned = false;  // the cards overlap, each with its corner index
    BRect hand[protocol::handsize];
    BRect handshown[protocol::handsize];
    cardface handface[protocol::handsize];
    uint8 shownposition[protocol::handsize] = {};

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

    // The standings panel while the game night's standings are known (see tablefractions):
    // its frame, the baselines' left ends of its title, of each row's name, total and last
    // place, and of the match line when a match was won; its font size.
    BRect standings;
    BPoint standingstitle;
    int standingrows = 0;
    BPoint standingname[protocol::maxplayers];
    BPoint standingpoints[protocol::maxplayers];
    BPoint standingplace[protocol::maxplayers];
    BPoint matchline;  // only with a match won
    float standingssize = 0;

    // The marker at the player to move: its tip, pointing up while the direction is reversed
    // and down otherwise, and the two corners of its base.
    bool markershown = false;
    BPoint markertip;
    BPoint markerbase[2];

    // The move request a click at where makes: the last area that holds the point wins (of
    // overlapping cards the one on top, a colour disc over a card or the pile); requests::none
    // when it hits nothing shown.
    int32 request(BPoint where) const;
    // The request of the card in slot k, which names its position in the server's order.
    int32 cardrequest(int slot) const { return requests::card(shownposition[slot]); }

    // Whether a rectangle of the layout is shown: the empty one is not.
    static bool shown(BRect area) { return area.IsValid(); }
};

// The status strip at the right of the view: the status view, and under it the chat field
// of the person's client. It is width wide at first and takes the right half of the view
// from the first re-layout on; its parts stand above the line at height times the view's
// height (the strip's end), by these distances in pixels.
namespace statusstrip {
constexpr float width = 200;
constexpr double height = 0.7;
constexpr float statusbottom = 21;  // the status view's bottom edge
constexpr float margin = 10;        // the status text from the status view's edges
constexpr float textbottom = 31;    // the status text's bottom: the status view's, less a margin
constexpr float fieldtop = 20;      // the chat field's top, a pixel below the status view
constexpr float fieldbottom = 1;    // the chat field's bottom at first
constexpr float fieldheight = 18;   // the chat field's height after a re-layout
}  // namespace statusstrip

// Where the parts of the status strip go in a view of w by h pixels (its bounds' width and
// height rounded up): at first, the strip's width at the right edge; after a re-layout, the
// right half.
struct stripframes {
    static stripframes first(float w, float h);
    static stripframes relaid(int32 W, int32 H);

    BRect status;  // the status view, in the table view
    BRect text;    // its text, in the status view
    BRect field;   // the chat field, in the table view
};
