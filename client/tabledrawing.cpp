// How the table looks: its colours and how a card is drawn. Where each thing goes is the
// table's layout (client/tablelayout.h).

#include "client/tableview.h"

#include "client/words.h"
#include "game/card.h"
#include "game/text.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const rgb_color black = {0, 0, 0, 255};
const rgb_color textshade = {0, 136, 0, 255};
const rgb_color ownrow = {204, 68, 34, 255};
const rgb_color drawnumhigh = {238, 136, 119, 255};
const rgb_color drawnumlow = {170, 102, 85, 255};
const rgb_color marker = {221, 238, 119, 255};
const rgb_color skippedmarker = {68, 85, 34, 255};
const rgb_color face = {223, 215, 208, 255};
const rgb_color faceedge = {150, 144, 138, 255};  // where a card lies over the one before
const rgb_color back = {68, 68, 68, 255};
const rgb_color wildtextlow = {136, 136, 136, 255};
// The standings panel: a pale card-like sheet with a dark edge.
const rgb_color standingssheet = {246, 242, 228, 255};
const rgb_color standingsedge = {60, 60, 60, 255};

// The colour discs of the colour choice, for colours 1 to 4.
const rgb_color discs[card::colours] = {
    {170, 0, 0, 255}, {0, 0, 170, 255}, {170, 170, 0, 255}, {0, 170, 0, 255}};

// The mark in each colour disc, black or white, whichever stands out on it.
const rgb_color discmarkcolour[card::colours] = {
    {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}};

// The symbol of a card of colour 1 to 4: high and low colour.
const rgb_color symbolhigh[card::colours] = {
    {221, 0, 0, 255}, {0, 0, 221, 255}, {187, 187, 0, 255}, {0, 187, 0, 255}};
const rgb_color symbollow[card::colours] = {
    {238, 136, 136, 255}, {136, 136, 238, 255}, {221, 221, 136, 255}, {136, 221, 136, 255}};

uint32 colourkey(rgb_color c)
{
    return uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
}

// A circle for red, a square for blue, a triangle for yellow and a diamond for green, filling
// area.
void paintmark(BView* view, BRect area, int colour, rgb_color fill)
{
    view->SetHighColor(fill);
    const float middle = (area.left + area.right) / 2;
    const float centre = (area.top + area.bottom) / 2;
    switch (colour) {
    case card::red:
        view->FillEllipse(area);
        break;
    case card::blue:
        view->FillRect(area);
        break;
    case card::yellow:
        view->FillTriangle(BPoint(middle, area.top), BPoint(area.right, area.bottom),
                           BPoint(area.left, area.bottom));
        break;
    default: {
        const BPoint diamond[] = {BPoint(middle, area.top), BPoint(area.right, centre),
                                  BPoint(middle, area.bottom), BPoint(area.left, centre)};
        view->FillPolygon(diamond, 4);
        break;
    }
    }
}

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
    const gamestate game = snapshot();
    const BRect bounds = bitmap->Bounds();
    drawn = tablelayout(int32(std::ceil(bounds.right - bounds.left)),
                        int32(std::ceil(bounds.bottom - bounds.top)), game, order);
    const tablelayout& at = drawn;

    BFont font(*be_plain_font);
    workview->SetLowColor(tablegreen);
    bitmap->Lock();
    bitmap->AddChild(workview);
    workview->FillRect(bounds, B_SOLID_LOW);

    if (at.seated) {
        for (int j = 0; j < card::colours; j++) {
            if (tablelayout::shown(at.discs[j])) {
                workview->SetHighColor(discs[j]);
                workview->FillEllipse(at.discs[j]);
                if (marks)
                    drawmark(at.discmarks[j], j + 1, discmarkcolour[j], discs[j]);
            }
        }
        if (tablelayout::shown(at.drawpile))
            drawcard(cardface(at.drawpile, at.drawpile.Width()), card::back);
        if (tablelayout::shown(at.discardpile))
            drawcard(at.discardface, game.top);
        for (int k = 0; k < at.handcards; k++)
            drawcard(at.handface[k], game.hand[at.shownposition[k]]);

        if (at.drawnumbershown) {
            setsize(workview, font, at.drawnumbersize);
            workview->SetHighColor(drawnumhigh);
            workview->SetLowColor(drawnumlow);
            drawnumber(workview, "%d", game.drawnum, at.drawnumber);
        }

        setsize(workview, font, at.textsize);
        workview->SetHighColor(black);
        workview->SetLowColor(textshade);
        if (tablelayout::shown(at.drawpile))
            drawnumber(workview, "%d", game.drawcount, at.drawcount);
        if (tablelayout::shown(at.discardpile))
            drawnumber(workview, "%d", game.discardcount, at.discardcount);

        for (int i = 0; i < at.rows; i++) {
            workview->SetHighColor(i == game.myno ? ownrow : black);
            workview->DrawString(game.name[i], at.name[i]);
            // A place the game cannot give (a broken peer's) shows the count instead.
            if (const char* label = placelabel(game.place[i]))
                workview->DrawString(label, at.place[i]);
            else
                drawnumber(workview, "%3d", game.handcount[i], at.place[i]);
        }

        if (tablelayout::shown(at.standings))
            drawstandings(game, at);

        if (at.markershown) {
            const bool skipping = game.flags & protocol::skipping;
            workview->SetHighColor(skipping ? skippedmarker : marker);
            workview->FillTriangle(at.markertip, at.markerbase[0], at.markerbase[1]);
        }
    }

    workview->Sync();
    bitmap->RemoveChild(workview);
    bitmap->Unlock();
}

// The totals, highest first, each with the place its seat took in the game just over; a seat
// is found by its name in the player list.
void tableview::drawstandings(const gamestate& game, const tablelayout& at)
{
    workview->SetHighColor(standingsedge);
    workview->FillRect(at.standings);
    workview->SetHighColor(standingssheet);
    workview->FillRect(BRect(at.standings.left + 2, at.standings.top + 2, at.standings.right - 2,
                             at.standings.bottom - 2));

    BFont font(*be_plain_font);
    setsize(workview, font, at.standingssize);
    workview->SetHighColor(black);
    workview->SetLowColor(standingssheet);
    workview->DrawString("standings", at.standingstitle);
    for (int k = 0; k < at.standingrows; k++) {
        const notice::standing& row = game.standings[std::size_t(k)];
        workview->DrawString(row.name.c_str(), at.standingname[k]);
        drawnumber(workview, "%d", row.points, at.standingpoints[k]);
        for (int i = 0; i < game.players && i < protocol::maxplayers; i++) {
            if (row.name != std::string(game.name[i], strnlen(game.name[i], protocol::namesize)))
                continue;
            if (const char* label = placelabel(game.place[i] > 0 ? game.place[i] : game.players))
                workview->DrawString(label, at.standingplace[k]);
            break;
        }
    }
    // Short, to stay on the sheet in the smallest window: the points stand in the rows.
    if (game.champion)
        workview->DrawString((game.champion->name + " wins the match").c_str(), at.matchline);
}

// One card in its frame: its face, or its back.
void tableview::drawcard(const cardface& shape, unsigned char c)
{
    BFont font(*be_plain_font);
    workview->SetHighColor(c == card::back ? back : face);
    workview->FillRoundRect(shape.frame, facefractions::cornerradius, facefractions::cornerradius);
    if (c == card::back)
        return;
    if (shape.overlaps) {
        // The first column of pixels the card covers.
        const BRect frame = shape.frame;
        const float x = std::ceil(frame.left);
        workview->SetHighColor(faceedge);
        workview->FillRect(BRect(x, frame.top + facefractions::cornerradius, x,
                                 frame.bottom - facefractions::cornerradius));
    }

    // A colour nibble no card has (above 4) is drawn as the last colour.
    const int colour = std::min(card::colour(c), card::colours);
    if (colour != card::nocolour) {
        workview->SetHighColor(symbolhigh[colour - 1]);
        workview->SetLowColor(symbollow[colour - 1]);
    }
    const card::facewords words = card::face(card::value(c));
    font_height metrics;
    const auto centred = [&](const char* text, float baseline) {
        const float width = font.StringWidth(text);
        workview->DrawString(text, BPoint(float(shape.centre.x - 0.5 * width), baseline));
    };

    // The colour's mark in the top left corner, under the index.
    if (marks && colour != card::nocolour)
        drawmark(shape.mark, colour, symbolhigh[colour - 1], face);
    // A wild card's words are black, on a disc of its colour once it has one.
    if (card::wildkind(c)) {
        if (colour != card::nocolour)
            workview->FillEllipse(shape.centre, shape.discradius, shape.discradius);
        workview->SetHighColor(black);
        workview->SetLowColor(wildtextlow);
    }
    // A digit fills the card; a word is smaller.
    const bool number = card::value(c) <= card::lastnumber;
    setsize(workview, font, number ? shape.numbersize : shape.wordsize);
    font.GetHeight(&metrics);
    if (words.second == nullptr) {
        centred(words.first,
                float(shape.centre.y + 0.5 * (metrics.ascent + metrics.descent) - metrics.descent));
    } else {
        centred(words.first, shape.centre.y - metrics.descent);
        centred(words.second, shape.centre.y + metrics.ascent);
    }
    // In the top left corner, where the next card leaves it in sight, the index; over the
    // big symbol, which reaches up there on a nearly square card.
    if (shape.indexsize > 0) {
        setsize(workview, font, shape.indexsize);
        workview->DrawString(card::cornerindex(card::value(c)), shape.index);
    }
}

// The mark of a colour, a shape of its own for each, on its background: copied from the one
// drawn first of that size and colours, since filling a shape costs several times a copy.
void tableview::drawmark(BRect area, int colour, rgb_color fill, rgb_color background)
{
    if (!tablelayout::shown(area))
        return;
    const auto key = std::make_tuple(colour, int(area.Width()), int(area.Height()), colourkey(fill),
                                     colourkey(background));
    std::unique_ptr<BBitmap>& made = drawnmarks[key];
    if (made == nullptr) {
        const BRect bounds(0, 0, area.Width(), area.Height());
        made = std::make_unique<BBitmap>(bounds, B_RGB32, true);
        auto* pen = new BView(bounds, "mark", B_FOLLOW_NONE, B_WILL_DRAW);
        made->AddChild(pen);
        pen->SetHighColor(background);
        pen->FillRect(bounds);
        paintmark(pen, bounds, colour, fill);
        pen->Sync();
        made->RemoveChild(pen);
        delete pen;
    }
    workview->DrawBitmap(made.get(), made->Bounds(), area);
}
