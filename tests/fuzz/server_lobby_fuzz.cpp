// Blocks from seated players in the lobby. Input: the number seated less one, then for
// each block the sender and the block. Chat seats nobody, but "/fill" fills the table with
// seats the server plays.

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
        table.host.chat(sender, block, table.now);
        const seats& sitting = table.host.seating();
        fuzz::require(sitting.count() == seated || sitting.full(), "chat seats nobody but /fill");
        for (int p = seated; p < sitting.count(); p++)
            fuzz::require(sitting.state(p) == seat_state::computer, "/fill seats computers");
    }
    return 0;
}
