#include "arrivals.h"

#include "game/protocol.h"
#include "program/errors.h"

void arrivals::add(BNetEndpoint* endpoint, bigtime_t now)
{
    if (full())
        drop(0, true);  // the oldest, which has sent no whole block
    endpoint->SetNonBlocking(true);
    list[waiting++] = {endpoint, now + limit};
}

void arrivals::poll(char* block, bigtime_t now, const std::function<bool(BNetEndpoint*)>& first)
{
    for (int i = 0; i < waiting;) {
        BNetEndpoint* endpoint = list[i].endpoint;
        int32 got = endpoint->Receive(block, protocol::blocksize, 0);
        if (got == int32(protocol::blocksize)) {
            drop(i, false);
            if (!first(endpoint))
                return;
            continue;
        }
        if (got < 0)
            errors::report(errors::receive);
        if (got < 0 || endpoint->IsLost() || now >= list[i].deadline) {
            drop(i, true);
            continue;
        }
        i++;
    }
}

void arrivals::sockets(std::vector<int>& out) const
{
    for (int i = 0; i < waiting; i++)
        out.push_back(list[i].endpoint->Socket());
}

void arrivals::drop(int index, bool close)
{
    if (close)
        delete list[index].endpoint;
    for (int k = index; k + 1 < waiting; k++)
        list[k] = list[k + 1];
    waiting--;
}

void arrivals::closeall()
{
    while (waiting > 0)
        drop(waiting - 1, true);
}
