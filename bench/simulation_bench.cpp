// Whole games through the rules, with random legal moves: how many per second, and how
// much memory one game takes.

#include "game/table.h"
#include "server/rules.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

uint8 random_move(const game::table& t, std::mt19937& random)
{
    uint8 moves[protocol::handsize];
    const int n = t.moves(moves);
    return moves[random() % unsigned(n)];
}

// Plays one game to its end; returns the number of moves.
int play_game(rules& r, unsigned seed)
{
    std::mt19937 random(seed);
    r.deal(seed);
    int moves = 0;
    for (;;) {
        if (r.phase == rules::announce && !r.begin())
            return moves;
        r.proceed();
        if (r.phase == rules::waiting && !r.table.skipping) {
            r.accept(r.table.turn, random_move(r.table, random));
            moves++;
        }
    }
}

void WholeGames(benchmark::State& state)
{
    unsigned seed = 1;
    long moves = 0;
    for (auto _ : state) {
        rules r;
        moves += play_game(r, seed++);
        benchmark::DoNotOptimize(r);
    }
    state.counters["games/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/game"] = double(moves) / double(state.iterations());
    state.counters["bytes/game"] = double(sizeof(rules));
}
BENCHMARK(WholeGames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
