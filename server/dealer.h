#pragma once
// What the server does with each block a player sends, apart from the network: the join of
// a new connection, the relay of chat, the moves of the game, and the table states and
// notices that answer them. Whatever a block holds, it is read within its 256 bytes, and
// nothing it says can put a card in two places or a player number out of range.

#include "server/outlet.h"
#include "server/rules.h"

class dealer {
public:
    explicit dealer(outlet& out) : out(out) { game.players = 0; }

    // A new connection's first block: a join request seats it as the next player, with the
    // announcements and player lists that go with it. False when it is not a join request,
    // or when the table is full; the connection is then to be closed.
    bool join(protocol::constblock block);
    // A later block in the lobby or after the game: a text line is relayed to everybody,
    // the sender included, and logged; every other block is dropped.
    void chat(int player, protocol::constblock block);
    // A block during the game: chat as above, and a move is offered to the rules.
    void play(int player, protocol::constblock block);

    // A text line to everybody, and to the log.
    void tellall(const char* text);
    // Shuffles and deals: the game starts.
    void deal();
    // The start of a game pass: the table states when a turn begins, then the rules' step.
    // False once the game is over (the last table states have gone out).
    bool pass();

    int players() const { return game.players; }
    const char* name(int player) const { return names[player]; }
    const rules& table() const { return game; }
    rules& table() { return game; }

private:
    void sendlist();
    void sendtables();

    outlet& out;
    rules game;
    char names[protocol::maxplayers][protocol::namesize] = {};
};
