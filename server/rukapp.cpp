#include "rukapp.h"

#include "game/text.h"
#include "server/rukwindow.h"

#include <cstring>

rukapp::rukapp(const serveroptions& options)
    : gameapp("application/x-vnd.Kolm-ruk", "ruk_server",
              "The table of a card game for four players."),
      table(*this, options)
{
    std::memset(buf, 0, sizeof buf);
    open(new rukwindow(BRect(50, 50, 449, 349)));
    server();
}

void rukapp::server()
{
    standby();
    do {
        gamestart();
        gamemain();
    } while (gameend());
    closewindow();
}

void rukapp::arrive(int32 wait)
{
    door.arrive(wait, [this](BNetEndpoint* e, protocol::constblock first, bool last) {
        return table.started() ? readmit(e, first, last) : admit(e, first);
    });
}

// The new connection takes the next seat's number while the dealer reads its first block.
arrivals::verdict rukapp::admit(BNetEndpoint* e, protocol::constblock first)
{
    if (table.seating().full())
        return arrivals::verdict::later;  // answered once the game has started
    const int n = table.players();
    door.seat(n, e);
    if (!table.join(first))
        door.close(n);
    return table.seating().full() ? arrivals::verdict::enough : arrivals::verdict::taken;
}

arrivals::verdict rukapp::readmit(BNetEndpoint* e, protocol::constblock first, bool last)
{
    const int n = table.seatfor(first);
    if (n >= 0) {
        door.seat(n, e);
        table.comeback(n);
        return arrivals::verdict::taken;
    }
    if (!last && table.seatlive(first))
        return arrivals::verdict::later;
    char answer[protocol::blocksize];
    if (table.refusal(first, answer))
        connections::answer(e, answer);
    else
        delete e;
    return arrivals::verdict::taken;
}

void rukapp::settle()
{
    door.closelost([this](int player) { table.lose(player); });
}

void rukapp::relaychat()
{
    for (int i = 0; i < table.players(); i++) {
        if (door.receive(i, buf))
            table.chat(i, buf);
    }
}

void rukapp::send(int player, const char* block)
{
    door.send(player, block);
}

void rukapp::relay(const char* block)
{
    door.relay(block, [this](int player) {
        char text[protocol::blocksize];
        format(text, sizeof text, "chat dropped : player %d : [%s] reads too slowly\n", player + 1,
               table.name(player));
        log(text);
    });
}

void rukapp::vacate(int player)
{
    door.vacate(player);
}

void rukapp::log(const char* text)
{
    mprint(text);
}

bool rukapp::QuitRequested()
{
    char block[protocol::blocksize];
    protocol::writequit(block);
    send(-1, block);
    return true;
}
