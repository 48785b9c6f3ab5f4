/*
 * Builds a private mDNS network for the tests. It creates a network namespace named with the
 * test's pid, holding both ends of a veth pair on one link-local subnet, plus a system D-Bus of
 * its own in a scratch folder and an avahi-daemon inside the namespace on that bus. The
 * constructor stops at the first failing step and leaves the reason in failure. start() runs a
 * program inside the namespace on the same bus, and browse() lists what avahi-browse resolves
 * there. The destructor stops avahi-daemon, then the bus, then deletes the namespace and the
 * folder.
 */
#include "private_avahi.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace ruktest {

namespace {

// The bus listens on a socket in the scratch folder, with @FOLDER@ filled in, and its policy
// allows every message.
const char* const bus_config = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=@FOLDER@/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
</busconfig>
)";

// avahi-daemon publishes only on rva, over IPv4, and uses D-Bus.
const char* const daemon_config = R"([server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=rva
enable-dbus=yes
[publish]
publish-hinfo=no
publish-workstation=no
)";

std::string filled(std::string text, const std::string& folder)
{
    const std::string mark = "@FOLDER@";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), folder);
    return text;
}

const char* const ip = "/usr/sbin/ip";

}  // namespace

bool private_avahi::run(const std::string& command)
{
    // Only a zero exit counts. The command's output is discarded, so failure names just the
    // command.
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0)
        return true;
    failure = "failed: " + command;
    return false;
}

private_avahi::private_avahi()
{
    if (geteuid() != 0) {
        failure = "a network namespace needs root";
        return;
    }
    char made[] = "/tmp/ruk-avahi-XXXXXX";
    if (mkdtemp(made) == nullptr) {
        failure = "no scratch folder";
        return;
    }
    folder = made;
    // The pid in the name keeps parallel test processes in separate namespaces.
    name = "rukmdns" + std::to_string(getpid());
    const std::string in = std::string(ip) + " netns exec " + name + " " + ip + " ";
    // Both veth ends sit in the namespace, each with an address on the same /16 and multicast on,
    // so traffic sent on rva can reach rvb.
    if (!run(std::string(ip) + " netns add " + name) || !run(in + "link set lo up") ||
        !run(in + "link add rva type veth peer name rvb") ||
        !run(in + "link set rva multicast on up") || !run(in + "link set rvb multicast on up") ||
        !run(in + "addr add 169.254.77.1/16 dev rva") ||
        !run(in + "addr add 169.254.77.2/16 dev rvb"))
        return;
    std::ofstream(folder + "/bus.conf") << filled(bus_config, folder);
    std::ofstream(folder + "/avahi.conf") << daemon_config;

    std::string why;
    // --nofork keeps the daemon as the child itself, so its pid is the one signalled in the
    // destructor.
    if (!dbus.start("/usr/bin/dbus-daemon",
                    {"--config-file=" + folder + "/bus.conf", "--nofork", "--print-address"},
                    why)) {
        failure = "dbus-daemon: " + why;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The socket file appears once the bus listens; nothing is started on the bus before then.
    while (!std::filesystem::exists(folder + "/bus")) {
        if (std::chrono::steady_clock::now() > deadline) {
            failure = "the bus never came up: " + dbus.log();
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    // avahi-daemon keeps its pid file in /run/avahi-daemon and refuses to start beside
    // another: it gets a folder of its own there, in the mount namespace of ip netns exec.
    daemon.environment = {"DBUS_SYSTEM_BUS_ADDRESS=" + bus()};
    // exec replaces the shell with avahi-daemon, so the SIGTERM from the destructor reaches the
    // daemon.
    const std::string command = "mkdir -p /run/avahi-daemon && mount -t tmpfs none "
                                "/run/avahi-daemon && exec avahi-daemon -f " +
                                folder + "/avahi.conf --no-drop-root --no-chroot --no-rlimits";
    if (!daemon.start(ip, {"netns", "exec", name, "sh", "-c", command}, why)) {
        failure = "avahi-daemon: " + why;
        return;
    }
    // The daemon counts as usable only once this line is logged.
    if (!daemon.wait_log("Server startup complete", 10s))
        failure = "avahi-daemon did not start: " + daemon.log();
}

private_avahi::~private_avahi()
{
    // Each daemon gets SIGTERM and up to 5 s to end; one still running is killed with SIGKILL when
    // its child_process member is destroyed. avahi-daemon is stopped first, since it is connected
    // to the bus.
    if (daemon.running() && daemon.signal(SIGTERM))
        daemon.wait_exit(5s);
    if (dbus.running() && dbus.signal(SIGTERM))
        dbus.wait_exit(5s);
    if (!name.empty())
        std::system((std::string(ip) + " netns del " + name + " >/dev/null 2>&1").c_str());
    if (!folder.empty())
        std::filesystem::remove_all(folder);
}

bool private_avahi::start(child_process& program, const char* path,
                          const std::vector<std::string>& args, std::string& why) const
{
    // The program runs inside the namespace through ip netns exec. Its bus address goes into
    // environment, which the child applies after its own default DBUS_SYSTEM_BUS_ADDRESS and so
    // replaces it.
    std::vector<std::string> all = {"netns", "exec", name, path};
    all.insert(all.end(), args.begin(), args.end());
    program.environment.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + bus());
    return program.start(ip, all, why);
}

std::string private_avahi::browse(const std::string& type) const
{
    // -r resolves, -t ends after the current list and -p gives parsable lines, of which the
    // resolved entries start with '='.
    const std::string command = "DBUS_SYSTEM_BUS_ADDRESS=" + bus() + " " + ip + " netns exec " +
                                name + " avahi-browse -rtp " + type + " 2>/dev/null";
    std::string found;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return found;
    std::array<char, 1024> line;
    while (std::fgets(line.data(), int(line.size()), pipe) != nullptr) {
        if (line[0] == '=')
            found += line.data();
    }
    pclose(pipe);
    return found;
}

bool private_avahi::wait_browse(const std::string& type, const std::vector<std::string>& texts,
                                std::chrono::milliseconds limit, std::string* last) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::string found = browse(type);
        if (last != nullptr)
            *last = found;
        // A line matches when it holds every text; an empty texts matches any line, but an empty
        // result never matches.
        std::size_t start = 0;
        while (start < found.size()) {
            const std::size_t end = found.find('\n', start);
            const std::string line = found.substr(start, end - start);
            bool all = true;
            for (const std::string& text : texts)
                all = all && line.find(text) != std::string::npos;
            if (all)
                return true;
            // A last line without '\n' ends the scan.
            start = end == std::string::npos ? found.size() : end + 1;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
}

bool private_avahi::wait_gone(const std::string& type, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Waits until no resolved entry of the type is listed.
    while (!browse(type).empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

}  // namespace ruktest
