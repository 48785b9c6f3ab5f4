/*
 * Paces the table as a state machine: deal resets it to announce, begin turns announce into
 * waiting unless the game is over, accept stores the move of the player in turn as moved, and
 * proceed examines that move or counts a skip down.
 */
#include "rules.h"

void rules::deal(unsigned seed, int players)
{
    random = generator(seed);
    table.deal(random, players);
    skipwait = 0;
    phase = announce;
    moves = 0;
}

bool rules::begin()
{
    if (table.decided())
        table.turn = -1;
    if (over())
        return false;
    phase = waiting;
    return true;
}

void rules::proceed()
{
    if (phase == waiting && table.skipping) {
        // Counting down from skippasses, the skip ends at the 101st proceed call that finds the
        // table waiting.
        if (skipwait == 0) {
            table.endskip();
            phase = announce;
        } else {
            skipwait--;
        }
    }
    if (phase == moved)
        examine();
}

bool rules::accept(int player, uint8 m)
{
    if (player != table.turn || phase != waiting || table.skipping)
        return false;
    move = m;
    phase = moved;
    return true;
}

void rules::examine()
{
    if (!table.move(move, random)) {
        phase = waiting;  // changes nothing; the player moves again
        return;
    }
    moves++;
    if (table.skipping)
        skipwait = skippasses;
    phase = announce;
}
