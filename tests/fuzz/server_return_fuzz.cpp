// The first block of a new connection once the cards are dealt, with some seats lost, in the
// game or after it. Input: a shuffle seed, the lost seats (bits 0..3) and whether the game is
// over (bit 4), then the block.

#include "servertable.h"

#include "server/names.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(protocol::maxplayers);
    table.deal(in.byte());
    const std::uint8_t situation = in.byte();
    rules& game = table.host.game();
    if (situation & 0x10)
        game.table.turn = -1;  // as the last table state of a game reports it
    for (int p = 0; p < protocol::maxplayers; p++) {
        if (situation & (1 << p))
            table.host.lose(p, table.now);
    }
    char block[protocol::blocksize];
    in.rest(block);

    protocol::tablestate before[protocol::maxplayers];
    for (int p = 0; p < protocol::maxplayers; p++)
        before[p] = game.table.seenby(p);
    const seats::claimed claim = table.host.claimfor(block);
    const int seat = claim.what == seats::claim::take ? claim.player : -1;
    char answer[protocol::blocksize];
    const bool refused = table.host.refusal(block, answer);
    char name[protocol::namesize];
    const bool asks = protocol::readjoin(block, name);
    fuzz::require(refused == asks, "every join request has an answer, nothing else has");
    fuzz::require(claim.what != seats::claim::replace, "the seats of this table have no key");
    fuzz::require(claim.what != seats::claim::wait || table.host.live(claim.player),
                  "a join waits only for a live seat");
    if (seat >= 0) {
        fuzz::require(asks && name[0] != 0, "only a join request with a name takes a seat");
        fuzz::require(seat < protocol::maxplayers && !table.host.live(seat), "only a lost seat");
        tidyname(name);  // as the seats keep a name
        fuzz::require(std::strcmp(table.host.name(seat), name) == 0, "the seat of that name");
        for (int p = 0; p < seat; p++)
            fuzz::require(table.host.live(p) || std::strcmp(table.host.name(p), name) != 0,
                          "the lowest lost seat of that name");
        table.host.comeback(seat, nullptr);
        fuzz::require(table.host.live(seat), "the seat is live again");
    }
    for (int p = 0; p < protocol::maxplayers; p++)
        fuzz::require(game.table.seenby(p) == before[p], "a newcomer changes nothing of the game");
    table.check();
    return 0;
}
