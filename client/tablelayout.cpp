/*
 * Works out, from the picture's size and the game state, where the table view paints and hit-tests
 * everything: the piles, the colour discs, the own hand with each card's face, the texts, the
 * standings panel and the turn marker. The tablelayout constructor fills all of it in one pass and
 * leaves an unseated table empty. cardface places the parts within one card's frame. request reads
 * the finished layout back to turn a click into a move request. stripframes lays out the status
 * strip apart from the table.
 */
#include "tablelayout.h"

#include "interface/Font.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tf = tablefractions;
namespace ff = facefractions;

namespace {

// The width of the widest corner index per pixel of font size, so that every index of a
// hand has one size that fits.
float widestindex()
{
    // Measured once, at size 100 for precision, over every card value up to card::wilddrawfour,
    // then divided back to a width per pixel of size; the static keeps later calls from measuring
    // again.
    static const float widest = [] {
        BFont font(*be_plain_font);
        font.SetSize(100);
        float most = 0;
        for (int value = 0; value <= card::wilddrawfour; value++)
            most = std::max(most, font.StringWidth(card::cornerindex(value)));
        return most / 100;
    }();
    return widest;
}

// The font size of the corner indices of cards of height h of which a strip insight pixels
// wide is in sight.
float indexsize(float h, float insight)
{
    // tall is the size at which a digit fills the index band less its insets above and below, e.g.
    // h = 100 gives (20 − 2) / 0.73 ≈ 24.7; wide is the size at which the widest sign fits in
    // indexwidth of the strip in sight; the smaller wins, and a strip too narrow gives 0, which
    // means no index.
    const double tall = (ff::indexheight * h - 2 * ff::indexinset) / ff::digitheight;
    const double wide = (ff::indexwidth * insight - ff::indexinset) / widestindex();
    return float(std::max(0.0, std::min(tall, wide)));
}

// Where sorting puts a card: by colour, the wild cards (which have none yet) last, and by
// value within a colour.
int sortkey(uint8 c)
{
    // A wild card without a colour gets colours + 1, past every real colour; times 16 the colour
    // outweighs the value as long as values stay below 16, so colour 2 value 5 sorts as 37.
    const int colour = card::uncoloured(c) ? card::colours + 1 : card::colour(c);
    return colour * 16 + card::value(c);
}

}  // namespace

cardface::cardface(BRect frame, float insight, float indexsize) : frame(frame), indexsize(indexsize)
{
    // The integer halves put the centre a whole number of pixels from the frame's corner; e.g. w =
    // 80 gives a digit size of about 66.7, a word size of 32 and a disc radius of 26.
    const int32 w = int32(std::ceil(frame.right - frame.left));
    const int32 h = int32(std::ceil(frame.bottom - frame.top));
    centre = BPoint(frame.left + float(w / 2), frame.top + float(h / 2));
    numbersize = float(w / ff::numberdivisor);
    wordsize = float(w / ff::worddivisor);
    discradius = float(w / ff::discdivisor);
    // Without an index the mark sits markinset below the card's top; with one, markinset below the
    // index band.
    float marktop = frame.top + ff::markinset;
    if (indexsize > 0) {
        // On a whole pixel across, so that each sign is drawn alike on every card of the hand,
        // from the same masks.
        index = BPoint(std::ceil(frame.left + ff::indexinset),
                       float(frame.top + ff::indexinset + ff::digitheight * indexsize));
        marktop = float(frame.top + ff::indexheight * h + ff::markinset);
    }
    // On whole pixels, so that the mark drawn once can be copied to every card.
    const float side = std::floor(std::min(float(ff::markwidth * w), insight - 2 * ff::markinset));
    const float left = std::round(frame.left + ff::markinset);
    marktop = std::round(marktop);
    if (side > 0)
        mark = BRect(left, marktop, left + side - 1, marktop + side - 1);
}

tablelayout::tablelayout(int32 W, int32 H, const gamestate& game, handorder order)
{
    // Every layout value is a fraction of W or H turned into pixels through these two.
    const auto x = [W](double fraction) { return float(fraction * W); };
    const auto y = [H](double fraction) { return float(fraction * H); };

    seated = game.myno >= 0;
    // Before the own number is known, every other member keeps its empty default.
    if (!seated)
        return;
    yourmove = game.maymove();

    // The discs exist only while an uncoloured wild card is on top: slot j goes to column j % 2
    // and row j / 2, and its mark is a whole-pixel square markindisc of the diameter across,
    // centred in the disc; e.g. W = 800 gives a disc 64 across and a mark 28 pixels square.
    if (card::uncoloured(game.top)) {
        for (int j = 0; j < card::colours; j++) {
            const double left = tf::discleft[j % 2];
            const double middle = tf::discmiddle[j / 2] * H;
            const double half = tf::discsize / 2 * W;
            discs[j] =
                BRect(x(left), float(middle - half), x(left + tf::discsize), float(middle + half));
            const double markhalf = ff::markindisc * half;
            const double centre = (left + tf::discsize / 2) * W;
            const float side = std::floor(float(2 * markhalf));
            const float markleft = std::round(float(centre - markhalf));
            const float marktop = std::round(float(middle - markhalf));
            discmarks[j] = BRect(markleft, marktop, markleft + side - 1, marktop + side - 1);
        }
    }
    // drawplace is set even with an empty draw pile, so a click there still draws; drawpile only
    // while cards remain.
    drawplace = BRect(x(tf::pileleft), y(tf::piletop), x(tf::pileright), y(tf::pilebottom));
    if (game.drawcount != 0) {
        drawpile = drawplace;
        drawcount = BPoint(x(tf::drawcountx), y(tf::countsy));
    }
    if (game.discardcount != 0) {
        discardpile =
            BRect(x(tf::discardleft), y(tf::piletop), x(tf::discardright), y(tf::pilebottom));
        // The discard card is wholly in sight and gets no corner index.
        discardface = cardface(discardpile, discardpile.Width());
        discardcount = BPoint(x(tf::discardcountx), y(tf::countsy));
    }

    const int64 n = game.handcount[game.myno];
    handcards = int(std::min<int64>(n, protocol::handsize));
    // Slot k starts at hand position k; sorting only reorders positions, and stable_sort keeps the
    // server's order among equal keys.
    std::iota(shownposition, shownposition + handcards, 0);
    if (order.sorted) {
        std::stable_sort(shownposition, shownposition + handcards, [&](uint8 a, uint8 b) {
            return sortkey(game.hand[a]) < sortkey(game.hand[b]);
        });
    }
    const double cardwidth = tf::handcardwidth * W;
    const float top = y(tf::handtop);
    const float bottom = y(tf::handbottom);
    for (int64 k = 0; k < handcards; k++) {
        // Slot k is centred at W·(2k+1)/(2n) in whole pixels: with W = 800 and n = 4 the centres
        // are 100, 300, 500 and 700, and a card 64 wide in slot 0 spans 68 to 132.
        const int64 q = int64(W) * (2 * k + 1) / (2 * n);
        const float left = float(q - cardwidth / 2);
        hand[k] = BRect(left, top, float(left + cardwidth), bottom);
    }
    // Past sidebyside cards the slots are narrower than a card; fewer cards fan only when the
    // first or last would cross the window's edge.
    fanned = handcards > tf::sidebyside ||
             (handcards > 0 && (hand[0].left < 0 || hand[handcards - 1].right > float(W)));
    if (fanned) {
        // Fanned, the cards spread evenly from fanmargin of W to a last card ending fanmargin from
        // the right: W = 800 with 15 cards puts the first at 8 and steps by 720 / 14 ≈ 51.4
        // pixels.
        const double first = tf::fanmargin * W;
        const double room = W - 2 * first - cardwidth;
        const double step = handcards > 1 ? room / (handcards - 1) : 0;
        for (int k = 0; k < handcards; k++) {
            const float left = float(first + step * k);
            hand[k] = BRect(left, top, float(left + cardwidth), bottom);
        }
    }
    // Each card's visible part ends where the next one begins, so a click on a covered strip hits
    // the card on top; the last card and unfanned cards show whole.
    for (int k = 0; k < handcards; k++) {
        handshown[k] = hand[k];
        if (fanned && k + 1 < handcards)
            handshown[k].right = hand[k + 1].left;
    }
    // Only a fanned hand of several cards shows corner indices, all in one size taken from the
    // first strip, which is as wide as the others but the last.
    const float indexfont =
        fanned && handcards > 1 ? indexsize(bottom - top, handshown[0].Width()) : 0;
    for (int k = 0; k < handcards; k++) {
        handface[k] = cardface(hand[k], handshown[k].Width(), indexfont);
        // The first card lies over nothing, so only later cards of a fan get the overlap edge.
        handface[k].overlaps = fanned && k > 0;
    }

    drawnumbersize = float(H / tf::drawnumberdivisor);
    textsize = float(H / tf::textdivisor);
    drawnumbershown = game.drawnum > 1;
    if (drawnumbershown)
        drawnumber = BPoint(x(tf::drawnumberx), y(tf::drawnumbery));

    // Rows and standings are capped at maxplayers, the size of the arrays they fill.
    rows = std::min<int>(game.players, protocol::maxplayers);
    for (int i = 0; i < rows; i++) {
        name[i] = BPoint(x(tf::namex), y(tf::rowstep * i + tf::namey));
        place[i] = BPoint(x(tf::placex), y(tf::rowstep * i + tf::placey));
    }

    if (!game.standings.empty()) {
        standingrows = int(std::min<std::size_t>(game.standings.size(), protocol::maxplayers));
        // One line for the title, one per seat and one for the match when there is a champion; the
        // panel ends half a line below the last baseline.
        const int lines = 1 + standingrows + (game.champion ? 1 : 0);
        const auto line = [&](int k) { return y(tf::standingstop + tf::standingsstep * (k + 1)); };
        standings = BRect(x(tf::standingsleft), y(tf::standingstop), x(tf::standingsright),
                          y(tf::standingstop + tf::standingsstep * (lines + 0.5)));
        standingssize = float(H / tf::standingsdivisor);
        standingstitle = BPoint(x(tf::standingsnamex), line(0));
        for (int k = 0; k < standingrows; k++) {
            standingname[k] = BPoint(x(tf::standingsnamex), line(k + 1));
            standingpoints[k] = BPoint(x(tf::standingspointsx), line(k + 1));
            standingplace[k] = BPoint(x(tf::standingsplacex), line(k + 1));
        }
        if (game.champion)
            matchline = BPoint(x(tf::standingsnamex), line(standingrows + 1));
    }

    // A negative turn hides the marker.
    markershown = game.turn >= 0;
    if (markershown) {
        const float mx = x(tf::markerx);
        const float my = y(tf::rowstep * game.turn + tf::namey);
        const float d = y(tf::markersize);
        // Pointing up: the tip above the name's baseline, the base below it.
        const float tipside = game.flags & protocol::reversed ? -d : d;
        markertip = BPoint(mx, my + tipside);
        markerbase[0] = BPoint(mx - d, my - tipside);
        markerbase[1] = BPoint(mx + d, my - tipside);
    }
}

int32 tablelayout::request(BPoint where) const
{
    // Later tests override earlier ones, so a colour disc beats a card and a card beats the draw
    // place.
    int32 hit = requests::none;
    if (drawplace.Contains(where))
        hit = requests::draw;
    for (int k = 0; k < handcards; k++) {
        if (handshown[k].Contains(where))
            hit = cardrequest(k);
    }
    for (int j = 0; j < card::colours; j++) {
        if (discs[j].Contains(where))
            hit = requests::colour(j + 1);
    }
    return hit;
}

// At first the strip is a fixed width at the right edge; its parts end above the line at
// ss::height of the view's height, the chat field running from fieldtop to fieldbottom above it.
stripframes stripframes::first(float w, float h)
{
    namespace ss = statusstrip;
    const double end = ss::height * h;
    stripframes made;
    made.status = BRect(w - ss::width, 0, w, float(end - ss::statusbottom));
    made.text =
        BRect(ss::margin, ss::margin, ss::width - ss::margin - 1, float(end - ss::textbottom));
    made.field = BRect(w - ss::width, float(end - ss::fieldtop), w, float(end - ss::fieldbottom));
    return made;
}

stripframes stripframes::relaid(int32 W, int32 H)
{
    namespace ss = statusstrip;
    // After a re-layout the strip takes the right half, rounded down for odd widths, and the chat
    // field keeps a fixed fieldheight instead of ending near the line.
    const int32 half = W / 2;
    const double end = ss::height * H;
    const float left = float(half);
    const float fieldtop = float(end - ss::fieldtop);
    stripframes made;
    made.status = BRect(left, 0, left + float(half), float(end - ss::statusbottom));
    made.text =
        BRect(ss::margin, ss::margin, float(half) - ss::margin - 1, float(end - ss::textbottom));
    made.field = BRect(left, fieldtop, left + float(half), fieldtop + ss::fieldheight);
    return made;
}
