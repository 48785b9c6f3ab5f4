// The table plays on: the server plays the seats nobody else plays, and after a game another
// starts at the same table once every seat has asked for it.

#include "dealer.h"

#include "game/text.h"
#include "server/names.h"

#include <algorithm>

void dealer::fill()
{
    char name[protocol::namesize];
    for (int k = 1; !seated.full(); k++) {
        format(name, sizeof name, "computer %d", k);
        const int n = seated.join(name, seat_state::computer);
        char text[protocol::blocksize];
        format(text, sizeof text, "join : player %d : [%s]\n", n + 1, seated.name(n));
        tellall(text);
        sendlists();
    }
}

void dealer::sitin()
{
    for (int p = 0; p < seated.count(); p++) {
        if (seated.state(p) != seat_state::lost || !computers.waited(p))
            continue;
        seated.playbyserver(p);
        computers.sitin(p, seed + std::uint64_t(games));
        computers.show(p, judge.players(), judge.table.seenby(p));
        char text[protocol::blocksize];
        format(text, sizeof text, "computer : player %d : [%s]\n", p + 1, seated.name(p));
        tellall(text);
    }
}

void dealer::houseplays()
{
    for (int p = 0; p < seated.count(); p++) {
        if (auto move = computers.move(p))
            judge.accept(p, *move);
    }
}

void dealer::gameover()
{
    if (!judge.over())
        return;  // the server quits in the middle of the game
    char names[protocol::maxplayers][protocol::namesize] = {};
    for (int p = 0; p < seated.count(); p++)
        format(names[p], protocol::namesize, "%s", seated.name(p));
    char line[protocol::blocksize];
    resultline(line, judge.table.place, names, seated.count());
    out.log(line);
    for (int p = 0; p < seated.count(); p++) {
        if (!seated.live(p))
            ask(p);
    }
}

void dealer::ask(int player)
{
    if (asked[player])
        return;
    asked[player] = true;
    char text[protocol::blocksize];
    format(text, sizeof text, "again : player %d : [%s]\n", player + 1, seated.name(player));
    tellall(text);
}

bool dealer::everyoneasked() const
{
    return std::all_of(asked, asked + seated.count(), [](bool a) { return a; });
}
