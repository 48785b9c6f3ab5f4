#include "rules.h"

#include "game/card.h"

#include <algorithm>

void rules::deal(int players)
{
    seated = players;
    reset();
    shuffle();
    for (int p = 0; p < seated; p++)
        cget(p, card::dealsize);
    while (card::uncoloured(drawpile[drawcount - 1]))
        shuffle();
    placed = 0;
    turn = 0;
    flags = 0;
    drawnum = 1;
    skipwait = 0;
    phase = announce;
    discardpile[discardcount++] = drawpile[--drawcount];
}

bool rules::begin()
{
    if (placed == seated - 1)
        turn = -1;
    if (over())
        return false;
    phase = waiting;
    return true;
}

void rules::step()
{
    if (phase == waiting && (flags & protocol::skipping)) {
        if (skipwait == 0) {
            flags &= uint8(~protocol::skipping);
            phase = advancing;
        } else {
            skipwait--;
        }
    }
    if (phase == moved)
        examine();
    if (phase == advancing)
        advance();
}

protocol::tablestate rules::tablefor(int player) const
{
    protocol::tablestate t;
    t.turn = turn;
    t.flags = flags;
    t.drawnum = drawnum;
    for (int k = 0; k < seated; k++) {
        t.place[k] = int8(place[k]);
        t.handcount[k] = handcount[k];
    }
    t.drawcount = drawcount;
    t.discardcount = discardcount;
    t.top = top();
    std::copy(hand[player], hand[player] + handcount[player], t.hand);
    return t;
}

bool rules::accept(int player, uint8 m)
{
    if (player != turn || phase != waiting || (flags & protocol::skipping))
        return false;
    move = m;
    phase = moved;
    return true;
}

void rules::examine()
{
    const int8 m = int8(move);
    const uint8 t = top();
    // Read signed, the colour choices 0xF1..0xF4 are negative, and a draw is 0: neither can
    // be looked up as a card, so a hand never turns a colour choice or a draw into a play.
    const int held = m > 0 ? exist(char(turn), uint8(m)) : -1;
    if (held >= 0) {
        if (card::playable(uint8(m), t, drawnum))
            play(held);
        else
            phase = waiting;  // changes nothing; the player moves again
        return;
    }
    if (card::uncoloured(t)) {
        // A colour choice: 1..4 in the low bits; 0 leaves the wild uncoloured and still
        // passes the turn. Other values would put a colour no card has on the table, so
        // they change nothing.
        const int colour = protocol::chosencolour(uint8(m));
        if (colour > card::colours) {
            phase = waiting;
            return;
        }
        discardpile[discardcount - 1] = card::withcolour(t, colour);
        phase = advancing;
        return;
    }
    if (m == protocol::draw) {
        cget(turn, drawnum);
        flags &= uint8(~(protocol::drawtwoopen | protocol::drawfouropen));
        drawnum = 1;
        phase = announce;
        return;
    }
    phase = waiting;  // a card not held
}

void rules::play(int index)
{
    const uint8 m = hand[turn][index];
    cput(turn, index);
    phase = advancing;
    switch (card::value(m)) {
    case card::reverse:
        flags ^= protocol::reversed;
        break;
    case card::skip:
        flags |= protocol::skipping;
        skipwait = skippasses;
        break;
    case card::drawtwo:
        flags |= protocol::drawtwoopen;
        drawnum = int8(drawnum <= 1 ? 2 : drawnum + 2);
        break;
    case card::wild:
        phase = announce;  // the same player chooses the colour
        break;
    case card::wilddrawfour:
        flags |= protocol::drawfouropen;
        drawnum = int8(drawnum <= 1 ? 4 : drawnum + 4);
        phase = announce;
        break;
    default:
        break;
    }
}

void rules::advance()
{
    // Players who have emptied their hands are passed over.
    for (int tries = 0; tries < seated; tries++) {
        if (flags & protocol::reversed)
            turn = int8((seated + turn - 1) % seated);
        else
            turn = int8((turn + 1) % seated);
        if (handcount[turn] > 0)
            break;
    }
    phase = announce;
}
