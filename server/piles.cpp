#include "piles.h"

#include "game/card.h"

#include <utility>

void piles::reset()
{
    for (int i = 0; i < decksize; i++)
        drawpile[i] = deck[size_t(i)];
    drawcount = decksize;
    discardcount = 0;
    placed = 0;
    for (int p = 0; p < protocol::maxplayers; p++) {
        handcount[p] = 0;
        place[p] = 0;
    }
}

void piles::shuffle()
{
    // Every order of the draw pile equally likely (Fisher-Yates), from the table's own
    // generator: a seed gives the same deal whatever else the program draws.
    for (int i = drawcount - 1; i > 0; i--)
        std::swap(drawpile[i], drawpile[random.below(uint32(i + 1))]);
}

void piles::rebuild()
{
    // Every card but the top goes back, bottom card first, losing a chosen wild colour.
    for (int i = 0; i < discardcount - 1; i++)
        drawpile[i] = card::asdealt(discardpile[i]);
    discardpile[0] = discardpile[discardcount - 1];
    drawcount = uint8(discardcount - 1);
    discardcount = 1;
    shuffle();
}

void piles::cget(int player, int n)
{
    for (int k = 0; k < n; k++) {
        if (drawcount == 0 && discardcount > 1)
            rebuild();
        if (drawcount == 0)
            return;  // every other card is in the hands
        drawcount--;
        hand[player][handcount[player]++] = drawpile[drawcount];
    }
}

void piles::cput(int player, int index)
{
    discardpile[discardcount++] = hand[player][index];
    if (handcount[player] == 1)
        place[player] = uint8(++placed);
    handcount[player]--;
    for (int k = index; k < handcount[player]; k++)
        hand[player][k] = hand[player][k + 1];
}

int piles::exist(char player, unsigned char c) const
{
    int found = -1;
    for (int k = 0; k < handcount[int(player)]; k++) {
        if (hand[int(player)][k] == c)
            found = k;
    }
    return found;
}

int piles::total() const
{
    int sum = drawcount + discardcount;
    for (int p = 0; p < protocol::maxplayers; p++)
        sum += handcount[p];
    return sum;
}
