#include "announcement.h"

#include "game/discovery.h"
#include "game/protocol.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <string>

namespace {

std::string txt(const char* key, const std::string& value)
{
    return std::string(key) + "=" + value;
}

}  // namespace

// What Avahi's thread and the server's share; the thread's lock guards all of it once the
// thread runs.
struct avahi_side {
    AvahiEntryGroup* group = nullptr;
    std::string name;
    int port = 0;
    std::string seats = txt(discovery::seatskey, "0");
    std::string playing = txt(discovery::playingkey, discovery::playingno);
    std::string rules;
    std::string privacy;  // "private=yes" for a table with a password; empty: not said
    // The private entry when the table has one, else the end of the TXT list.
    const char* privateentry() const { return privacy.empty() ? nullptr : privacy.c_str(); }
    // Last, so that it goes first: its thread stops before anything it reads goes.
    discovery::avahithread avahi;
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
        // Tables on other ports of the machine are told apart by name, as DNS-SD needs.
        if (a.port != protocol::port)
            a.name += ", port " + std::to_string(a.port);
    }
    if (a.group == nullptr)
        a.group = avahi_entry_group_new(client, group_changed, &a);
    if (a.group == nullptr || !avahi_entry_group_is_empty(a.group))
        return;
    const int added = avahi_entry_group_add_service(
        a.group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), a.name.c_str(),
        discovery::servicetype, nullptr, nullptr, uint16_t(a.port), a.seats.c_str(),
        a.playing.c_str(), a.rules.c_str(), a.privateentry(), nullptr);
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
        // The machine's own name is being decided; the service comes back once it runs.
        if (a.group != nullptr)
            avahi_entry_group_reset(a.group);
        break;
    default:
        break;
    }
}

}  // namespace

announcement::announcement() = default;

// Freeing Avahi's client frees the group, which withdraws the service.
announcement::~announcement() = default;

bool announcement::start(int port, bool privatetable)
{
    auto made = std::make_unique<avahi_side>();
    made->port = port;
    made->rules = txt(discovery::ruleskey, rulewords);
    if (privatetable)
        made->privacy = txt(discovery::privatekey, discovery::privateyes);
    if (!made->avahi.start(client_changed, made.get()))
        return false;
    shared = std::move(made);
    return true;
}

void announcement::update(int nowseats, bool nowplaying)
{
    if (shared == nullptr || (nowseats == seats && nowplaying == playing))
        return;
    seats = nowseats;
    playing = nowplaying;
    shared->avahi.lock();
    shared->seats = txt(discovery::seatskey, std::to_string(seats));
    shared->playing =
        txt(discovery::playingkey, playing ? discovery::playingyes : discovery::playingno);
    if (shared->group != nullptr && !avahi_entry_group_is_empty(shared->group))
        avahi_entry_group_update_service_txt(
            shared->group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
            shared->name.c_str(), discovery::servicetype, nullptr, shared->seats.c_str(),
            shared->playing.c_str(), shared->rules.c_str(), shared->privateentry(), nullptr);
    shared->avahi.unlock();
}
