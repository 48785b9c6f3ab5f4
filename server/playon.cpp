// The table plays on: the server plays the seats nobody else plays, and after a game another
// starts at the same table once every seat has asked for it.

#include "dealer.h"

#include "game/text.h"
#include "server/names.h"

void dealer::fill()
{
    for (int k = 1; !seated.full(); k++) {
        const int n = computer.join(k);
        char text[protocol::blocksize];
        format(text, sizeof text, "join : player %d : [%s]\n", n + 1, seated.name(n));
        tellall(text);
        sendlists();
    }
}

void dealer::sitin()
{
    for (int p = 0; p < seated.count(); p++) {
        if (!computer.sitin(p, seed + std::uint64_t(games)))
            continue;
        computer.show(p, judge.players(), judge.table.seenby(p));
        char text[protocol::blocksize];
        format(text, sizeof text, "computer : player %d : [%s]\n", p + 1, seated.name(p));
        tellall(text);
    }
}

void dealer::computermoves()
{
    for (int p = 0; p < seated.count(); p++) {
        if (auto move = computer.move(p))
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
    if (seated.at(player).asked)
        return;
    seated.at(player).asked = true;
    char text[protocol::blocksize];
    format(text, sizeof text, "again : player %d : [%s]\n", player + 1, seated.name(player));
    tellall(text);
}

bool dealer::everyoneasked() const
{
    for (int p = 0; p < seated.count(); p++) {
        if (!seated.at(p).asked)
            return false;
    }
    return true;
}
