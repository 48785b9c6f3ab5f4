/*
 * Runs a program of the tests as a forked child, with its standard output and standard error
 * redirected to temporary files and its state kept in a temporary folder. start() creates these
 * and sets pid, which signal(), wait_exit() and the /proc readers use. wait_exit() and kill_now()
 * reap the child and reset pid to -1, so later calls do nothing. server_process also waits for a
 * free port and for the server's first log line.
 */
#include "child_process.h"

#include "raw_client.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruktest {

// Each call rereads the file from its start, so callers see everything written so far, not only
// what is new.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Uses $TMPDIR, or /tmp when it is unset or empty; mkstemp and mkdtemp replace the trailing XXXXXX
// in place.
std::string temporary(const char* what)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/ruk_test_" + what +
           "_XXXXXX";
}

std::string capture_file(const char* what)
{
    std::string pattern = temporary(what);
    // Only the name is kept, because the child reopens the file after fork; an empty result tells
    // start() that creation failed.
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

exit_status decode(int status)
{
    if (WIFEXITED(status))
        return {true, WEXITSTATUS(status)};
    // Gives -1 with exited false when the status is neither an exit nor a signal.
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

}  // namespace

// Each connection that gets through is closed and retried every 100 ms; even a zero limit makes
// one attempt.
bool port_free(std::chrono::milliseconds limit, int port)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int fd = raw_client::dial(port);
        if (fd < 0)
            return true;
        close(fd);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
}

const char* const server_path = RUK_SERVER;
const char* const client_path = RUK_CLIENT;
const char* const client_ai_path = RUK_CLIENT_AI;

child_process::~child_process()
{
    kill_now();
    if (!outpath.empty())
        unlink(outpath.c_str());
    if (!errpath.empty())
        unlink(errpath.c_str());
    if (!statepath.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(statepath, ignored);
    }
}

void child_process::kill_now()
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    // Reaping leaves no zombie; waitpid is retried only when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
}

bool child_process::start(const char* path, const std::vector<std::string>& args, std::string& why)
{
    if (pid > 0) {
        why = "already started";
        return false;
    }
    outpath = capture_file("out");
    errpath = capture_file("err");
    statepath = temporary("state");
    // A missing state folder is not fatal, since the child then keeps its inherited
    // XDG_STATE_HOME. Capture files already made are removed by the destructor even when start
    // fails.
    if (mkdtemp(statepath.data()) == nullptr)
        statepath.clear();
    if (outpath.empty() || errpath.empty()) {
        why = "cannot create the capture files";
        return false;
    }
    // execv takes char*, hence the casts; argv[0] is path itself and the nullptr ends the list.
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The parent reports success once fork succeeds. Files the child cannot open show up later as
    // exit 126, and a failed execv as exit 127.
    pid = fork();
    if (pid < 0) {
        why = "fork failed";
        return false;
    }
    if (pid == 0) {
        // The child: a clean signal state, stdin from nowhere, output to the capture files.
        sigset_t none;
        sigemptyset(&none);
        // A blocked mask and SIG_IGN both survive execv, so both are reset; otherwise SIGINT or
        // SIGTERM from a test might not end the program.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        int in = open("/dev/null", O_RDONLY);
        int out = open(outpath.c_str(), O_WRONLY | O_TRUNC);
        int err = open(errpath.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (headless)
            setenv("RUK_HEADLESS", "1", 1);
        else
            unsetenv("RUK_HEADLESS");
        // The machine's own D-Bus is out of reach: a server would announce its table through
        // the machine's Avahi on its network. A test with a private bus names it in environment.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/ruk-tests-bus", 1);
        // Its state (seat keys, window places) in a folder of its own, never the home of the
        // person running the tests; a test that shares one between programs names it.
        if (!statepath.empty())
            setenv("XDG_STATE_HOME", statepath.c_str(), 1);
        // putenv runs after the setenv calls above, so a setting in environment overrides them,
        // for example XDG_STATE_HOME.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        execv(path, argv.data());
        _exit(127);
    }
    return true;
}

bool server_process::start(std::string& why)
{
    if (!port_free(10s, port)) {
        why = "port " + std::to_string(port) + " still answers: another server is running";
        return false;
    }
    std::vector<std::string> given = args;
    // 60001 is the server's default, so no -p is passed for it.
    if (port != 60001)
        given.push_back("-p" + std::to_string(port));
    if (!child_process::start(server_path, given, why))
        return false;
    // The first log line comes once the server listens; signals are taken in order by then.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (log().find("Waiting for 4 players\n") == std::string::npos) {
        // A zero limit checks once without blocking; a server that has already ended is reaped
        // here.
        if (auto ended = wait_exit(0ms)) {
            why = "the server ended at once (" + std::string(ended->exited ? "exit " : "signal ") +
                  std::to_string(ended->code) + "); stdout: " + output() + " stderr: " + log();
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why = "no \"Waiting for 4 players\" in the log; stdout: " + output() +
                  " stderr: " + log();
            kill_now();
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool child_process::signal(int sig)
{
    return pid > 0 && ::kill(pid, sig) == 0;
}

// Polls waitpid with WNOHANG every 10 ms, so a zero limit checks once. On timeout pid stays set,
// so the caller can wait again or the destructor kills the child. Any waitpid error other than
// EINTR also gives nothing.
std::optional<exit_status> child_process::wait_exit(std::chrono::milliseconds limit)
{
    if (pid <= 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            return decode(status);
        }
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

std::string child_process::output() const
{
    return slurp(outpath);
}

std::string child_process::log() const
{
    return slurp(errpath);
}

namespace {

// Whether text shows up in what read() gives within limit.
template <typename Reader>
bool wait_text(const Reader& read, std::string_view text, std::chrono::milliseconds limit)
{
    // The whole contents are searched each time, so text written before the call counts too.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (read().find(text) != std::string::npos)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

}  // namespace

bool child_process::wait_log(std::string_view text, std::chrono::milliseconds limit) const
{
    return wait_text([this] { return log(); }, text, limit);
}

bool child_process::wait_output(std::string_view text, std::chrono::milliseconds limit) const
{
    return wait_text([this] { return output(); }, text, limit);
}

std::chrono::milliseconds child_process::cpu_time() const
{
    // Fields 14 and 15 of /proc/pid/stat, in clock ticks; the name in field 2 has no
    // parenthesis of its own in our programs.
    std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    if (pid <= 0 || close == std::string::npos)
        return std::chrono::milliseconds(-1);
    // close + 2 skips the ')' and the space after it, so the stream starts at field 3. The loop
    // drops fields 3 to 13, which leaves fields 14 and 15 to read.
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; i++)
        fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    // For example, 30 user and 20 system ticks at 100 ticks per second give 50 * 1000 / 100 = 500
    // ms.
    return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

long child_process::peak_rss_kb() const
{
    std::istringstream status(slurp("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        // stol skips the spaces after the prefix and stops at " kB", so "VmHWM:   2048 kB" gives
        // 2048.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace ruktest
