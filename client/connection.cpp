// The game connection: joining, the lobby loop and the game loop. One pass of a loop is a
// 10 ms pause and one read of the connection that never waits.

#include "clientapp.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr bigtime_t pass = 10000;
// How long the connection and the server's first block may each take.
constexpr bigtime_t joining_limit = 10'000'000;
// Those waits are cut into slices of this length, so that a closed window ends them.
constexpr bigtime_t slice = 100'000;

}  // namespace

void clientapp::join()
{
    if (endpoint.InitCheck() != B_OK)
        std::printf("error : BNetEndpoint : InitCheck()\n");
    char block[protocol::blocksize] = {protocol::join};
    std::memcpy(block + 1, state.myname, protocol::namesize);
    if (connect() != B_OK) {
        if (quitflag)
            return;
        std::printf("error : BNetEndpoint : Connect()\n");
    }
    endpoint.Send(block, sizeof block, 0);
    if (firstreceive() < 0)
        std::printf("error : BNetEndPoint : Receive()\n");
    endpoint.SetTimeout(1000);
    if (endpoint.SetNonBlocking(true) != B_OK)
        std::printf("error : BNetEndpoint : SetNonBlocking\n");
}

status_t clientapp::connect()
{
    const bigtime_t deadline = system_time() + joining_limit;
    endpoint.SetTimeout(slice);
    for (;;) {
        status_t result = endpoint.Connect(host, port);
        if (result != B_TIMED_OUT || quitflag || system_time() >= deadline)
            return result;
    }
}

// The server's first block, "you are player n": a failed Receive, or B_TIMED_OUT when none
// came in time. Closing the window ends the wait at once, with nothing read.
int32 clientapp::firstreceive()
{
    const bigtime_t deadline = system_time() + joining_limit;
    endpoint.SetTimeout(slice);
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
