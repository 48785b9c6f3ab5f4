#pragma once
// The tables announced on the local network (service type _ruk._tcp, DNS-SD over multicast
// DNS), found through the Avahi daemon. Avahi's client runs on a thread of its own; every
// change of the list (a table found, gone, or its seats or game changed) sends the message
// to the target, whose thread then reads the list.

#include "app/Messenger.h"
#include "game/protocol.h"

#include <memory>
#include <string>
#include <vector>

struct foundtable {
    static constexpr int unknown = -1;

    std::string name;           // the announcement's, such as "ruk table on annas-laptop"
    std::string host;           // the machine's name on the network, such as "annas-laptop.local"
    std::string address;        // what a client connects to
    int port = protocol::port;  // the table's TCP port
    int seats = unknown;        // taken: 0 to 4, or unknown
    bool playing = false;
    std::string rules;          // in words; empty when the announcement does not say
    bool privatetable = false;  // a join needs the table's password

    // Every seat taken: nobody else can join.
    bool full() const;
};

// The seats taken that a TXT record's value gives: a number from 0 to 4 and nothing else, or
// unknown.
int seatstaken(const std::string& value);

struct tablesearch;  // Avahi's objects and the list, in tablesfound.cpp

class tablesfound {
public:
    explicit tablesfound(BMessenger target, uint32 what);
    ~tablesfound();
    tablesfound(const tablesfound&) = delete;
    tablesfound& operator=(const tablesfound&) = delete;

    // False when no Avahi daemon answers: nothing is ever found then.
    bool searching() const { return search != nullptr; }
    // The tables found so far, in the order they were found.
    std::vector<foundtable> list() const;

private:
    std::unique_ptr<tablesearch> search;
};
