#include "rukapp.h"

#include "game/text.h"
#include "server/rukwindow.h"

#include <cstring>

rukapp::rukapp(const serveroptions& options)
    : gameapp("application/x-vnd.Kolm-ruk", "ruk_server",
              "The table of a card game for four players."),
      table(*this, seated, options)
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
    door.arrive(wait,
                [this](std::unique_ptr<BNetEndpoint>& e, protocol::constblock first, bool last) {
                    return table.started() ? readmit(e, first, last) : admit(e, first);
                });
}

arrivals::verdict rukapp::admit(std::unique_ptr<BNetEndpoint>& e, protocol::constblock first)
{
    if (seated.full())
        return arrivals::verdict::later;  // answered once the game has started
    connections::prepare(*e);
    table.join(first, std::move(e));
    return seated.full() ? arrivals::verdict::enough : arrivals::verdict::taken;
}

arrivals::verdict rukapp::readmit(std::unique_ptr<BNetEndpoint>& e, protocol::constblock first,
                                  bool last)
{
    const int n = table.seatfor(first);
    if (n >= 0) {
        connections::prepare(*e);
        table.comeback(n, std::move(e));
        return arrivals::verdict::taken;
    }
    if (!last && table.seatlive(first))
        return arrivals::verdict::later;
    char answer[protocol::blocksize];
    if (table.refusal(first, answer))
        connections::answer(std::move(e), answer);
    return arrivals::verdict::taken;
}

void rukapp::settle()
{
    // Each notice may find another connection lost, and in the lobby the numbers move up:
    // look again from the first seat after every loss.
    for (int p = door.lost(); p >= 0; p = door.lost())
        table.lose(p);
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
