#include "tablelayout.h"

#include <algorithm>
#include <cmath>

namespace tf = tablefractions;
namespace ff = facefractions;

cardface::cardface(BRect frame) : frame(frame)
{
    const int32 w = int32(std::ceil(frame.right - frame.left));
    const int32 h = int32(std::ceil(frame.bottom - frame.top));
    centre = BPoint(frame.left + float(w / 2), frame.top + float(h / 2));
    numbersize = float(w / ff::numberdivisor);
    wordsize = float(w / ff::worddivisor);
    discradius = float(w / ff::discdivisor);
}

tablelayout::tablelayout(int32 W, int32 H, const gamestate& game)
{
    const auto x = [W](double fraction) { return float(fraction * W); };
    const auto y = [H](double fraction) { return float(fraction * H); };

    seated = game.myno >= 0;
    if (!seated)
        return;

    if (card::uncoloured(game.top)) {
        for (int j = 0; j < card::colours; j++) {
            const double left = tf::discleft[j % 2];
            const double middle = tf::discmiddle[j / 2] * H;
            const double half = tf::discsize / 2 * W;
            discs[j] =
                BRect(x(left), float(middle - half), x(left + tf::discsize), float(middle + half));
        }
    }
    drawplace = BRect(x(tf::pileleft), y(tf::piletop), x(tf::pileright), y(tf::pilebottom));
    if (game.drawcount != 0) {
        drawpile = drawplace;
        drawcount = BPoint(x(tf::drawcountx), y(tf::countsy));
    }
    if (game.discardcount != 0) {
        discardpile =
            BRect(x(tf::discardleft), y(tf::piletop), x(tf::discardright), y(tf::pilebottom));
        discardface = cardface(discardpile);
        discardcount = BPoint(x(tf::discardcountx), y(tf::countsy));
    }

    const int64 n = game.handcount[game.myno];
    handcards = int(std::min<int64>(n, protocol::handsize));
    const double cardwidth = tf::handcardwidth * W;
    const float top = y(tf::handtop);
    const float bottom = y(tf::handbottom);
    for (int64 k = 0; k < handcards; k++) {
        const int64 q = int64(W) * (2 * k + 1) / (2 * n);
        const float left = float(q - cardwidth / 2);
        hand[k] = BRect(left, top, float(left + cardwidth), bottom);
    }
    for (int k = 0; k < handcards; k++)
        handface[k] = cardface(hand[k]);

    drawnumbersize = float(H / tf::drawnumberdivisor);
    textsize = float(H / tf::textdivisor);
    drawnumbershown = game.drawnum > 1;
    if (drawnumbershown)
        drawnumber = BPoint(x(tf::drawnumberx), y(tf::drawnumbery));

    rows = std::min<int>(game.players, protocol::maxplayers);
    for (int i = 0; i < rows; i++) {
        name[i] = BPoint(x(tf::namex), y(tf::rowstep * i + tf::namey));
        place[i] = BPoint(x(tf::placex), y(tf::rowstep * i + tf::placey));
    }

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
    int32 hit = requests::none;
    if (drawplace.Contains(where))
        hit = requests::draw;
    for (int k = 0; k < handcards; k++) {
        if (hand[k].Contains(where))
            hit = requests::card(k);
    }
    for (int j = 0; j < card::colours; j++) {
        if (discs[j].Contains(where))
            hit = requests::colour(j + 1);
    }
    return hit;
}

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
