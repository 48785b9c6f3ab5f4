// The game connection: joining, the lobby loop and the game loop. One pass of a loop is a
// 10 ms pause and one read of the connection that never waits.

#include "clientapp.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr bigtime_t pass = 10000;
// How long the server may take to send its first block.
constexpr bigtime_t firstblock_limit = 10'000'000;
// The first wait is cut into slices of this length, so that a closed window ends it.
constexpr bigtime_t firstblock_slice = 100'000;

}  // namespace

void clientapp::join()
{
    if (endpoint.InitCheck() != B_OK)
        std::printf("error : BNetEndpoint : InitCheck()\n");
    char block[protocol::blocksize] = {protocol::join};
    std::memcpy(block + 1, state.myname, protocol::namesize);
    if (endpoint.Connect(host, port) != B_OK)
        std::printf("error : BNetEndpoint : Connect()\n");
    endpoint.Send(block, sizeof block, 0);
    if (firstreceive() < 0)
        std::printf("error : BNetEndPoint : Receive()\n");
    endpoint.SetTimeout(1000);
    if (endpoint.SetNonBlocking(true) != B_OK)
        std::printf("error : BNetEndpoint : SetNonBlocking\n");
}

// The server's first block, "you are player n": a failed Receive, or B_TIMED_OUT when none
// came in time. Closing the window ends the wait at once, with nothing read.
int32 clientapp::firstreceive()
{
    const bigtime_t deadline = system_time() + firstblock_limit;
    endpoint.SetTimeout(firstblock_slice);
    for (;;) {
        int32 got = endpoint.Receive(buf, sizeof buf, 0);
        if (got != B_TIMED_OUT)
            return got;
        if (quitflag)
            return 0;
        if (system_time() >= deadline)
            return B_TIMED_OUT;
    }
}

void clientapp::standby()
{
    join();
    for (;;) {
        snooze(pass);
        if (quitflag)
            return;
        if (buf[0] == protocol::join) {
            takelist();
            buf[0] = 0;
        }
        if (buf[0] == protocol::text) {
            showline();
            buf[0] = 0;
        }
        // A table state begins the game, which takes it in on its first pass.
        if (buf[0] == protocol::quit || buf[0] == protocol::table)
            return;
        sendchat();
        endpoint.Receive(buf, sizeof buf, 0);
    }
}

void clientapp::gamemain()
{
    for (;;) {
        snooze(pass);
        if (quitflag)
            return;
        if (buf[0] == protocol::table) {
            taketable();
            buf[0] = 0;
        }
        sendchat();
        if (endpoint.Receive(buf, sizeof buf, 0) > 0) {
            if (buf[0] == protocol::text) {
                showline();
                buf[0] = 0;
            }
            if (buf[0] == protocol::quit)
                return;
        }
        move();
    }
}
