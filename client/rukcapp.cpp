#include "rukcapp.h"

#include "client/moves.h"
#include "client/rukcwindow.h"

rukcapp::rukcapp(int argc, char** argv, int port)
    : clientapp("application/x-vnd.Kolm-rukc", "ruk_client",
                "A card game for four players over the network.", "", argc, argv, port)
{
    open(new rukcwindow(BRect(100, 100, 499, 399)));
    client();
}

void rukcapp::move()
{
    // Taken and cleared at once: a click is either this pass's request or the next one's.
    const int m = movefor(state, request.exchange(requests::none));
    if (m >= 0)
        sendmove(uint8(m));
}
