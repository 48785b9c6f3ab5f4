#include "connections.h"

#include "game/notices.h"
#include "program/errors.h"
#include "server/peers.h"

#include <poll.h>

#include <cerrno>

#include <map>

#include <utility>
#include <vector>

bool connections::listen(int port)
{
    bool listening = true;
    if (listener.InitCheck() != B_OK) {
        errors::report(errors::initcheck);
        listening = false;
    }
    if (listener.Bind(port) != B_OK) {
        errors::report(errors::bind);
        listening = false;
    }
    // The kernel's queue has room for as many connections as the lobby keeps waiting: with a
    // shorter one, a burst of strangers makes it drop a player's connection attempt, and the
    // player's system tries again only a second later.
    if (listener.Listen(arrivals::capacity) != B_OK) {
        errors::report(errors::listen);
        listening = false;
    }
    return listening;
}

void connections::arrive(int32 wait, const arrivals::decider& first)
{
    await(wait);
    // What waits is read before anything new comes in: a whole first block is never lost to
    // make room, and a join request that came during the wait is answered in this pass.
    bool reading = newcomers.poll(system_time(), first);
    bool accepted = false;
    std::map<peer, int> taken;  // in this pass
    for (int k = 0; k < acceptsperpass; k++) {
        std::unique_ptr<BNetEndpoint> e(listener.Accept(0));
        if (e == nullptr)
            break;
        if (++taken[peerof(*e)] > peraddress) {
            if (reading)
                reading = arrivals::once(std::move(e), first);
            continue;
        }
        if (reading && newcomers.full())
            reading = newcomers.poll(system_time(), first);
        newcomers.add(std::move(e), system_time());
        accepted = true;
    }
    if (reading && accepted)
        newcomers.poll(system_time(), first);
}

void connections::await(int32 wait) const
{
    if (wait <= 0)
        return;
    std::vector<int> sockets{listener.Socket()};
    newcomers.sockets(sockets);
    std::vector<pollfd> fds;
    for (int s : sockets)
        fds.push_back({s, POLLIN, 0});
    const bigtime_t deadline = system_time() + bigtime_t(wait) * 1000;
    for (bigtime_t left = deadline - system_time(); left > 0; left = deadline - system_time()) {
        const int n = ::poll(fds.data(), fds.size(), int((left + 999) / 1000));
        if (n != 0 && !(n < 0 && errno == EINTR))
            return;
    }
}

void connections::prepare(BNetEndpoint& e)
{
    e.SetTimeout(readlimit);
    if (e.SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
}

int connections::lost() const
{
    for (int i = 0; i < seated.count(); i++) {
        const BNetEndpoint* e = seated.at(i).connection();
        if (e != nullptr && e->IsLost())
            return i;
    }
    return -1;
}

bool connections::receive(int player, protocol::block block)
{
    BNetEndpoint* e = seated.at(player).connection();
    return e != nullptr && !e->IsLost() && e->Receive(block.data(), block.size(), 0) > 0;
}

void connections::send(int player, const char* block)
{
    const int first = player < 0 ? 0 : player;
    const int last = player < 0 ? seated.count() - 1 : player;
    for (int i = first; i <= last; i++) {
        BNetEndpoint* e = seated.at(i).connection();
        // A connection found lost has had its one error line, if a send found it.
        if (e == nullptr || e->IsLost())
            continue;
        if (e->Send(block, protocol::blocksize, 0) < 1)
            errors::report(errors::send);
    }
}

void connections::notify(int about, const char* block, bool toself)
{
    if (seated.notices(about).offer(block, toself, system_time()))
        notifynow(about, block, toself);
}

void connections::notifylater()
{
    const bigtime_t now = system_time();
    noticegate::block block;
    bool toself = false;
    for (int i = 0; i < seated.count(); i++) {
        if (seated.notices(i).due(now, block, toself))
            notifynow(i, block.data(), toself);
    }
}

void connections::notifynow(int about, const char* block, bool toself)
{
    char text[protocol::blocksize];
    if (protocol::readtext(protocol::constblock(block, protocol::blocksize), text))
        log(text);
    relay(block, toself ? -1 : about);
}

void connections::relay(const char* block, int skipped)
{
    for (int i = 0; i < seated.count(); i++) {
        if (i == skipped)
            continue;
        BNetEndpoint* e = seated.at(i).connection();
        if (e == nullptr || e->IsLost())
            continue;
        if (e->Pending() + protocol::blocksize <= chatroom) {
            send(i, block);
        } else if (seated.dropchat(i)) {
            notice::text text;
            notice::writechatdropped(text, i, seated.name(i));
            log(text);
        }
    }
}

void connections::answer(std::unique_ptr<BNetEndpoint> e, const char* block)
{
    if (e->Send(block, protocol::blocksize, 0) < 1)
        errors::report(errors::send);
}
