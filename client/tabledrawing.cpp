// How the table looks. Every position and size is a fraction of the bitmap's whole width W
// or height H, so the table scales with the window; the fractions are taken in double
// precision and stored as floats.

#include "client/tableview.h"

#include "client/words.h"
#include "game/card.h"
#include "game/text.h"

#include <cmath>

namespace {

const rgb_color background = {0, 204, 0, 255};
const rgb_color black = {0, 0, 0, 255};
const rgb_color textshade = {0, 136, 0, 255};
const rgb_color ownrow = {204, 68, 34, 255};
const rgb_color drawnumhigh = {238, 136, 119, 255};
const rgb_color drawnumlow = {170, 102, 85, 255};
const rgb_color marker = {221, 238, 119, 255};
const rgb_color skippedmarker = {68, 85, 34, 255};
const rgb_color face = {223, 215, 208, 255};
const rgb_color back = {68, 68, 68, 255};
const rgb_color wildtextlow = {136, 136, 136, 255};

// The colour discs of the colour choice, for colours 1 to 4.
const rgb_color discs[card::colours] = {
    {170, 0, 0, 255}, {0, 0, 170, 255}, {170, 170, 0, 255}, {0, 170, 0, 255}};

// The symbol of a card of colour 1 to 4: high and low colour.
const rgb_color symbolhigh[card::colours] = {
    {221, 0, 0, 255}, {0, 0, 221, 255}, {187, 187, 0, 255}, {0, 187, 0, 255}};
const rgb_color symbollow[card::colours] = {
    {238, 136, 136, 255}, {136, 136, 238, 255}, {221, 221, 136, 255}, {136, 221, 136, 255}};


void setsize(BView* view, BFont& font, float size)
{
    font.SetSize(size);
    view->SetFont(&font, B_FONT_ALL);
}

void drawnumber(BView* view, const char* format, int value, BPoint where)
{
    char text[16];
    ::format(text, sizeof text, format, value);
    view->DrawString(text, where);
}

}  // namespace

void tableview::redraw()
{
    const gamestate game = table();
    const BRect bounds = bitmap->Bounds();
    const int32 W = int32(std::ceil(bounds.right - bounds.left));
    const int32 H = int32(std::ceil(bounds.bottom - bounds.top));
    const auto x = [W](double fraction) { return float(fraction * W); };
    const auto y = [H](double fraction) { return float(fraction * H); };

    BFont font(*be_plain_font);
    workview->SetLowColor(background);
    bitmap->Lock();
    bitmap->AddChild(workview);
    workview->FillRect(bitmap->Bounds(), B_SOLID_LOW);

    if (game.myno >= 0) {
        // A wild card without a colour on top: the four colours to choose from.
        if (card::uncoloured(game.top)) {
            for (int j = 0; j < card::colours; j++) {
                const double left = j % 2 == 0 ? 0.05 : 0.17;
                const double middle = j < 2 ? 0.4 * H : 0.55 * H;
                colorrect[j] = BRect(x(left), float(middle - 0.04 * W), x(left + 0.08),
                                     float(middle + 0.04 * W));
                workview->SetHighColor(discs[j]);
                workview->FillEllipse(colorrect[j]);
            }
        }
        if (game.drawcount != 0) {
            pilerect = BRect(x(0.05), y(0.1), x(0.13), y(0.24));
            drawcard(pilerect, card::back);
        }
        if (game.discardcount != 0)
            drawcard(BRect(x(0.17), y(0.1), x(0.25), y(0.24)), game.top);

        // The own hand: the card centres divide the width into equal slots.
        const int64 n = game.handcount[game.myno];
        for (int64 k = 0; k < n && k < protocol::handsize; k++) {
            const int64 q = int64(W) * (2 * k + 1) / (2 * n);
            const float left = float(q - 0.04 * W);
            cardrect[k] = BRect(left, y(0.8), float(left + 0.08 * W), y(0.94));
            drawcard(cardrect[k], game.hand[k]);
        }

        if (game.drawnum > 1) {
            setsize(workview, font, float(H / 15));
            workview->SetHighColor(drawnumhigh);
            workview->SetLowColor(drawnumlow);
            drawnumber(workview, "%d", game.drawnum, BPoint(x(0.07), y(0.19)));
        }

        setsize(workview, font, float(H / 20));
        workview->SetHighColor(black);
        workview->SetLowColor(textshade);
        if (game.drawcount != 0)
            drawnumber(workview, "%d", game.drawcount, BPoint(x(0.06), y(0.3)));
        if (game.discardcount != 0)
            drawnumber(workview, "%d", game.discardcount, BPoint(x(0.18), y(0.3)));

        for (int i = 0; i < game.players; i++) {
            workview->SetHighColor(i == game.myno ? ownrow : black);
            workview->DrawString(game.name[i], BPoint(x(0.32), y(0.1 * i + 0.1)));
            const BPoint where(x(0.35), y(0.1 * i + 0.15));
            // A place the game cannot give (a broken peer's) shows the count instead.
            if (const char* label = placelabel(game.place[i]))
                workview->DrawString(label, where);
            else
                drawnumber(workview, "%3d", game.handcount[i], where);
        }

        // The marker at the player to move points up while the direction is reversed.
        if (game.turn >= 0) {
            const bool skipping = game.flags & protocol::skipping;
            workview->SetHighColor(skipping ? skippedmarker : marker);
            const float mx = x(0.3);
            const float my = y(0.1 * game.turn + 0.1);
            const float d = y(0.02);
            if (game.flags & protocol::reversed)
                workview->FillTriangle(BPoint(mx, my - d), BPoint(mx - d, my + d),
                                       BPoint(mx + d, my + d));
            else
                workview->FillTriangle(BPoint(mx, my + d), BPoint(mx - d, my - d),
                                       BPoint(mx + d, my - d));
        }
    }

    workview->Sync();
    bitmap->RemoveChild(workview);
    bitmap->Unlock();
}

// One card filling frame: its face, or its back.
void tableview::drawcard(BRect frame, unsigned char c)
{
    const int32 w = int32(std::ceil(frame.right - frame.left));
    const int32 h = int32(std::ceil(frame.bottom - frame.top));
    BFont font(*be_plain_font);
    workview->SetHighColor(c == card::back ? back : face);
    workview->FillRoundRect(frame, 2.0, 2.0);
    if (c == card::back)
        return;

    // A colour nibble no card has (above 4) is drawn as the last colour.
    const int colour = card::colour(c);
    if (colour != card::nocolour) {
        const int index = std::min(colour, card::colours) - 1;
        workview->SetHighColor(symbolhigh[index]);
        workview->SetLowColor(symbollow[index]);
    }
    const card::facewords words = card::face(card::value(c));
    const float centrex = frame.left + float(w / 2);
    const float centrey = frame.top + float(h / 2);
    font_height metrics;
    const auto centred = [&](const char* text, float baseline) {
        const float width = font.StringWidth(text);
        workview->DrawString(text, BPoint(float(centrex - 0.5 * width), baseline));
    };

    // A wild card's words are black, on a disc of its colour once it has one.
    if (card::wildkind(c)) {
        if (colour != card::nocolour)
            workview->FillEllipse(BPoint(centrex, centrey), float(w / 3), float(w / 3));
        workview->SetHighColor(black);
        workview->SetLowColor(wildtextlow);
    }
    // A digit fills the card; a word is smaller.
    const bool number = card::value(c) <= card::lastnumber;
    setsize(workview, font, number ? float(w / 1.2) : float(w / 2.5));
    font.GetHeight(&metrics);
    if (words.second == nullptr) {
        centred(words.first,
                float(centrey + 0.5 * (metrics.ascent + metrics.descent) - metrics.descent));
    } else {
        centred(words.first, centrey - metrics.descent);
        centred(words.second, centrey + metrics.ascent);
    }
}
