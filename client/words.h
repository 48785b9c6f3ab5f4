#pragma once
// The words the client shows for the game: a card by the name of its colour and what its
// face says, and a finishing place.

#include "kernel/OS.h"

#include <string>

// "blue 7", "red Skip", "Wild", "Wild Draw", "green Wild" (a wild whose colour is chosen).
std::string cardname(uint8 card);

// "1st" to "4th" for the places 1 to 4; null for any other.
const char* placelabel(int place);

// What the card on top asks of the person while a penalty of drawnum cards is open: "draw 4
// or stack a Wild Draw", "draw 2 or stack a Draw"; "draw 2" where the table's rules do not
// stack.
std::string penaltywords(int drawnum, uint8 top, bool stacking = true);
