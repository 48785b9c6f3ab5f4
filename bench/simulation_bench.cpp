// Whole games through the rules, with random legal moves: how many per second, and how
// much memory one game takes.

#include "game/card.h"
#include "server/rules.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

uint8 random_move(const rules& r, std::mt19937& random)
{
    const int p = r.turn;
    const uint8 t = r.top();
    if (card::uncoloured(t))
        return uint8(0xF1 + random() % 4);
    uint8 playable[protocol::handsize];
    int n = 0;
    for (int k = 0; k < r.handcount[p]; k++) {
        if (card::playable(r.hand[p][k], t, r.drawnum))
            playable[n++] = r.hand[p][k];
    }
    return n == 0 ? protocol::draw : playable[random() % unsigned(n)];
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
        r.step();
        if (r.phase == rules::waiting && !(r.flags & protocol::skipping)) {
            r.accept(r.turn, random_move(r, random));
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
