#include "rukapp.h"

#include "server/rukwindow.h"

#include <cstring>

rukapp::rukapp()
    : gameapp("application/x-vnd.Kolm-ruk", "ruk_server",
              "The table of a card game for four players.")
{
    std::memset(buf, 0, sizeof buf);
    open(new rukwindow(BRect(50, 50, 449, 349)));
    server();
}

rukapp::~rukapp()
{
    for (BNetEndpoint* endpoint : conn)
        delete endpoint;
}

void rukapp::server()
{
    standby();
    gamestart();
    gamemain();
    gameend();
    closewindow();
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
