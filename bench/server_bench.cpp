// Measures the real ruk_server on loopback with four raw players.
//
//   server_bench latency [moves] [instant]
//                                  time from a move block sent to the next table state
//                                  received, over random legal moves (default 1000). A player
//                                  moves after a random pause of up to one pass, as players
//                                  whose loops are not in step with the server's do; with
//                                  "instant" it answers each table state at once.
//   server_bench idle [seconds]    CPU use with four players connected and nobody moving
//                                  (default 60), and the server's peak resident memory
//   server_bench seat [times]      a player closes its connection and comes back under its
//                                  name, again and again (default 20): time from the close
//                                  to another player's "lost" line, and from the join request
//                                  to the table state it brings; each after a random pause of
//                                  up to one pass

#include "legal_move.h"
#include "raw_client.h"
#include "child_process.h"

#include "game/protocol.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
        delays.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - sent).count());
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
    std::sort(delays.begin(), delays.end());
    auto at = [&](double q) { return delays[std::min(delays.size() - 1, size_t(q * double(delays.size())))]; };
    std::printf("moves %zu in %d games: median %.1f ms, 99th percentile %.1f ms, min %.1f ms, max %.1f ms\n",
                delays.size(), games, at(0.5), at(0.99), delays.front(), delays.back());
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
    std::printf("idle with four players for %d s: %.2f %% of one core (%lld ms), peak resident %ld kB\n",
                seconds, share, static_cast<long long>(used.count()), table.server.peak_rss_kb());
    return 0;
}

// The median, least and most of the times, in milliseconds.
void print_spread(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s over %zu times: median %.1f ms, min %.1f ms, max %.1f ms\n", what, times.size(),
                times[times.size() / 2], times.front(), times.back());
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
        lost.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - closed).count());

        usleep(useconds_t(random() % 10000));
        auto c = raw_client::connect();
        const auto asked = clock_type::now();
        if (!c || !c->send(join_block("bench3")) || !c->receive_kind('C'))
            return 1;
        back.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - asked).count());
        table.players[3] = std::move(c);
        if (!text_from(*table.players[0], "back : player 4"))
            return 1;
    }
    print_spread("close -> another player's lost line", lost);
    print_spread("join request -> the seat's table state", back);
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
    std::fprintf(stderr, "usage: server_bench latency [moves] [instant] | idle [seconds] | seat [times]\n");
    return 2;
}
