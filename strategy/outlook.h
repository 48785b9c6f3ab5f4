#pragma once
// How likely a player is to take the next open place, judged from a few numbers of the
// table: how many players are left, how many cards it holds and how many of them are wild,
// the fewest any other player holds, and how many players move before it. Learned once,
// from games the playouts' players play among themselves, so that a playout can stop after a
// few dozen moves and still say who is ahead: cheaper than playing on to the end, and less
// noisy.

#include "strategy/playout.h"

namespace strategy {

// The chance, 0..1, that player p (still holding cards) takes the next open place.
double outlook(const game::table& table, int p);

// Learns the outlook now rather than at its first use: about a fifth of a second, once in a
// program's life.
void learnoutlook();

}  // namespace strategy
