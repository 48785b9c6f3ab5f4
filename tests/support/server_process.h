#pragma once
// The real ruk_server as a child process: headless, with standard output and standard error
// captured to files. Whatever happens in a test, the destructor leaves no server running.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace ruktest {

using namespace std::chrono_literals;

struct exit_status {
    bool exited = false;  // ended by exit(); otherwise killed by signal
    int code = 0;         // exit code, or the signal number
};

class server_process {
public:
    server_process() = default;
    ~server_process();
    server_process(const server_process&) = delete;
    server_process& operator=(const server_process&) = delete;

    // Waits until nothing listens on the game port any more, starts the server and waits
    // for its first log line. On failure, why says what went wrong.
    bool start(std::string& why);

    bool signal(int sig);
    // The exit status once the process has ended, or nothing when it is still running after
    // limit.
    std::optional<exit_status> wait_exit(std::chrono::milliseconds limit);
    bool running() const { return pid > 0; }
    pid_t id() const { return pid; }

    std::string output() const;  // standard output so far
    std::string log() const;     // standard error so far: the server's log when headless
    // Whether text shows up in the log within limit.
    bool wait_log(std::string_view text, std::chrono::milliseconds limit = 5s) const;

private:
    void kill_now();

    pid_t pid = -1;
    std::string outpath;
    std::string errpath;
};

// Whether a connection to the game port on loopback is refused, retried for up to limit.
bool port_free(std::chrono::milliseconds limit);

}  // namespace ruktest
