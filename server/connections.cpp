// The players' connections: new ones, lost ones, reads and sends. A seat's connection is
// read once a pass and never waited for; once it is found lost it is neither read nor
// written again, and the dealer tells the loss at the end of the pass.

#include "rukapp.h"

#include "program/errors.h"

void rukapp::arrive(int32 wait)
{
    for (BNetEndpoint* e = listener.Accept(wait); e != nullptr; e = listener.Accept(0))
        newcomers.add(e, system_time());
    newcomers.poll(buf, system_time(), [this](BNetEndpoint* e) {
        if (!table.started())
            return admit(e);
        readmit(e);
        return true;
    });
}

// The new connection waits in the slot of the next player while the dealer reads its first
// block.
bool rukapp::admit(BNetEndpoint* e)
{
    const int n = table.players();
    seat(n, e);
    if (!table.join(buf)) {
        conn[n] = nullptr;
        delete e;
    }
    return table.players() < protocol::maxplayers;
}

void rukapp::readmit(BNetEndpoint* e)
{
    const int n = table.seatfor(buf);
    if (n >= 0) {
        seat(n, e);
        table.comeback(n);
        return;
    }
    char answer[protocol::blocksize];
    if (table.refusal(buf, answer) && e->Send(answer, sizeof answer, 0) < 1)
        errors::report(errors::send);
    delete e;
}

void rukapp::seat(int player, BNetEndpoint* e)
{
    conn[player] = e;
    e->SetTimeout(1000);
    if (e->SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
}

void rukapp::settle()
{
    // Each notice may find another connection lost, and in the lobby the numbers move up:
    // look again from the first seat after every loss.
    for (int i = lostseat(); i >= 0; i = lostseat()) {
        delete conn[i];
        conn[i] = nullptr;
        table.lose(i);
    }
}

int rukapp::lostseat() const
{
    for (int i = 0; i < table.players(); i++) {
        if (conn[i] != nullptr && conn[i]->IsLost())
            return i;
    }
    return -1;
}

void rukapp::vacate(int player)
{
    for (int k = player; k + 1 < protocol::maxplayers; k++)
        conn[k] = conn[k + 1];
    conn[protocol::maxplayers - 1] = nullptr;
}

bool rukapp::receive(int player)
{
    BNetEndpoint* e = conn[player];
    return e != nullptr && !e->IsLost() && e->Receive(buf, protocol::blocksize, 0) > 0;
}

void rukapp::relaychat()
{
    for (int i = 0; i < table.players(); i++) {
        if (receive(i))
            table.chat(i, buf);
    }
}

void rukapp::send(int player, const char* block)
{
    int first = player < 0 ? 0 : player;
    int last = player < 0 ? table.players() - 1 : player;
    for (int i = first; i <= last; i++) {
        BNetEndpoint* e = conn[i];
        // A connection found lost has had its one error line, if a send found it.
        if (e == nullptr || e->IsLost())
            continue;
        if (e->Send(block, protocol::blocksize, 0) < 1)
            errors::report(errors::send);
    }
}
