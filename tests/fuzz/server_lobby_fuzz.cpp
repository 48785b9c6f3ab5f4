// Blocks from seated players in the lobby. Input: the number seated less one, then for
// each block the sender and the block.

#include "servertable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    const int seated = 1 + in.byte() % protocol::maxplayers;
    fuzz::servertable table(seated);
    while (!in.empty()) {
        const int sender = in.byte() % seated;
        char block[protocol::blocksize];
        in.block(block);
        table.host.chat(sender, block);
        fuzz::require(table.host.players() == seated, "chat seats nobody");
    }
    return 0;
}
