#pragma once
// A real program of ours as a child process: headless unless asked otherwise, with standard
// output and standard error captured to files. Whatever happens in a test, the destructor
// leaves nothing running.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace ruktest {

using namespace std::chrono_literals;

struct exit_status {
    bool exited = false;  // ended by exit(); otherwise killed by signal
    int code = 0;         // exit code, or the signal number
};

// The programs under test.
extern const char* const server_path;
extern const char* const client_path;
extern const char* const client_ai_path;

class child_process {
public:
    child_process() = default;
    ~child_process();
    child_process(const child_process&) = delete;
    child_process& operator=(const child_process&) = delete;

    // Starts the program with the arguments (argv[1] on). On failure, why says what went
    // wrong.
    bool start(const char* path, const std::vector<std::string>& args, std::string& why);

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
    // Whether text shows up on standard output within limit.
    bool wait_output(std::string_view text, std::chrono::milliseconds limit = 5s) const;

    // Set in the child's environment, as "NAME=value".
    std::vector<std::string> environment;
    // Whether the child gets RUK_HEADLESS=1. A program that should open its windows is
    // started with this false and its display in environment.
    bool headless = true;

    // The folder given to it as $XDG_STATE_HOME (its seat keys), unless environment names
    // another; another program given it joins with the same keys, as on the same machine.
    const std::string& statehome() const { return statepath; }

    // Processor time used so far (user and system), and the peak resident memory in kB,
    // read from /proc while the process runs.
    std::chrono::milliseconds cpu_time() const;
    long peak_rss_kb() const;

protected:
    void kill_now();

private:
    pid_t pid = -1;
    std::string outpath;
    std::string errpath;
    std::string statepath;  // its $XDG_STATE_HOME unless environment names one
};

// The real ruk_server.
class server_process : public child_process {
public:
    // Waits until nothing listens on its port any more, starts the server and waits for its
    // first log line.
    bool start(std::string& why);

    // The server's arguments (argv[1] on).
    std::vector<std::string> args;
    // The port it listens on: given to it as "-p" when it is not the game's own.
    int port = 60001;
};

// Whether a connection to the port on loopback is refused, retried for up to limit.
bool port_free(std::chrono::milliseconds limit, int port = 60001);

// A file's whole contents; empty when it cannot be read.
std::string slurp(const std::string& path);

}  // namespace ruktest
