// Measures the real clients on loopback.
//
//   client_bench delay [turns]     the computer player's time from a table state that gives
//                                  it the turn to its move block, over turns (default 50),
//                                  against a scripted server
//   client_bench idle [seconds]    CPU use of a seated ruk_client and ruk_client_ai that
//                                  are not to move (default 60), and their peak memory
//   client_bench game              a whole game of four computer players against the real
//                                  server: its wall time and every program's peak memory
//   client_bench levels N level    N games at a hundred times the pace against the real
//                                  server: ruk_client_ai -l<level> against two random
//                                  ruk_client_ai and one random player of the bench's own
//                                  (which reads the places); the level's seat rotates

#include "child_process.h"
#include "legal_move.h"
#include "raw_server.h"
#include "spread.h"

#include "game/protocol.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

const std::vector<std::string> four = {"bench", "east", "south", "west"};

// A table state in which player turn is to move; player 0 may play the 7 of colour 1.
block turn_table(int turn)
{
    return ruktest::table_block(turn, 0, 1, 0x13, {0x17, 0x25});
}

struct seated_client {
    child_process program;
    std::unique_ptr<raw_client> peer;
};

bool seat(raw_server& server, seated_client& c, const char* path)
{
    std::string why;
    if (!c.program.start(path, {}, why)) {
        std::fprintf(stderr, "cannot start %s: %s\n", path, why.c_str());
        return false;
    }
    c.peer = server.accept(10s);
    return c.peer && c.peer->receive() && c.peer->send(text_block("you are player 1")) &&
           c.peer->send(list_block(0, four));
}

int delay(int turns)
{
    raw_server server;
    seated_client ai;
    if (!server.listening() || !seat(server, ai, client_ai_path))
        return 1;
    std::vector<double> delays;
    for (int t = 0; t < turns; t++) {
        const auto sent = clock_type::now();
        ai.peer->send(turn_table(0));
        auto move = ai.peer->receive(5s);
        if (!move || (*move)[0] != 'P') {
            std::fprintf(stderr, "no move within 5 s\n");
            return 1;
        }
        delays.push_back(
            std::chrono::duration<double, std::milli>(clock_type::now() - sent).count());
    }
    ai.peer->send(quit_block());
    const spread times(delays);
    std::printf(
        "computer player's delay over %d turns: median %.1f ms, 10th %.1f ms, 90th %.1f ms, "
        "min %.1f ms, max %.1f ms\n",
        turns, times.median(), times.at(0.1), times.at(0.9), times.least(), times.most());
    return 0;
}

int idle(int seconds)
{
    raw_server server;
    seated_client person, ai;
    if (!server.listening() || !seat(server, person, client_path) ||
        !seat(server, ai, client_ai_path))
        return 1;
    person.peer->send(turn_table(2));
    ai.peer->send(turn_table(2));
    std::this_thread::sleep_for(1s);
    const auto before_person = person.program.cpu_time();
    const auto before_ai = ai.program.cpu_time();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    for (auto [name, c, before] : {std::tuple{"ruk_client", &person, before_person},
                                   std::tuple{"ruk_client_ai", &ai, before_ai}}) {
        const auto used = c->program.cpu_time() - before;
        std::printf("%s idle for %d s: %.2f %% of one core (%lld ms), peak resident %ld kB\n", name,
                    seconds, 100.0 * double(used.count()) / (1000.0 * seconds),
                    static_cast<long long>(used.count()), c->program.peak_rss_kb());
        c->peer->send(quit_block());
    }
    return 0;
}

int wholegame()
{
    server_process server;
    std::string why;
    if (!server.start(why)) {
        std::fprintf(stderr, "cannot start the server: %s\n", why.c_str());
        return 1;
    }
    child_process players[4];
    for (auto& p : players) {
        if (!p.start(client_ai_path, {}, why))
            return 1;
    }
    if (!server.wait_log("Game start\n", 10s))
        return 1;
    const auto started = clock_type::now();
    if (!server.wait_log("Game over\n", 900s)) {
        std::fprintf(stderr, "no end of the game after 900 s\n");
        return 1;
    }
    const double took = std::chrono::duration<double>(clock_type::now() - started).count();
    std::printf("whole game of four computer players: %.1f s\n", took);
    std::printf("peak resident: ruk_server %ld kB", server.peak_rss_kb());
    for (auto& p : players)
        std::printf(", ruk_client_ai %ld kB", p.peak_rss_kb());
    std::printf("\n");
    server.signal(SIGINT);
    return 0;
}

// One game at a hundred times the pace, the level's player joining as player `seat` (0..3)
// and the bench's own random player two seats on. Returns the level's finishing place
// (1..4), or 0 on a failure.
int levelgame(const std::string& level, int seat, std::mt19937& random)
{
    const std::string faster = "RUK_SNOOZE_DIVISOR=100";
    server_process server;
    server.environment = {faster};
    std::string why;
    if (!server.start(why)) {
        std::fprintf(stderr, "cannot start the server: %s\n", why.c_str());
        return 0;
    }
    const int benchseat = (seat + 2) % 4;
    child_process players[4];
    std::unique_ptr<raw_client> me;
    for (int k = 0; k < 4; k++) {
        const std::string name = k == seat ? level : "random" + std::to_string(k);
        if (k == benchseat) {
            me = raw_client::connect();
            if (!me || !me->send(join_block(name)))
                return 0;
        } else {
            players[k].environment = {faster};
            std::vector<std::string> args = {"-n" + name};
            if (k == seat)
                args.push_back("-l" + level);
            if (!players[k].start(client_ai_path, args, why))
                return 0;
        }
        if (!server.wait_log("[" + name + "]\n", 10s))
            return 0;
    }
    for (;;) {
        auto b = me->receive(120s);
        if (!b) {
            std::fprintf(stderr, "no block for 120 s\n");
            return 0;
        }
        protocol::constblock in(reinterpret_cast<const char*>(b->data()), protocol::blocksize);
        protocol::tablestate table;
        if ((*b)[0] != 'C' || !protocol::readtable(in, 4, benchseat, table))
            continue;
        if (table.turn < 0) {
            server.signal(SIGINT);
            return table.place[seat] == 0 ? 4 : table.place[seat];
        }
        if (table.turn == benchseat && !(table.flags & protocol::skipping))
            me->send(move_block(legal_move(*b, random)));
    }
}

int levels(int games, const std::string& level)
{
    std::mt19937 random(1);
    int firsts = 0, places = 0;
    const auto started = clock_type::now();
    for (int g = 0; g < games; g++) {
        const int place = levelgame(level, g % 4, random);
        if (place == 0)
            return 1;
        firsts += place == 1;
        places += place;
    }
    const double rate = double(firsts) / games;
    std::printf("ruk_client_ai -l%s against three random players, %d real games at a hundred "
                "times the pace: first place %.1f %% +- %.1f, mean place %.2f, %.0f s\n",
                level.c_str(), games, 100 * rate, 196 * std::sqrt(rate * (1 - rate) / games),
                double(places) / games,
                std::chrono::duration<double>(clock_type::now() - started).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "delay")
        return delay(argc > 2 ? std::atoi(argv[2]) : 50);
    if (mode == "idle")
        return idle(argc > 2 ? std::atoi(argv[2]) : 60);
    if (mode == "game")
        return wholegame();
    if (mode == "levels" && argc > 3)
        return levels(std::atoi(argv[2]), argv[3]);
    std::fprintf(stderr,
                 "usage: client_bench delay [turns] | idle [seconds] | game | levels N level\n");
    return 2;
}
