#include "announcement.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <string>

// What Avahi's thread and the server's share; the poll's lock guards all of it once the
// thread runs.
struct avahi_side {
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    AvahiEntryGroup* group = nullptr;
    std::string name;
    int port = 0;
    std::string seats = "seats=0";
    std::string playing = "playing=no";
};

namespace {

void publish(avahi_side& a, AvahiClient* client);

// Another service on the network has the name: the next one Avahi proposes is tried.
void rename(avahi_side& a, AvahiClient* client)
{
    char* other = avahi_alternative_service_name(a.name.c_str());
    a.name = other;
    avahi_free(other);
    avahi_entry_group_reset(a.group);
    publish(a, client);
}

void group_changed(AvahiEntryGroup* group, AvahiEntryGroupState state, void* data)
{
    auto& a = *static_cast<avahi_side*>(data);
    if (state == AVAHI_ENTRY_GROUP_COLLISION)
        rename(a, avahi_entry_group_get_client(group));
}

void publish(avahi_side& a, AvahiClient* client)
{
    // The first call comes while the client is being made, before start() could name it.
    if (a.name.empty()) {
        const char* host = avahi_client_get_host_name(client);
        a.name = std::string("ruk table on ") + (host != nullptr ? host : "this machine");
    }
    if (a.group == nullptr)
        a.group = avahi_entry_group_new(client, group_changed, &a);
    if (a.group == nullptr || !avahi_entry_group_is_empty(a.group))
        return;
    const int added = avahi_entry_group_add_service(
        a.group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), a.name.c_str(),
        announcement::type, nullptr, nullptr, uint16_t(a.port), a.seats.c_str(), a.playing.c_str(),
        nullptr);
    if (added == AVAHI_ERR_COLLISION) {
        rename(a, client);
        return;
    }
    if (added == AVAHI_OK)
        avahi_entry_group_commit(a.group);
}

void client_changed(AvahiClient* client, AvahiClientState state, void* data)
{
    auto& a = *static_cast<avahi_side*>(data);
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        publish(a, client);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The machine's own name is being settled; the service comes back once it runs.
        if (a.group != nullptr)
            avahi_entry_group_reset(a.group);
        break;
    default:
        break;
    }
}

}  // namespace

announcement::announcement() = default;

announcement::~announcement()
{
    if (shared == nullptr)
        return;
    avahi_threaded_poll_stop(shared->poll);
    avahi_client_free(shared->client);  // frees the group, which withdraws the service
    avahi_threaded_poll_free(shared->poll);
}

bool announcement::start(int port)
{
    auto made = std::make_unique<avahi_side>();
    made->port = port;
    made->poll = avahi_threaded_poll_new();
    if (made->poll == nullptr)
        return false;
    int error = 0;
    made->client = avahi_client_new(avahi_threaded_poll_get(made->poll), AvahiClientFlags(0),
                                    client_changed, made.get(), &error);
    if (made->client == nullptr) {
        avahi_threaded_poll_free(made->poll);
        return false;
    }
    if (avahi_threaded_poll_start(made->poll) < 0) {
        avahi_client_free(made->client);
        avahi_threaded_poll_free(made->poll);
        return false;
    }
    shared = std::move(made);
    return true;
}

void announcement::update(int nowseats, bool nowplaying)
{
    if (shared == nullptr || (nowseats == seats && nowplaying == playing))
        return;
    seats = nowseats;
    playing = nowplaying;
    avahi_threaded_poll_lock(shared->poll);
    shared->seats = "seats=" + std::to_string(seats);
    shared->playing = std::string("playing=") + (playing ? "yes" : "no");
    if (shared->group != nullptr && !avahi_entry_group_is_empty(shared->group))
        avahi_entry_group_update_service_txt(shared->group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                             AvahiPublishFlags(0), shared->name.c_str(), type,
                                             nullptr, shared->seats.c_str(),
                                             shared->playing.c_str(), nullptr);
    avahi_threaded_poll_unlock(shared->poll);
}
