// Measures the real ruk_server on loopback with four raw players.
//
//   server_bench latency [moves] [instant]
//                                  time from a move block sent to the next table state
//                                  received, over random legal moves (default 1000). A player
//                                  moves after a random pause of up to one pass, as players
//                                  whose loops do not keep time with the server's do; with
//                                  "instant" it answers each table state at once.
//   server_bench idle [seconds]    CPU use with four players connected and nobody moving
//                                  (default 60), and the server's peak resident memory
//   server_bench seat [times]      a player closes its connection and comes back under its
//                                  name, again and again (default 20): time from the close
//                                  to another player's "lost" line, and from the join request
//                                  to the table state it brings; each after a random pause of
//                                  up to one pass
//   server_bench join [times]      in the lobby, a join request sent 0 to 5 ms after its
//                                  connection (default 50): time to its answer
//   server_bench door [times]      64 silent strangers renewed at 20 a second hold the door:
//                                  time for each newcomer in the lobby to get its number, and
//                                  then for a returning player (default 20 returns) to get its
//                                  table state
//   server_bench connflood [s]     the game with moves answered at once, first without and
//                                  then with a flood of connections that close at once
//                                  (default 10 s each): the longest gap between table states
//                                  (skips left out)
// Every mode but latency ends with the server's memory (VmRSS and VmHWM, /proc/PID/status).

#include "child_process.h"
#include "connection_flood.h"
#include "legal_move.h"
#include "raw_client.h"
#include "silent_strangers.h"
#include "spread.h"

#include "game/protocol.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

struct table_of_four {
    server_process server;
    std::vector<std::unique_ptr<raw_client>> players;
    std::vector<block> latest;  // each player's last table state

    bool open()
    {
        std::string why;
        if (!server.start(why)) {
            std::fprintf(stderr, "cannot start the server: %s\n", why.c_str());
            return false;
        }
        for (int i = 0; i < 4; i++) {
            auto c = raw_client::connect();
            if (!c || !c->send(join_block("bench" + std::to_string(i))))
                return false;
            players.push_back(std::move(c));
        }
        latest.assign(4, block{});
        return next_states();
    }

    // Every player's next table state, but for the one already taken in.
    bool next_states(int taken = -1)
    {
        for (int i = 0; i < 4; i++) {
            if (i == taken)
                continue;
            auto b = players[size_t(i)]->receive_kind('C');
            if (!b)
                return false;
            latest[size_t(i)] = *b;
        }
        return true;
    }
};

// Plays one game; appends the delay of every move. False when the server stopped answering.
bool play_game(std::vector<double>& delays, size_t wanted, bool instant, std::mt19937& random)
{
    table_of_four table;
    if (!table.open())
        return false;
    while (delays.size() < wanted) {
        const block& state = table.latest[0];
        const int turn = int8_t(state[protocol::at::tableturn]);
        if (turn < 0)
            return true;  // game over
        if (state[protocol::at::tableflags] & protocol::skipping) {
            if (!table.next_states())
                return false;
            continue;
        }
        raw_client& mover = *table.players[size_t(turn)];
        const block& own = table.latest[size_t(turn)];
        if (!instant)
            usleep(useconds_t(random() % 10000));
        const auto sent = clock_type::now();
        mover.send(move_block(legal_move(own, random)));
        auto answer = mover.receive_kind('C', std::chrono::seconds(5));
        if (!answer)
            return false;
        delays.push_back(
            std::chrono::duration<double, std::milli>(clock_type::now() - sent).count());
        table.latest[size_t(turn)] = *answer;
        if (!table.next_states(turn))
            return false;
    }
    return true;
}

int latency(size_t wanted, bool instant)
{
    std::mt19937 random(12345);
    std::vector<double> delays;
    int games = 0;
    while (delays.size() < wanted) {
        if (!play_game(delays, wanted, instant, random)) {
            std::fprintf(stderr, "the server stopped answering\n");
            return 1;
        }
        games++;
    }
    const spread times(delays);
    std::printf("moves %zu in %d games: median %.1f ms, 99th percentile %.1f ms, min %.1f ms, max "
                "%.1f ms\n",
                times.count(), games, times.median(), times.at(0.99), times.least(), times.most());
    return 0;
}

int idle(int seconds)
{
    table_of_four table;
    if (!table.open())
        return 1;
    const auto before = table.server.cpu_time();
    sleep(unsigned(seconds));
    const auto used = table.server.cpu_time() - before;
    const double share = 100.0 * double(used.count()) / (1000.0 * seconds);
    std::printf(
        "idle with four players for %d s: %.2f %% of one core (%lld ms), peak resident %ld kB\n",
        seconds, share, static_cast<long long>(used.count()), table.server.peak_rss_kb());
    return 0;
}

// The median, least and most of the times, in milliseconds.
void print_spread(const char* what, const std::vector<double>& measured)
{
    const spread times(measured);
    std::printf("%s over %zu times: median %.1f ms, min %.1f ms, max %.1f ms\n", what,
                times.count(), times.median(), times.least(), times.most());
}

int seat(int times)
{
    table_of_four table;
    if (!table.open())
        return 1;
    std::mt19937 random(12345);
    auto text_from = [](raw_client& c, const std::string& start) {
        for (;;) {
            auto b = c.receive_kind('@');
            if (!b || text_of(*b).rfind(start, 0) == 0)
                return b.has_value();
        }
    };
    std::vector<double> lost, back;
    for (int i = 0; i < times; i++) {
        usleep(useconds_t(random() % 10000));
        auto closed = clock_type::now();
        table.players[3].reset();
        if (!text_from(*table.players[0], "lost : player 4"))
            return 1;
        lost.push_back(
            std::chrono::duration<double, std::milli>(clock_type::now() - closed).count());

        usleep(useconds_t(random() % 10000));
        auto c = raw_client::connect();
        const auto asked = clock_type::now();
        if (!c || !c->send(join_block("bench3")) || !c->receive_kind('C'))
            return 1;
        back.push_back(
            std::chrono::duration<double, std::milli>(clock_type::now() - asked).count());
        table.players[3] = std::move(c);
        if (!text_from(*table.players[0], "back : player 4"))
            return 1;
    }
    print_spread("close -> another player's lost line", lost);
    print_spread("join request -> the seat's table state", back);
    return 0;
}

// The server's memory now and at its peak, from /proc/PID/status.
void print_memory(const child_process& server)
{
    std::ifstream status("/proc/" + std::to_string(server.id()) + "/status");
    std::string line, rss, hwm;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            rss = line.substr(6);
        if (line.rfind("VmHWM:", 0) == 0)
            hwm = line.substr(6);
    }
    auto trim = [](std::string t) { return t.erase(0, t.find_first_not_of(" \t")); };
    std::printf("server memory: VmRSS %s, VmHWM %s\n", trim(rss).c_str(), trim(hwm).c_str());
}

double ms_since(clock_type::time_point from)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - from).count();
}

// Whether the client hears a text line starting with start before anything fails.
bool hears(raw_client& c, const std::string& start)
{
    for (;;) {
        auto b = c.receive_kind('@');
        if (!b || text_of(*b).rfind(start, 0) == 0)
            return b.has_value();
    }
}

int join(int times)
{
    server_process server;
    std::string why;
    if (!server.start(why))
        return 1;
    auto watcher = raw_client::connect();
    if (!watcher || !watcher->send(join_block("watcher")) || !hears(*watcher, "you are player 1"))
        return 1;
    std::mt19937 random(12345);
    std::vector<double> answers;
    for (int i = 0; i < times; i++) {
        auto c = raw_client::connect();
        if (!c)
            return 1;
        usleep(useconds_t(random() % 5001));
        const auto sent = clock_type::now();
        if (!c->send(join_block("joiner")) || !c->receive())
            return 1;
        answers.push_back(ms_since(sent));
        c.reset();
        if (!hears(*watcher, "left : player 2"))
            return 1;
    }
    print_spread("join request -> its answer", answers);
    print_memory(server);
    return 0;
}

int door(int times)
{
    table_of_four table;
    std::string why;
    if (!table.server.start(why))
        return 1;
    silent_strangers held(std::chrono::milliseconds(50));
    while (!held.filled())
        usleep(10000);
    usleep(500000);
    std::vector<double> seated;
    for (int i = 0; i < 4; i++) {
        auto c = raw_client::connect();
        const auto asked = clock_type::now();
        if (!c || !c->send(join_block("bench" + std::to_string(i))) || !c->receive())
            return 1;
        seated.push_back(ms_since(asked));
        table.players.push_back(std::move(c));
    }
    print_spread("held door: newcomer's join request -> its number", seated);
    std::vector<double> back;
    for (int i = 0; i < times; i++) {
        table.players[3].reset();
        if (!hears(*table.players[0], "lost : player 4"))
            return 1;
        auto c = raw_client::connect();
        const auto asked = clock_type::now();
        if (!c || !c->send(join_block("bench3")) || !c->receive_kind('C'))
            return 1;
        back.push_back(ms_since(asked));
        table.players[3] = std::move(c);
        if (!hears(*table.players[0], "back : player 4"))
            return 1;
    }
    print_spread("held door: returning join request -> its table state", back);
    std::printf("strangers opened: %ld\n", held.opened.load());
    print_memory(table.server);
    return 0;
}

// Plays for the given time, every move at once; the longest gap between two table states
// at player 0, leaving out the second a skip holds the table.
double longest_gap(table_of_four& table, std::mt19937& random, int seconds, bool& over)
{
    double gap = 0;
    auto last = clock_type::now();
    const auto end = last + std::chrono::seconds(seconds);
    over = false;
    while (clock_type::now() < end) {
        const block& state = table.latest[0];
        const int turn = int8_t(state[protocol::at::tableturn]);
        if (turn < 0) {
            over = true;
            break;
        }
        const bool skipping = state[protocol::at::tableflags] & protocol::skipping;
        if (!skipping) {
            const block& own = table.latest[size_t(turn)];
            table.players[size_t(turn)]->send(move_block(legal_move(own, random)));
        }
        if (!table.next_states())
            return -1;
        if (!skipping)
            gap = std::max(gap, ms_since(last));
        last = clock_type::now();
    }
    return gap;
}

int connflood(int seconds)
{
    table_of_four table;
    if (!table.open())
        return 1;
    std::mt19937 random(12345);
    bool over = false;
    const double quiet = longest_gap(table, random, seconds, over);
    std::printf("no flood, %d s%s: longest gap between table states %.1f ms\n", seconds,
                over ? " (the game ended first)" : "", quiet);
    if (over)
        return 0;
    connection_flood flood;
    const double flooded = longest_gap(table, random, seconds, over);
    flood.end();
    std::printf("flood of %ld connections, %d s%s: longest gap between table states %.1f ms\n",
                flood.connects.load(), seconds, over ? " (the game ended first)" : "", flooded);
    print_memory(table.server);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "latency")
        return latency(argc > 2 ? size_t(std::atol(argv[2])) : 1000,
                       argc > 3 && std::string(argv[3]) == "instant");
    if (mode == "idle")
        return idle(argc > 2 ? std::atoi(argv[2]) : 60);
    if (mode == "seat")
        return seat(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20);
    if (mode == "join")
        return join(argc > 2 ? std::max(1, std::atoi(argv[2])) : 50);
    if (mode == "door")
        return door(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20);
    if (mode == "connflood")
        return connflood(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    std::fprintf(stderr, "usage: server_bench latency [moves] [instant] | idle [seconds] | "
                         "seat [times] | join [times] | door [times] | connflood [seconds]\n");
    return 2;
}
