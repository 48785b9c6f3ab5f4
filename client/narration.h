#pragma once
// What the person reads in the status view as the game goes. Two table states in a row
// differ by one move (a card played, cards drawn, a colour chosen) and what follows from it
// (a finish, the direction, a skip, the end), so the lines follow from the two states alone:
// the person can tell what happened between two pictures of the table.

#include "client/gamestate.h"

#include <string>
#include <vector>

// The lines for the step from before to after, seen by player after.myno; none for a state
// that repeats the last. before without a table (discard pile 0) makes after the first.
std::vector<std::string> narrate(const gamestate& before, const gamestate& after);
