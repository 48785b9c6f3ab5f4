// Blocks of one kind from the server, in the lobby or in the game, chosen when the target is
// built (FUZZ_KIND, the kind byte; FUZZ_PHASE, 0 for the lobby and 1 for the game). Every
// block the input holds gets that kind byte.
//
// In the lobby the blocks go to a client that has just joined and heard its player list
// (unless player lists are what the target tries); a table state that ends the lobby is then
// taken in by the game's first pass, as the client would. In the game the
// client first takes a player list (its shape from the input's first byte) and a table state,
// then the blocks, one game pass each.

#include "fuzzclient.h"
#include "fuzzinput.h"

#include "game/card.h"
#include "game/tablerules.h"

#include <algorithm>
#include <iterator>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kind = char(FUZZ_KIND);
constexpr bool ingame = FUZZ_PHASE == 1;

fuzz::fuzzclient* client = nullptr;

// Players named anna, bert, ..., with this client as player me.
void listblock(char (&block)[protocol::blocksize], int players, int me)
{
    const char* names[protocol::maxplayers] = {"anna", "bert", "carl", "dora"};
    protocol::playerlist list;
    list.myno = me;
    list.players = players;
    for (int k = 0; k < players; k++)
        std::strcpy(list.name[k], names[k]);
    protocol::writelist(block, list);
}

// The first table state of a game of four as the server sends it to player 0, which holds
// seven cards (a client seated at another number or with fewer players reads it as its own).
void firsttable(char (&block)[protocol::blocksize])
{
    protocol::tablestate table;
    table.turn = 0;
    table.drawnum = 1;
    table.drawcount = 79;
    table.discardcount = 1;
    for (std::uint8_t& count : table.handcount)
        count = game::tablerules().cards;
    table.top = 0x23;
    const std::uint8_t hand[] = {0x11, 0x15, 0x2C, 0x0D, 0x3B, 0x4A, 0x0E};
    std::copy(std::begin(hand), std::end(hand), table.hand);
    protocol::writetable(block, table, protocol::maxplayers, 0);
}

void lobby(fuzz::input& in)
{
    char block[protocol::blocksize];
    bool going = true;
    // Right after its join a client hears its player list, unless that is what is tried.
    if (protocol::kind(kind) != protocol::kind::join) {
        listblock(block, protocol::maxplayers, 2);
        going = client->lobbypass(block);
    }
    while (going && !in.empty()) {
        in.block(block);
        block[0] = kind;
        going = client->lobbypass(block);
    }
    if (going) {  // the server starts the game
        firsttable(block);
        going = client->lobbypass(block);
    }
    if (protocol::kindof(block) == protocol::kind::table) {
        char none[protocol::blocksize] = {};
        client->gamepass(block);
        client->gamepass(none);
    }
}

void playing(fuzz::input& in)
{
    const std::uint8_t shape = in.byte();
    const int players = 1 + shape % protocol::maxplayers;
    char block[protocol::blocksize];
    listblock(block, players, shape / 4 % players);
    client->lobbypass(block);
    firsttable(block);
    client->lobbypass(block);
    bool going = client->gamepass(block);
    while (going && !in.empty()) {
        in.block(block);
        block[0] = kind;
        going = client->gamepass(block);
    }
    if (going)
        client->lastpass();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("RUK_HEADLESS", "1", 1);
    client = new fuzz::fuzzclient;  // lives as long as the process, as the client does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    client->restart();
    if (ingame)
        playing(in);
    else
        lobby(in);
    client->catchup();
    return 0;
}
