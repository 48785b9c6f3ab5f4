#pragma once
// The table announced on the local network with DNS-SD over multicast DNS, through the Avahi
// daemon of Linux desktops, as the service that game/discovery.h declares: named after the
// machine (and its port, when that is not the game's own), with the seats taken, whether a
// game is on, the table's rules and whether it is private in its TXT record. Avahi's client runs
// on a thread of its own; update() hands it the table's state from the server's thread. The
// announcement is withdrawn when the object goes.

#include <memory>
#include <string>

struct avahi_side;  // Avahi's objects and what its thread reads, in announcement.cpp

class announcement {
public:
    announcement();
    ~announcement();
    announcement(const announcement&) = delete;
    announcement& operator=(const announcement&) = delete;

    // The table's rules in words, for the announcement that start() makes.
    void rules(const std::string& words) { rulewords = words; }
    // Starts announcing a table on the port, as private when it has a password; false when no
    // Avahi daemon answers, and the table then stays unannounced.
    bool start(int port, bool privatetable = false);
    // The TXT record follows the seats taken and whether a game is on, when they change.
    void update(int seats, bool playing);

private:
    std::unique_ptr<avahi_side> shared;
    int seats = -1;
    bool playing = false;
    std::string rulewords;
};
