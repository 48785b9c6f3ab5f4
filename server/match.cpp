/*
 * Turns finishing places into points on each seat's total and finds a match winner; the won flag
 * set by score() is what makes newgame() restart the totals before the next deal.
 */
#include "match.h"

#include "game/text.h"

int match::pointsfor(int place)
{
    constexpr int byplace[protocol::maxplayers] = {3, 2, 1, 0};
    // Places outside 1..4, including 0 for a hand still holding cards, give 0 points.
    return place >= 1 && place <= protocol::maxplayers ? byplace[place - 1] : 0;
}

void match::newgame(seats& seated)
{
    if (!won)
        return;
    seated.restartpoints();
    won = false;
}

int match::score(seats& seated, const std::uint8_t* place)
{
    int winner = -1;
    for (int p = 0; p < seated.count(); p++) {
        seated.score(p, pointsfor(place[p]));
        const int total = seated.at(p).points;
        // The strict greater-than keeps the earliest seat among equal totals; with target 0 no
        // seat ever wins.
        if (target > 0 && total >= target && (winner < 0 || total > seated.at(winner).points))
            winner = p;
    }
    won = winner >= 0;
    return winner;
}

void match::standings(notice::text& out, const seats& seated)
{
    char names[protocol::maxplayers][protocol::namesize] = {};
    int points[protocol::maxplayers] = {};
    for (int p = 0; p < seated.count(); p++) {
        format(names[p], protocol::namesize, "%s", seated.name(p));
        points[p] = seated.at(p).points;
    }
    notice::writestandings(out, names, points, seated.count());
}
