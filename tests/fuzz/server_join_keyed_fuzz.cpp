// A join request with a seat key and a password at a private table whose seats were taken with
// keys, without one, and by the server ("/fill"), in the lobby or from the deal on with some
// seats lost. Input: the situation (bit 0: dealt; bits 1..4: lost seats), then the block.
// Checks: the request reads back as it was written; only the password lets a join in; a seat
// is claimed only by its own key, or, without a key of its own, by its name; a seat the server
// filled by nobody.

#include "servertable.h"

#include "server/names.h"

#include <cstring>

namespace {

constexpr const char* password = "letmein";
const protocol::seatkey ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const protocol::seatkey twos = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

void join(dealer& host, const char* name, const protocol::joinextras& extras)
{
    char block[protocol::blocksize];
    protocol::writejoin(block, name, extras);
    fuzz::require(host.join(block, nullptr), "a join request seats a player");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::input in(data, size);
    const std::uint8_t situation = in.byte();
    char block[protocol::blocksize];
    in.rest(block);

    char name[protocol::namesize];
    protocol::joinextras extras;
    const bool asks = protocol::readjoin(block, name, extras);
    if (asks) {
        fuzz::require(std::memchr(name, 0, protocol::namesize) != nullptr, "a name ends");
        fuzz::require(!extras.password || (!extras.password->empty() &&
                                           extras.password->size() < protocol::passwordsize),
                      "a password of 1 to 63 bytes");
        char again[protocol::blocksize];
        protocol::writejoin(again, name, extras);
        char reread[protocol::namesize];
        protocol::joinextras rereadextras;
        fuzz::require(protocol::readjoin(again, reread, rereadextras), "written, read again");
        fuzz::require(std::strcmp(reread, name) == 0 && rereadextras == extras,
                      "a join request reads back as it was written");
    }

    fuzz::checkedoutlet out;
    seats seated;
    serveroptions options;
    options.password = password;
    dealer host(out, seated, options);
    out.table = &host;
    join(host, "ann", {ones, password});
    join(host, "bob", {twos, password});
    join(host, "cid", {std::nullopt, password});
    char fill[protocol::blocksize];
    protocol::writetext(fill, "/fill");
    host.chat(0, fill, 0);
    fuzz::require(seated.full() && seated.at(3).serverseat(), "the fourth seat is the server's");

    char answer[protocol::blocksize];
    const bool keptout = host.keepsout(block, answer);
    fuzz::require(keptout == (asks && extras.password != password),
                  "only a join request without the password is kept out");

    if (situation & 1) {
        host.deal(situation);
        for (int p = 0; p < 3; p++) {
            if (situation & (2 << p))
                host.lose(p, 0);
        }
    }
    const seats::claimed claim = host.claimfor(block);
    if (claim.what == seats::claim::none)
        return 0;
    fuzz::require(asks && host.started(), "only a join request from the deal on claims a seat");
    const seat& s = seated.at(claim.player);
    fuzz::require(!s.serverseat(), "nobody claims a seat the server filled");
    if (s.key) {
        fuzz::require(extras.key == s.key, "a keyed seat only with its key");
        fuzz::require((claim.what == seats::claim::replace) == host.live(claim.player),
                      "a live keyed seat is replaced, a lost one taken back");
    } else {
        tidyname(name);
        fuzz::require(std::strcmp(name, s.name) == 0, "a seat without a key by its name");
        fuzz::require((claim.what == seats::claim::wait) == host.live(claim.player),
                      "a join waits for a live seat without a key, takes a lost one");
    }
    host.comeback(claim.player, nullptr);
    fuzz::require(host.live(claim.player), "the seat is live");
    return 0;
}
