// The game connection: joining, the lobby loop and the game loop. One pass of a loop is a
// 10 ms pause and one read of the connection that never waits.

#include "clientapp.h"

#include "program/errors.h"

namespace {

// How long the connection and the server's first block may each take.
constexpr bigtime_t joining_limit = 10'000'000;
// Those waits are cut into slices of this length, so that a closed window ends them.
constexpr bigtime_t slice = 100'000;

// Repeats a call that waits one slice at a time until it gives something other than
// B_TIMED_OUT, the window has been closed, or the joining limit has passed.
template <typename Call>
int32 inslices(const std::atomic<uint8>& quitflag, Call call)
{
    const bigtime_t deadline = system_time() + joining_limit;
    for (;;) {
        int32 result = call();
        if (result != B_TIMED_OUT || quitflag || system_time() >= deadline)
            return result;
    }
}

}  // namespace

void clientapp::join()
{
    if (endpoint.InitCheck() != B_OK)
        errors::report(errors::initcheck);
    char block[protocol::blocksize];
    protocol::writejoin(block, state.myname);
    // Both waits end at once when the window is closed; nothing has failed then.
    endpoint.SetTimeout(slice);
    if (inslices(quitflag, [this] { return endpoint.Connect(host, port); }) != B_OK) {
        if (quitflag)
            return;
        errors::report(errors::connect);
    }
    endpoint.Send(block, sizeof block, 0);
    // The server's first block, "you are player n", within the joining limit.
    if (inslices(quitflag, [this] { return endpoint.Receive(buf, sizeof buf, 0); }) < 0 &&
        !quitflag)
        errors::report(errors::receive);
    endpoint.SetTimeout(1000);
    if (endpoint.SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
}

void clientapp::standby()
{
    join();
    for (;;) {
        if (!nextpass() || !lobbyblock(buf))
            return;
        sendchat();
        endpoint.Receive(buf, sizeof buf, 0);
    }
}

// A table state read in one pass is taken in at the start of the next. The move step of the
// pass that read it still works on the table the player last saw: a click names a position
// in the hand that was drawn, and must not be applied to a hand the window has not shown.
void clientapp::gamemain()
{
    for (;;) {
        if (!nextpass())
            return;
        pendingtable(buf);
        sendchat();
        if (endpoint.Receive(buf, sizeof buf, 0) > 0 && !gameblock(buf))
            return;
        move();
    }
}

bool clientapp::lobbyblock(protocol::block block)
{
    switch (protocol::kindof(block)) {
    case protocol::kind::join:
        takelist(block);
        protocol::forget(block);
        return true;
    case protocol::kind::text:
        showline(block);
        protocol::forget(block);
        return true;
    case protocol::kind::quit:
    case protocol::kind::table:
        return false;
    default:
        return true;
    }
}

void clientapp::pendingtable(protocol::block block)
{
    if (protocol::kindof(block) == protocol::kind::table) {
        taketable(block);
        protocol::forget(block);
    }
}

bool clientapp::gameblock(protocol::block block)
{
    if (protocol::kindof(block) == protocol::kind::text) {
        showline(block);
        protocol::forget(block);
    }
    return !protocol::readquit(block);
}
