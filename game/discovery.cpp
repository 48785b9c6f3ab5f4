/*
 * Owns Avahi's threaded poll and client: start() builds them, lock() and unlock() guard the shared
 * state, and the destructor tears them down.
 */
#include "discovery.h"

namespace discovery {

avahithread::~avahithread()
{
    if (client == nullptr)
        return;
    // The thread stops before the client is freed, so no callback runs during the free.
    avahi_threaded_poll_stop(poll);
    avahi_client_free(client);
    avahi_threaded_poll_free(poll);
}

bool avahithread::start(AvahiClientCallback changed, void* data,
                        const std::function<bool(AvahiClient*)>& ready)
{
    AvahiThreadedPoll* made = avahi_threaded_poll_new();
    if (made == nullptr)
        return false;
    int error = 0;
    AvahiClient* madeclient =
        avahi_client_new(avahi_threaded_poll_get(made), AvahiClientFlags(0), changed, data, &error);
    if (madeclient == nullptr) {
        avahi_threaded_poll_free(made);
        return false;
    }
    if ((ready && !ready(madeclient)) || avahi_threaded_poll_start(made) < 0) {
        avahi_client_free(madeclient);
        avahi_threaded_poll_free(made);
        return false;
    }
    // Kept only on success, so a failed start leaves client null and the destructor does nothing.
    poll = made;
    client = madeclient;
    return true;
}

void avahithread::lock()
{
    avahi_threaded_poll_lock(poll);
}

void avahithread::unlock()
{
    avahi_threaded_poll_unlock(poll);
}

}  // namespace discovery
