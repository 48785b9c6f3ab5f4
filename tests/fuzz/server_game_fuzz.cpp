// Blocks from the four players during the game, from one of the game's situations, chosen
// when the target is built (FUZZ_SITUATION): waiting for an ordinary move, a skip pending,
// a colour to choose for a wild card, or a penalty open. Input: a shuffle seed, then for
// each block the sender and the block; the sender byte's higher bits add up to seven
// passes of the turn loop before the block.

#include "servertable.h"

#include "game/card.h"

#include <functional>
#include <utility>

namespace {

enum situation { waiting, skipping, choosing, penalty };

// Brings a card that fits onto the top of the discard pile, by swapping it with the top.
void puttop(game::table& t, const std::function<bool(std::uint8_t)>& fits)
{
    std::uint8_t& top = t.discardpile[t.discardcount - 1];
    for (int i = 0; i < t.drawcount; i++) {
        if (fits(t.drawpile[i])) {
            std::swap(top, t.drawpile[i]);
            return;
        }
    }
    for (int p = 0; p < protocol::maxplayers; p++) {
        for (int i = 0; i < t.handcount[p]; i++) {
            if (fits(t.hand[p][i])) {
                std::swap(top, t.hand[p][i]);
                return;
            }
        }
    }
}

void arrange(game::table& t, int32& skipwait, situation at, std::uint8_t seed)
{
    switch (at) {
    case waiting:
        break;
    case skipping:  // player 1 is being passed over
        puttop(t, [](std::uint8_t c) { return card::value(c) == card::skip; });
        t.turn = 1;
        t.skipping = true;
        skipwait = 3;
        break;
    case choosing:  // player 0 has laid a wild card
        puttop(t, [](std::uint8_t c) { return card::uncoloured(c); });
        if (seed & 1)
            puttop(t, [](std::uint8_t c) { return c == card::wilddrawfour; });
        break;
    case penalty:  // player 0 has laid a draw two or a coloured wild draw four
        if (seed & 1) {
            puttop(t, [](std::uint8_t c) { return card::value(c) == card::drawtwo; });
            t.drawnum = 2;
        } else {
            puttop(t, [](std::uint8_t c) { return c == card::wilddrawfour; });
            std::uint8_t& top = t.discardpile[t.discardcount - 1];
            top = card::withcolour(top, 1 + seed / 2 % 4);
            t.drawnum = 4;
        }
        t.turn = 1;
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(protocol::maxplayers);
    const std::uint8_t seed = in.byte();
    table.deal(seed);
    rules& game = table.host.game();
    arrange(game.table, game.skipwait, situation(FUZZ_SITUATION), seed);
    table.check();

    while (!in.empty()) {
        const std::uint8_t sender = in.byte();
        for (int extra = sender / 4 % 8; extra >= 0; extra--) {
            if (!table.pass()) {
                fuzz::require(game.over(), "the game ends only when it is over");
                return 0;
            }
            table.check();
        }
        char block[protocol::blocksize];
        in.block(block);
        table.host.receive(sender % protocol::maxplayers, block, table.now);
        table.check();
    }
    return 0;
}
