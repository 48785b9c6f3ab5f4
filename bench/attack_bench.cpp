// The tricks of docs/hardening.md against the real ruk_server on loopback, with their numbers.
// Run it inside a network namespace of its own when another table may use port 60001.
//
//   attack_bench stall [cap]         "-c3 -t3": at its turn south drops, and comes back with its
//                                    key half a second before its grace ends, again and again:
//                                    how long the turn lasts (given up after cap seconds, 60)
//   attack_bench changeless [cap]    "-c3": south answers each of its turns with a move byte that
//                                    changes nothing: the timeouts until the computer stands in,
//                                    and the seconds a turn of south's takes (cap 120 s)
//   attack_bench guess [s] [flight]  "-P secret": wrong passwords from 127.0.0.2, flight of them
//                                    at once (8), for s seconds (20), while a player from
//                                    127.0.0.1 joins with the password every second: guesses
//                                    answered and refused, and the time to the player's answer
//   attack_bench chatlog [s]         a seated player sends chat as fast as its socket takes it
//                                    for s seconds (10): what the server's log grows by a second
//   attack_bench retake [s]          a player drops and takes its seat back with its key as
//                                    fast as it can for s seconds (10): its "lost" and "back"
//                                    lines in the log and at another seat

#include "child_process.h"
#include "legal_move.h"
#include "raw_client.h"
#include "spread.h"
#include "table_block.h"

#include "game/protocol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

constexpr int south = 2;
const seat_key souths = {3, 3, 3};

double seconds_since(clock_type::time_point from)
{
    return std::chrono::duration<double>(clock_type::now() - from).count();
}

// Four raw players who move at once on their turn, but for the one the attack drives.
struct table {
    server_process server;
    std::vector<std::unique_ptr<raw_client>> seats;
    std::vector<block> last;
    std::vector<std::string> heard;  // the text lines seat 0 got
    std::mt19937 random{12345};
    int driven = -1;  // the seat the attack moves, or -1

    bool open(const std::vector<std::string>& args, const std::vector<block>& joins)
    {
        server.args = args;
        std::string why;
        if (!server.start(why)) {
            std::fprintf(stderr, "cannot start the server: %s\n", why.c_str());
            return false;
        }
        for (const block& join : joins) {
            auto c = raw_client::connect();
            if (!c || !c->send(join))
                return false;
            seats.push_back(std::move(c));
        }
        last.assign(seats.size(), block{});
        const auto until = clock_type::now() + std::chrono::seconds(5);
        while (turn() < 0 && clock_type::now() < until)
            read(std::chrono::milliseconds(10));
        return turn() >= 0;
    }

    int turn() const { return last[0][0] == 'C' ? turn_of(last[0]) : -1; }
    bool skipped() const { return skipping(last[0]); }

    // Reads what came for every seat within wait, and moves for those whose turn it is.
    void read(std::chrono::milliseconds wait)
    {
        std::this_thread::sleep_for(wait);
        for (std::size_t k = 0; k < seats.size(); k++) {
            if (!seats[k] || !seats[k]->fill())
                continue;
            while (auto b = seats[k]->take()) {
                if ((*b)[0] == '@' && k == 0)
                    heard.push_back(text_of(*b));
                if ((*b)[0] != 'C')
                    continue;
                last[k] = *b;
                if (int(k) != driven && turn_of(*b) == int(k) && !skipping(*b))
                    seats[k]->send(move_block(legal_move(*b, random)));
            }
        }
    }

    long count(const std::string& line) const
    {
        return long(std::count(heard.begin(), heard.end(), line));
    }
};

std::vector<block> joins(const std::vector<std::string>& names, const std::string& password = {})
{
    std::vector<block> out;
    for (std::size_t k = 0; k < names.size(); k++)
        out.push_back(join_block(
            names[k], k == south ? std::optional<seat_key>(souths) : std::nullopt, password));
    return out;
}

const std::vector<std::string> names = {"north", "east", "south", "west"};

int stall(int cap)
{
    table t;
    t.driven = south;
    if (!t.open({"-c3", "-t3"}, joins(names)))
        return 1;
    while (t.turn() != south || t.skipped())
        t.read(std::chrono::milliseconds(5));
    const auto start = clock_type::now();
    t.seats[south].reset();
    auto dropped = start;
    int returns = 0;
    while ((t.turn() == south && !t.skipped()) && seconds_since(start) < cap) {
        t.read(std::chrono::milliseconds(5));
        if (seconds_since(dropped) >= 2.5) {
            auto back = raw_client::connect();
            if (back && back->send(join_block("south", souths)) && back->receive_kind('C'))
                returns++;
            dropped = clock_type::now();
        }
    }
    const bool ended = t.turn() != south || t.skipped();
    std::printf("south's turn %s after %.1f s, %d returns with its key; \"timeout\" lines at "
                "north: %ld, \"computer\": %ld\n",
                ended ? "ended" : "still open", seconds_since(start), returns,
                t.count("timeout : player 3 : [south]\n"),
                t.count("computer : player 3 : [south]\n"));
    return 0;
}

int changeless(int cap)
{
    table t;
    t.driven = south;
    if (!t.open({"-c3"}, joins(names)))
        return 1;
    const auto start = clock_type::now();
    int turns = 0, ended = 0;
    double inturn = 0;  // seconds of south's turns that ended
    bool mine = false;
    clock_type::time_point since;
    const std::string computer = "computer : player 3 : [south]\n";
    while (t.count(computer) == 0 && seconds_since(start) < cap && t.turn() >= 0) {
        t.read(std::chrono::milliseconds(5));
        const bool now = t.turn() == south && !t.skipped();
        if (now && !mine) {
            t.seats[south]->send(move_block(0xEE));
            since = clock_type::now();
            turns++;
        } else if (!now && mine) {
            inturn += seconds_since(since);
            ended++;
        }
        mine = now;
    }
    std::printf("%s after %.1f s: %ld timeouts in %d turns of south's, %.1f s a turn\n",
                t.count(computer) > 0 ? "the computer stood in" : "no computer",
                seconds_since(start), t.count("timeout : player 3 : [south]\n"), turns,
                inturn / std::max(1, ended));
    return 0;
}

// A socket from 127.0.0.2 to the game port; -1 when it cannot be made.
int dial_from_second_address()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
    to.sin_port = htons(game_port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

int guess(int seconds, int flight)
{
    server_process server;
    server.args = {"-P", "secret"};
    std::string why;
    if (!server.start(why)) {
        std::fprintf(stderr, "cannot start the server: %s\n", why.c_str());
        return 1;
    }
    std::atomic<bool> stop{false};
    std::atomic<long> answered{0}, refused{0};
    std::vector<std::thread> guessers;
    for (int g = 0; g < flight; g++) {
        guessers.emplace_back([&, g] {
            for (long n = 0; !stop; n++) {
                const int fd = dial_from_second_address();
                if (fd < 0)
                    continue;
                auto c = raw_client::adopt(fd);
                if (c->send(join_block("guesser", std::nullopt,
                                       std::to_string(g) + "-" + std::to_string(n))))
                    (c->receive(std::chrono::seconds(2)) ? answered : refused)++;
            }
        });
    }
    std::vector<double> joined;
    std::vector<std::unique_ptr<raw_client>> players;
    const auto start = clock_type::now();
    while (seconds_since(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto asked = clock_type::now();
        auto c = raw_client::connect();
        if (c &&
            c->send(join_block("player" + std::to_string(joined.size()), std::nullopt, "secret")) &&
            c->receive(std::chrono::seconds(30)))
            joined.push_back(1000 * seconds_since(asked));
        players.push_back(std::move(c));
    }
    stop = true;
    for (auto& g : guessers)
        g.join();
    const double took = seconds_since(start);
    const spread times(joined);
    std::printf("%d s, %d guessers at once from 127.0.0.2: %ld guesses answered (%.1f a second), "
                "%ld refused unanswered; a player from 127.0.0.1 answered in a median of %.1f ms, "
                "at most %.1f ms (%zu joins)\n",
                seconds, flight, answered.load(), double(answered) / took, refused.load(),
                times.median(), times.most(), times.count());
    return 0;
}

int chatlog(int seconds)
{
    table t;
    const int flooder = 3;
    t.driven = flooder;  // its socket is the flood's alone
    if (!t.open({}, joins(names)))
        return 1;
    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    raw_client& west = *t.seats[flooder];
    const std::string padding(190, '.');  // lines as long as a person's client sends
    const std::size_t before = t.server.log().size();
    const auto start = clock_type::now();
    std::thread flood([&] {
        while (!stop && west.send(text_block(std::to_string(sent.load()) + padding)))
            sent++;
    });
    while (seconds_since(start) < seconds)
        t.read(std::chrono::milliseconds(10));
    stop = true;
    flood.join();
    const double took = seconds_since(start);
    const std::size_t grew = t.server.log().size() - before;
    long relayed = 0;
    for (const std::string& line : t.heard)
        relayed += line.rfind("[west] ", 0) == 0;
    std::printf("%.1f s of chat from west, %ld lines of 200 bytes sent: the log grew %.1f kB a "
                "second; north got %ld of the lines\n",
                took, sent.load(), double(grew) / 1024 / took, relayed);
    return 0;
}

int retake(int seconds)
{
    table t;
    if (!t.open({}, {join_block("north", souths), join_block("east"), join_block("south"),
                     join_block("west")}))
        return 1;
    t.driven = 0;
    const auto start = clock_type::now();
    long retaken = 0;
    auto& north = t.seats[0];
    std::vector<std::string> east;  // what another seat hears of it
    while (seconds_since(start) < seconds) {
        north.reset();
        auto back = raw_client::connect();
        if (back && back->send(join_block("north", souths)) && back->receive_kind('C'))
            retaken++;
        north = std::move(back);
        if (t.seats[1]->fill()) {
            while (auto b = t.seats[1]->take()) {
                if ((*b)[0] == '@')
                    east.push_back(text_of(*b));
            }
        }
    }
    const auto until = clock_type::now() + std::chrono::seconds(3);  // the notices held back
    while (clock_type::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (t.seats[1]->fill()) {
            while (auto b = t.seats[1]->take()) {
                if ((*b)[0] == '@')
                    east.push_back(text_of(*b));
            }
        }
    }
    long toldeast = 0;
    for (const std::string& line : east)
        toldeast += line == "lost : player 1 : [north]\n" || line == "back : player 1 : [north]\n";
    const std::string log = t.server.log();
    long logged = 0;
    for (const char* what : {"lost : player 1 : [north]\n", "back : player 1 : [north]\n"}) {
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            logged++;
    }
    std::printf("north took its seat back %ld times in %d s: %ld \"lost\" and \"back\" lines in "
                "the log, %ld at east\n",
                retaken, seconds, logged, toldeast);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const auto number = [&](int k, int otherwise) {
        return argc > k ? std::max(1, std::atoi(argv[k])) : otherwise;
    };
    if (mode == "stall")
        return stall(number(2, 60));
    if (mode == "changeless")
        return changeless(number(2, 120));
    if (mode == "guess")
        return guess(number(2, 20), number(3, 8));
    if (mode == "chatlog")
        return chatlog(number(2, 10));
    if (mode == "retake")
        return retake(number(2, 10));
    std::fprintf(stderr, "usage: attack_bench stall [cap] | changeless [cap] | guess [seconds] "
                         "[at once] | chatlog [seconds] | retake [seconds]\n");
    return 2;
}
