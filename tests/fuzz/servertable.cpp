/*
 * Checks everything a fuzzed dealer does. Each block leaving through checkedoutlet is copied and
 * parsed by kind with the clients' own readers. servertable seats named players, deals, and checks
 * the cards and the turn state. The servertable constructor points its outlet at its dealer, so
 * send can compare table states with the live game. check runs after the deal and is meant to be
 * called again after each pass or block.
 */
#include "servertable.h"

#include "game/card.h"
#include "game/deck.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fuzz {

namespace {

bool zeroended(const char* text, std::size_t size)
{
    return std::memchr(text, 0, size) != nullptr;
}

// What the dealer sends must read back whole through the clients' own readers.
void checklist(protocol::constblock block)
{
    protocol::playerlist list;
    require(protocol::readlist(block, list),
            "player list of 1..4 players that seats its recipient");
    for (int k = 0; k < list.players; k++)
        require(zeroended(&block[protocol::at::listname(k)], protocol::namesize),
                "listed name ends within 15 characters");
}

void checktableblock(const dealer& table, int player, protocol::constblock block)
{
    protocol::tablestate read;
    // Reading the block with the seat count and the recipient must give back exactly what that
    // player sees of the live table.
    require(protocol::readtable(block, table.players(), player, read), "table state readable");
    require(read == table.game().table.seenby(player), "table state shows the table");
    // The hand starts at an offset set by the player count, and the byte just past its last card
    // must lie inside the block and be zero.
    const std::size_t end = protocol::at::tablehand(table.players()) + read.handcount[player];
    require(end < protocol::blocksize && block[end] == 0, "the hand ends with a zero");
}

}  // namespace

void checkedoutlet::send(int player, const char* block)
{
    require(table != nullptr, "outlet attached");
    // The joining player is counted before it is addressed.
    require(player >= -1 && player < table->players(), "block sent to a seat");
    require(player < 0 || table->live(player), "never a block to a lost seat");
    char copy[protocol::blocksize];
    std::memcpy(copy, block, sizeof copy);  // the whole block must be readable
    switch (protocol::kindof(copy)) {
    case protocol::kind::text:
        require(zeroended(copy, sizeof copy), "text line ends within its block");
        break;
    case protocol::kind::join:
        checklist(copy);
        break;
    case protocol::kind::table:
        require(player >= 0, "table state to one player");
        checktableblock(*table, player, copy);
        break;
    default:
        fail("the dealer sends only text lines, player lists and table states");
    }
}

void checkedoutlet::relay(const char* block)
{
    // The kind byte is checked here, and send then runs the same checks on the line as on any text
    // block.
    require(block[0] == char(protocol::kind::text), "only text lines are relayed");
    send(-1, block);
}

void checkedoutlet::notify(int about, const char* block, bool toself)
{
    (void)toself;
    require(about >= 0 && about < table->players(), "a notice about a seat");
    relay(block);
}

void checkedoutlet::log(const char* text)
{
    require(zeroended(text, protocol::blocksize), "log line ends within 256 bytes");
}

servertable::servertable(int players)
{
    out.table = &host;
    for (int i = 0; i < players; i++) {
        char join[protocol::blocksize];
        const char name[] = {'p', char('1' + i), 0};
        protocol::writejoin(join, name);
        require(host.join(join, nullptr), "a join request seats a player");
    }
}

void servertable::deal(unsigned seed)
{
    host.deal(seed);
    check();
}

void servertable::check() const
{
    const game::table& game = host.game().table;
    std::vector<std::uint8_t> cards(game.drawpile, game.drawpile + game.drawcount);
    cards.insert(cards.end(), game.discardpile, game.discardpile + game.discardcount);
    for (int p = 0; p < protocol::maxplayers; p++)
        cards.insert(cards.end(), game.hand[p], game.hand[p] + game.handcount[p]);
    require(cards.size() == decksize, "108 cards on the table");
    require(game.discardcount >= 1, "a card on the discard pile");
    // Cards are mapped to their dealt form first, so that cards changed in play, such as a wild
    // card given a colour, still match their deck entries.
    std::transform(cards.begin(), cards.end(), cards.begin(), card::asdealt);
    std::sort(cards.begin(), cards.end());
    std::vector<std::uint8_t> full(deck.begin(), deck.end());
    std::sort(full.begin(), full.end());
    // The two sorted lists are equal only if every deck card appears exactly once, so one
    // duplicate paired with one missing card fails here even though the count of 108 passed.
    require(cards == full, "every card of the deck once");

    require(game.turn >= -1 && game.turn < game.players, "turn is a player or -1");
    require(game.drawnum >= 1, "a draw takes at least one card");
    require((game.flags() & 0xF0) == 0, "only the four turn flags");
    require(game.placed >= 0 && game.placed <= game.players, "places given out in range");
    for (int p = 0; p < game.players; p++)
        require(game.place[p] <= game.placed, "a place is one given out");
}

}  // namespace fuzz
