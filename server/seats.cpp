#include "seats.h"

#include "game/text.h"
#include "server/names.h"

#include <cstring>

int seats::join(const char* name, seat_state state)
{
    if (full())
        return -1;
    const int n = taken;
    seat& s = list[n];
    if (name[0] != 0)
        format(s.name, sizeof s.name, "%s", name);
    else
        format(s.name, sizeof s.name, "player%d", n + 1);
    markcontrols(s.name, false);
    char others[protocol::maxplayers][protocol::namesize];
    for (int k = 0; k < n; k++)
        std::memcpy(others[k], list[k].name, protocol::namesize);
    uniquename(s.name, others, n);
    s.state = state;
    taken++;
    return n;
}

void seats::leave(int player)
{
    if (!has(player))
        return;
    for (int k = player; k + 1 < taken; k++)
        list[k] = list[k + 1];
    list[--taken] = seat{};
}

bool seats::lose(int player)
{
    if (!live(player))
        return false;
    list[player].state = seat_state::lost;
    return true;
}

int seats::named(const char* name) const
{
    if (name[0] == 0)
        return -1;
    // The name as the seat keeps it: a name with control bytes comes back to its seat.
    char kept[protocol::namesize];
    format(kept, sizeof kept, "%s", name);
    markcontrols(kept, false);
    for (int p = 0; p < taken; p++) {
        if (std::strcmp(list[p].name, kept) == 0)
            return p;
    }
    return -1;
}

int seats::under(const char* name, seat_state state) const
{
    const int p = named(name);
    return p >= 0 && list[p].state == state ? p : -1;
}

int seats::lostunder(const char* name) const
{
    const int p = named(name);
    return p >= 0 && list[p].state != seat_state::live ? p : -1;
}

bool seats::playbyserver(int player)
{
    if (!has(player) || list[player].state != seat_state::lost)
        return false;
    list[player].state = seat_state::computer;
    return true;
}

bool seats::takeback(int player)
{
    if (!has(player) || list[player].state == seat_state::live)
        return false;
    list[player].state = seat_state::live;
    return true;
}

protocol::playerlist seats::listfor(int player) const
{
    protocol::playerlist l;
    l.players = taken;
    l.myno = player;
    for (int k = 0; k < taken; k++)
        std::memcpy(l.name[k], list[k].name, protocol::namesize);
    return l;
}
