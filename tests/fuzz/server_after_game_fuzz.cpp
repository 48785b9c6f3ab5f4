// Blocks from the four players after the game is over. Input: a shuffle seed, then for each
// block the sender and the block.

#include "servertable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(protocol::maxplayers);
    table.deal(in.byte());
    rules& game = table.host.game();
    game.table.turn = -1;  // as the last table state of a game reports it
    protocol::tablestate before[protocol::maxplayers];
    for (int p = 0; p < protocol::maxplayers; p++)
        before[p] = game.table.seenby(p);
    while (!in.empty()) {
        const int sender = in.byte() % protocol::maxplayers;
        char block[protocol::blocksize];
        in.block(block);
        table.host.chat(sender, block, table.now);
    }
    for (int p = 0; p < protocol::maxplayers; p++)
        fuzz::require(game.table.seenby(p) == before[p], "chat leaves the table");
    return 0;
}
