#pragma once
// The table state block ('C') as player sees it: the shared table and that player's hand.

#include "server/rules.h"

void tableblock(const rules& game, int player, char (&block)[protocol::blocksize]);
