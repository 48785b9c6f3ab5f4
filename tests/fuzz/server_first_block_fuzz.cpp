// The first block of a new connection in the lobby, with 0 to 3 players already seated.
// Input: the number seated, then the block.

#include "servertable.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(in.byte() % protocol::maxplayers);
    char block[protocol::blocksize];
    in.rest(block);

    const int before = table.host.players();
    const bool joined = table.host.join(block, nullptr);
    fuzz::require(joined == (protocol::kindof(block) == protocol::kind::join),
                  "only a join request seats");
    fuzz::require(table.host.players() == before + (joined ? 1 : 0), "one seat per join");
    if (joined) {
        const std::size_t length = std::strlen(table.host.name(before));
        fuzz::require(length >= 1 && length < protocol::namesize, "a name of 1..15 characters");
    }
    return 0;
}
