// The game connection: joining, the lobby loop and the game loop. One pass of a loop is a
// 10 ms pause and one read of the connection that never waits.

#include "clientapp.h"

#include "display/display.h"
#include "program/errors.h"

#include <algorithm>
#include <string>

namespace {

// How long the connection and the server's first block may each take.
constexpr bigtime_t joining_limit = 10'000'000;
// Those waits are cut into slices of this length, so that a closed window ends them.
constexpr bigtime_t slice = 100'000;
// The endpoint's time-out while the loops poll it, as the game has it: a millisecond.
constexpr bigtime_t polltimeout = 1000;
// The pause before the next try when the server could not be reached.
constexpr bigtime_t retry_gap = 2'000'000;
// How long a headless program tries to take its seat back after a lost connection.
constexpr bigtime_t resume_limit = 60'000'000;
constexpr const char* resumingline = "connection lost: trying again\n";
constexpr const char* resumedline = "back at the table\n";

// Repeats a call that waits one slice at a time until it gives something other than
// B_TIMED_OUT, the window has been closed, or the deadline has passed.
template <typename Call>
int32 inslices(const std::atomic<uint8>& quitflag, Call call,
               bigtime_t deadline = system_time() + joining_limit)
{
    for (;;) {
        int32 result = call();
        if (result != B_TIMED_OUT || quitflag || system_time() >= deadline)
            return result;
    }
}

std::string reason(status_t failure, int port)
{
    switch (failure) {
    case B_NAME_NOT_FOUND:
        return "no such host";
    case B_CONNECTION_REFUSED:
        return "nothing answers on port " + std::to_string(port);
    default:
        return "no answer";
    }
}

}  // namespace

bool clientapp::join()
{
    endpoint.Close();  // a join, a first one or after a lost connection, on a new connection
    if (endpoint.InitCheck() != B_OK)
        errors::report(errors::initcheck);
    char block[protocol::blocksize];
    writejoin(block);
    // Both waits end at once when the window is closed; nothing has failed then.
    endpoint.SetTimeout(slice);
    if (!reach())
        return false;
    send(block);
    // The server's first block, "you are player n", within the joining limit.
    if (inslices(quitflag, [this] { return endpoint.Receive(buf, sizeof buf, 0); }) < 0 &&
        !quitflag)
        errors::report(errors::receive);
    poll();
    return true;
}

void clientapp::poll()
{
    endpoint.SetTimeout(polltimeout);
    if (endpoint.SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
}

bool clientapp::tryseat(std::string& why)
{
    endpoint.Close();  // each try on a new connection
    held.clear();
    if (endpoint.InitCheck() != B_OK)
        errors::report(errors::initcheck);
    endpoint.SetTimeout(slice);
    const status_t reached =
        inslices(quitflag, [this] { return endpoint.Connect(host.c_str(), port); });
    if (reached != B_OK) {
        if (!quitflag && !connectreported) {
            errors::report(errors::connect);
            connectreported = true;
        }
        why = reason(reached, port);
        return false;
    }
    char block[protocol::blocksize];
    writejoin(block);
    send(block);
    const bigtime_t deadline = system_time() + joining_limit;
    std::string said;  // the server's last text line
    for (;;) {
        const int32 got = inslices(
            quitflag, [this] { return endpoint.Receive(buf, sizeof buf, 0); }, deadline);
        if (quitflag) {
            why = "the window was closed";
            return false;
        }
        if (got <= 0) {
            why = endpoint.IsLost() ? (said.empty() ? "it closed the connection" : said)
                                    : "no answer within " +
                                          std::to_string(joining_limit / 1'000'000) + " seconds";
            endpoint.Close();
            return false;
        }
        if (protocol::readquit(buf)) {
            why = "the server has closed the table";
            endpoint.Close();
            return false;
        }
        char text[protocol::blocksize];
        if (protocol::readtext(buf, text)) {
            said = text;
            if (!said.empty() && said.back() == '\n')
                said.pop_back();
        }
        auto& kept = held.emplace_back();
        std::copy(std::begin(buf), std::end(buf), kept.begin());
        protocol::forget(buf);
        gamestate listed = state;
        if (listed.applylist(kept)) {
            seated = true;
            poll();
            return true;
        }
    }
}

bool clientapp::resume()
{
    mprint(resumingline);
    const bigtime_t giveup =
        display::headless() ? system_time() + resume_limit : B_INFINITE_TIMEOUT;
    for (;;) {
        const bigtime_t start = system_time();
        std::string why;
        if (tryseat(why)) {
            mprint(resumedline);
            return true;
        }
        if (quitflag || system_time() >= giveup)
            return false;
        pause(std::min(retry_gap - std::min(retry_gap, system_time() - start),
                       giveup - system_time()));
        if (quitflag)
            return false;
    }
}

// The error line goes out once; the line for people once for every new reason. The time
// tried is counted as the tries' waits plus the pauses between them, which are snoozes like
// every pass of the program.
bool clientapp::reach()
{
    const bigtime_t limit = patience() > 0 ? patience() : B_INFINITE_TIMEOUT;
    bigtime_t tried = 0;
    status_t told = B_OK;
    for (;;) {
        const bigtime_t start = system_time();
        const bigtime_t deadline = start + std::min(joining_limit, limit - tried);
        const status_t result = inslices(
            quitflag, [this] { return endpoint.Connect(host.c_str(), port); }, deadline);
        if (result == B_OK)
            return true;
        if (quitflag)
            return false;
        if (!connectreported) {
            errors::report(errors::connect);
            connectreported = true;
        }
        if (result != told) {
            mprint(("Cannot reach the server at " + host + ", port " + std::to_string(port) + ": " +
                    reason(result, port) + ". Trying again every 2 seconds.\n")
                       .c_str());
            told = result;
        }
        tried += system_time() - start;
        if (tried >= limit) {
            mprint(("Gave up: no server answered at " + host + ", port " + std::to_string(port) +
                    ", within " + std::to_string(limit / 1'000'000) + " seconds.\n")
                       .c_str());
            return false;
        }
        endpoint.Close();  // the next try starts a new connection
        const bigtime_t gap = std::min(retry_gap, limit - tried);
        pause(gap);
        tried += gap;
        if (quitflag)
            return false;
    }
}

void clientapp::pause(bigtime_t wait)
{
    for (bigtime_t waited = 0; waited < wait && !quitflag; waited += slice)
        snooze(std::min(slice, wait - waited));
}

clientapp::ending clientapp::play()
{
    if (!seated && !join())
        return quitflag ? ending::closed : ending::gaveup;
    seated = false;
    ending how = ending::closed;
    if (!standby(how))
        return how;
    gamestart();
    return gamemain();
}

// The lobby's pass handles the block that the pass before read (the first one, the server's
// first block).
bool clientapp::standby(ending& how)
{
    // What the join window's try read: text lines and the player list that seated us.
    for (auto& block : held)
        lobbyblock(block);
    held.clear();
    for (;;) {
        if (!nextpass()) {
            how = ending::closed;
            return false;
        }
        if (!lobbyblock(buf)) {
            if (!protocol::readquit(buf))
                return true;  // a table state: the game has begun
            how = ending::serverquit;
            return false;
        }
        sendchat();
        if (endpoint.Receive(buf, sizeof buf, 0) <= 0 && lost()) {
            how = ending::lost;
            return false;
        }
    }
}

// A table state read in one pass is taken in at the start of the next. The move step of the
// pass that read it still works on the table the player last saw: a click names a position
// in the hand that was drawn, and must not be applied to a hand the window has not shown.
clientapp::ending clientapp::gamemain()
{
    for (;;) {
        if (!nextpass())
            return ending::closed;
        pendingtable(buf);
        sendchat();
        const int32 got = endpoint.Receive(buf, sizeof buf, 0);
        if (got > 0 && !gameblock(buf))
            return ending::serverquit;
        if (got <= 0 && lost())
            return ending::lost;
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
