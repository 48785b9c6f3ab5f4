// Blocks from the four players after the game is over. Input: a shuffle seed, then for each
// block the sender and the block.

#include "servertable.h"

#include "server/tableblock.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(protocol::maxplayers);
    table.deal(in.byte());
    rules& game = table.table.table();
    game.turn = -1;  // as the last table state of a game reports it
    char before[protocol::maxplayers][protocol::blocksize];
    for (int p = 0; p < protocol::maxplayers; p++)
        tableblock(game, p, before[p]);
    while (!in.empty()) {
        const int sender = in.byte() % protocol::maxplayers;
        char block[protocol::blocksize];
        in.block(block);
        table.table.chat(sender, block);
    }
    for (int p = 0; p < protocol::maxplayers; p++) {
        char after[protocol::blocksize];
        tableblock(game, p, after);
        fuzz::require(std::memcmp(before[p], after, sizeof after) == 0, "chat leaves the table");
    }
    return 0;
}
