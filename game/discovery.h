#pragma once
// Tables on the local network: the DNS-SD service that the server announces its table as and
// the join window looks for (over multicast DNS, through the Avahi daemon of Linux desktops),
// and Avahi's client on a thread of its own, as both sides run it.
//
//   service type  _ruk._tcp, on the table's port, named after the machine (", port <port>"
//                 after it when that is not 60001)
//   TXT record    seats=<n>        the seats taken, 0..4
//                 playing=yes|no   whether a game is on
//                 rules=<words>    the table's rules in words (game/tablerules.h), such as
//                                  "5 cards, no stacking, one draw"
//                 private=yes      the table takes only joins with its password; absent
//                                  otherwise

#include <avahi-client/client.h>
#include <avahi-common/thread-watch.h>

#include <functional>

namespace discovery {

constexpr const char* servicetype = "_ruk._tcp";
constexpr const char* seatskey = "seats";
constexpr const char* playingkey = "playing";
constexpr const char* playingyes = "yes";
constexpr const char* playingno = "no";
constexpr const char* ruleskey = "rules";
constexpr const char* privatekey = "private";
constexpr const char* privateyes = "yes";

// Avahi's client with a poll of its own and the thread that runs it. Everything Avahi calls
// back runs on that thread; the other threads reach what the callbacks share under lock().
class avahithread {
public:
    avahithread() = default;
    // Stops the thread, then frees the client, and with it all it made (a service browser or
    // an entry group), and the poll.
    ~avahithread();
    avahithread(const avahithread&) = delete;
    avahithread& operator=(const avahithread&) = delete;

    // Makes the client, which calls changed(data) whenever its state changes (the first time
    // before start() returns), lets ready() make what it needs from the client before the
    // thread starts, and starts the thread. False, with nothing kept, when no Avahi daemon
    // answers or ready() fails.
    bool start(AvahiClientCallback changed, void* data,
               const std::function<bool(AvahiClient*)>& ready = {});
    bool running() const { return client != nullptr; }

    // Guards what the callbacks share, once the thread runs.
    void lock();
    void unlock();

private:
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
};

}  // namespace discovery
