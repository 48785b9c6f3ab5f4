// The door as the dealer sees it: first blocks of new connections in any order with closes
// of seated ones, in the lobby, at the deal and after it, with chat and game passes between.
// Input: a stream of actions, each a byte (what, and whose) and for a first block or a chat
// line a block.

#include "servertable.h"

#include "game/text.h"

#include <cstring>

namespace {

void checkseats(const dealer& host)
{
    const seats& s = host.seating();
    fuzz::require(s.count() >= 0 && s.count() <= protocol::maxplayers, "at most four seats");
    for (int p = 0; p < s.count(); p++) {
        const char* name = s.name(p);
        fuzz::require(std::memchr(name, 0, protocol::namesize) != nullptr, "a name ends");
        fuzz::require(name[0] != 0, "every seat has a name");
        char marked[protocol::namesize];
        std::memcpy(marked, name, sizeof marked);
        markcontrols(marked, false);
        fuzz::require(std::strcmp(marked, name) == 0,
                      "a name is valid UTF-8 without a control or format character");
        fuzz::require(std::strpbrk(name, "[]") == nullptr, "no bracket in a name");
        fuzz::require(name[std::strlen(name) - 1] != ' ', "no blank at a name's end");
        fuzz::require(host.started() || host.live(p), "in the lobby every seat is live");
        for (int q = 0; q < p; q++)
            fuzz::require(!s.at(p).key || s.at(p).key != s.at(q).key, "a key holds one seat");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    fuzz::servertable table(0);
    dealer& host = table.host;
    char block[protocol::blocksize];
    while (!in.empty()) {
        const std::uint8_t action = in.byte();
        const int who = (action >> 4) % protocol::maxplayers;
        switch (action % 5) {
        case 0: {  // a new connection's first block
            in.block(block);
            if (!host.started()) {
                const int before = host.players();
                char name[protocol::namesize];
                protocol::joinextras extras;
                const bool owner = protocol::readjoin(block, name, extras) && extras.key &&
                                   host.seating().keyed(*extras.key) >= 0;
                const bool joined = host.join(block, nullptr);
                fuzz::require(host.players() == before + (joined && !owner ? 1 : 0),
                              "one seat per join; a seat's key takes the seat again");
                break;
            }
            const seats::claimed claim = host.claimfor(block);
            const int seat = claim.what == seats::claim::take || claim.what == seats::claim::replace
                                 ? claim.player
                                 : -1;
            char answer[protocol::blocksize];
            if (seat >= 0) {
                fuzz::require(host.live(seat) == (claim.what == seats::claim::replace),
                              "a live seat is replaced, a lost one taken back");
                host.comeback(seat, nullptr);
                fuzz::require(host.live(seat), "the seat is live again");
            } else {
                host.refusal(block, answer);
            }
            break;
        }
        case 1:  // a seated connection closes
            if (who < host.players()) {
                const int before = host.players();
                host.lose(who, table.now);
                fuzz::require(host.players() == before - (host.started() ? 0 : 1),
                              "a seat leaves only in the lobby");
            }
            break;
        case 2:  // four are seated: the deal
            if (!host.started() && host.seating().full())
                table.deal(action);
            break;
        case 3:  // a block from a seat
            in.block(block);
            if (who < host.players() && host.live(who))
                host.receive(who, block, table.now);
            break;
        default:
            if (host.started())
                table.pass();
            break;
        }
        checkseats(host);
        if (host.started())
            table.check();
    }
    return 0;
}
