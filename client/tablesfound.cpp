/*
 * Keeps the list of tables announced on the local network. The constructor starts Avahi's client
 * through avahithread and, before its thread runs, makes a browser for the service type. browsed()
 * gives each new name an entry with a resolver of its own and drops the entry on removal.
 * resolved() fills the entry's table from the host, IPv4 address, port and TXT record. Both
 * callbacks run on Avahi's thread and tell the target through changed(); list() copies the
 * resolved entries under the thread's lock.
 */
#include "tablesfound.h"

#include "game/discovery.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/malloc.h>

#include "game/protocol.h"

#include <algorithm>
#include <cstring>

// What Avahi's thread and the reader share; the thread's lock guards the list.
struct tablesearch {
    AvahiClient* client = nullptr;
    AvahiServiceBrowser* browser = nullptr;
    BMessenger target;
    uint32 what = 0;
    // A resolver for every announcement seen: it stays to follow the TXT record's changes.
    struct entry {
        AvahiServiceResolver* resolver = nullptr;
        // False until the resolver first reports the service found; list() leaves such entries
        // out.
        bool resolved = false;
        foundtable table;
    };
    // In the order the names were first browsed, one entry a name.
    std::vector<entry> entries;
    // Last, so that it goes first: its thread stops before anything it reads goes.
    discovery::avahithread avahi;

    void changed() { target.SendMessage(what); }
};

namespace {

// Empty when the key is absent, when its pair cannot be read, or when it has no value, as for a
// bare "private" with no '='.
std::string txtvalue(AvahiStringList* txt, const char* key)
{
    AvahiStringList* found = avahi_string_list_find(txt, key);
    char* name = nullptr;
    char* value = nullptr;
    if (found == nullptr || avahi_string_list_get_pair(found, &name, &value, nullptr) < 0)
        return "";
    std::string text = value != nullptr ? value : "";
    avahi_free(name);
    avahi_free(value);
    return text;
}

void resolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
              const char*, const char*, const char*, const char* hostname,
              const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
              AvahiLookupResultFlags, void* data)
{
    auto& search = *static_cast<tablesearch*>(data);
    auto at = std::find_if(search.entries.begin(), search.entries.end(),
                           [resolver](const auto& e) { return e.resolver == resolver; });
    // A failed resolution is ignored, so the entry stays unresolved and out of list(). A later
    // FOUND from the same resolver, such as after a TXT change, overwrites the table.
    if (at == search.entries.end() || event != AVAHI_RESOLVER_FOUND)
        return;
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    at->table.host = hostname != nullptr ? hostname : "";
    at->table.address = text;
    at->table.port = port;
    // "3" gives 3; "12" or a missing key gives unknown.
    at->table.seats = seatstaken(txtvalue(txt, discovery::seatskey));
    at->table.playing = txtvalue(txt, discovery::playingkey) == discovery::playingyes;
    at->table.rules = txtvalue(txt, discovery::ruleskey);
    at->table.privatetable = txtvalue(txt, discovery::privatekey) == discovery::privateyes;
    at->resolved = true;
    search.changed();
}

void browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
             AvahiBrowserEvent event, const char* name, const char* found_type, const char* domain,
             AvahiLookupResultFlags, void* data)
{
    auto& search = *static_cast<tablesearch*>(data);
    if (name == nullptr)
        return;
    auto same = [name](const auto& e) { return e.table.name == name; };
    if (event == AVAHI_BROWSER_NEW) {
        if (std::any_of(search.entries.begin(), search.entries.end(), same))
            return;  // seen on another interface or protocol already
        tablesearch::entry made;
        made.table.name = name;
        // IPv4 addresses: what every machine on a home network can reach.
        made.resolver =
            avahi_service_resolver_new(search.client, interface, protocol, name, found_type, domain,
                                       AVAHI_PROTO_INET, AvahiLookupFlags(0), resolved, &search);
        // A name whose resolver cannot be made is not kept, so a later NEW for it tries again.
        if (made.resolver != nullptr)
            search.entries.push_back(made);
    } else if (event == AVAHI_BROWSER_REMOVE) {
        auto gone = std::find_if(search.entries.begin(), search.entries.end(), same);
        if (gone != search.entries.end()) {
            // Freeing the resolver ends its callbacks before its entry, which resolved() looks it
            // up in, goes.
            avahi_service_resolver_free(gone->resolver);
            search.entries.erase(gone);
            search.changed();
        }
    }
}

// Changes of the client's state are not acted on.
void clientchanged(AvahiClient*, AvahiClientState, void*) {}

}  // namespace

bool foundtable::full() const
{
    // An unknown count is never full.
    return seats == protocol::maxplayers;
}

int seatstaken(const std::string& value)
{
    // Only a single digit from 0 to maxplayers counts; "-1", "03" or a digit above maxplayers give
    // unknown.
    if (value.size() != 1 || value[0] < '0' || value[0] - '0' > protocol::maxplayers)
        return foundtable::unknown;
    return value[0] - '0';
}

tablesfound::tablesfound(BMessenger target, uint32 what)
{
    auto made = std::make_unique<tablesearch>();
    made->target = target;
    made->what = what;
    tablesearch* s = made.get();
    // The lambda runs inside start() before the thread starts, so it sets client and browser
    // without the lock.
    const bool started = made->avahi.start(clientchanged, nullptr, [s](AvahiClient* client) {
        s->client = client;
        s->browser = avahi_service_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                               discovery::servicetype, nullptr, AvahiLookupFlags(0),
                                               browsed, s);
        return s->browser != nullptr;
    });
    // On failure made is destroyed here, its unstarted avahithread frees nothing, and search stays
    // null, so searching() is false.
    if (started)
        search = std::move(made);
}

// Freeing Avahi's client frees its browser and resolvers.
tablesfound::~tablesfound() = default;

std::vector<foundtable> tablesfound::list() const
{
    std::vector<foundtable> tables;
    if (search == nullptr)
        return tables;
    search->avahi.lock();
    for (const auto& e : search->entries) {
        if (e.resolved)
            tables.push_back(e.table);
    }
    search->avahi.unlock();
    return tables;
}
