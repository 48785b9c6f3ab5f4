#pragma once
// A private Avahi for a test: a network namespace of its own with a veth pair that carries
// multicast, a D-Bus system bus on a socket in a scratch folder, and avahi-daemon on that bus
// in that namespace. Programs started through it run in the namespace on that bus, so what
// they announce and browse stays there. Needs root, dbus-daemon, avahi-daemon and
// avahi-browse.

#include "child_process.h"

#include <string>
#include <vector>

namespace ruktest {

class private_avahi {
public:
    private_avahi();
    ~private_avahi();
    private_avahi(const private_avahi&) = delete;
    private_avahi& operator=(const private_avahi&) = delete;

    // Whether the daemons run; why says what failed when not.
    bool ready() const { return failure.empty(); }
    const std::string& why() const { return failure; }

    // Starts the program in the namespace, on the private bus.
    bool start(child_process& program, const char* path, const std::vector<std::string>& args,
               std::string& why) const;
    // The bus's address, as DBUS_SYSTEM_BUS_ADDRESS wants it.
    std::string bus() const { return "unix:path=" + folder + "/bus"; }

    // What avahi-browse resolves of the service type now, one line a service.
    std::string browse(const std::string& type) const;
    // Whether a resolved line of the type holds every text, within limit.
    bool wait_browse(const std::string& type, const std::vector<std::string>& texts,
                     std::chrono::milliseconds limit, std::string* last = nullptr) const;
    // Whether no service of the type is left, within limit.
    bool wait_gone(const std::string& type, std::chrono::milliseconds limit) const;

private:
    bool run(const std::string& command);

    std::string name;    // the namespace's
    std::string folder;  // the bus's socket and the daemons' configuration
    child_process dbus;
    child_process daemon;
    std::string failure;
};

}  // namespace ruktest
