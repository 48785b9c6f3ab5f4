#include "rukapp.h"

#include "interface/Alert.h"
#include "server/rukview.h"
#include "server/rukwindow.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const about_text =
    "ruk_server ver.0.00   2012. 2.12\n"
    "\n"
    "The table of a card game for four players.\n"
    "Written for Linux desktops by the ruk team.";

}  // namespace

rukapp::rukapp() : BApplication("application/x-vnd.Kolm-ruk")
{
    std::memset(buf, 0, sizeof buf);
    window = new rukwindow(BRect(50, 50, 449, 349));
    windowtarget = BMessenger(window);
    logtarget = BMessenger(window->view);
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
    windowtarget.SendMessage(B_QUIT_REQUESTED);
}

void rukapp::send(int player, const char* block)
{
    int first = player < 0 ? 0 : player;
    int last = player < 0 ? table.players() - 1 : player;
    for (int i = first; i <= last; i++) {
        if (conn[i] == nullptr || conn[i]->Send(block, protocol::blocksize, 0) < 1)
            std::printf("error : BNetEndpoint : Send\n");
    }
}

void rukapp::log(const char* text)
{
    BMessage message(fourcc("prnt"));
    message.AddString("str", text);
    logtarget.SendMessage(&message, nullptr, B_INFINITE_TIMEOUT);
}

bool rukapp::QuitRequested()
{
    char block[protocol::blocksize];
    protocol::writequit(block);
    send(-1, block);
    return true;
}

void rukapp::AboutRequested()
{
    (new BAlert("", about_text, "Thank you", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT))
        ->Go();
}
