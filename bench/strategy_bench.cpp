// The computer player's levels against each other, with the server's rules: one level in
// one seat against three of another, every deal played once from each seat. Prints the
// first-place rate with its 95 % interval, the mean place and the time per decision.
//
//   strategy_bench <level> <others' level> <deals> [first deal] [playouts] [-r RULES]
//   strategy_bench fair <games> [level]    four equal players: each seat's first places
//                                          and the wild cards dealt to it
//
// -rRULES plays by those table rules (as ruk_server -r takes them, "no-stack,one-draw").

#include "game/card.h"
#include "game/tablerules.h"
#include "server/rules.h"
#include "strategy/player.h"
#include "tests/support/rules_pass.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using strategy::level;
using clock_type = std::chrono::steady_clock;

// The processor time of this thread, in seconds: unlike the clock, it does not count the
// time the machine gave to other programs.
double cputime()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

struct timing {
    double total = 0;  // seconds spent choosing
    double cpu = 0;    // processor seconds spent choosing
    double longest = 0;
    long decisions = 0;
};

strategy::budget spend;   // the search's, unless the command line gives its playouts
game::tablerules agreed;  // the table's rules, the default unless the command line gives others

// Plays the deal of seed to its end with the given levels in seats 0..3; returns each
// seat's place (1..4). The decisions of seat timed are timed. The players' own choices
// follow from the seed and the seat timed, so that the games of one deal differ.
std::vector<int> playgame(unsigned seed, const std::vector<level>& levels, int timed, timing& t)
{
    rules game;
    game.table.rules = agreed;
    game.deal(seed);
    std::vector<strategy::player> seats;
    for (int p = 0; p < 4; p++) {
        const std::uint64_t own = (std::uint64_t(seed) * 8 + unsigned(timed + 1)) * 4 + unsigned(p);
        seats.emplace_back(levels[size_t(p)], own, spend);
        seats.back().follow(agreed);
    }
    for (long passes = 0; passes < 10000000 && ruktest::rules_pass(game, seats); passes++) {
        if (game.phase != rules::waiting || game.table.skipping)
            continue;
        // The pause before a move changes nothing in the game, so it is left out here.
        const int p = game.table.turn;
        const auto start = clock_type::now();
        const double startcpu = cputime();
        const uint8 m = seats[size_t(p)].choose();
        if (p == timed) {
            const double took = std::chrono::duration<double>(clock_type::now() - start).count();
            t.total += took;
            t.cpu += cputime() - startcpu;
            t.longest = std::max(t.longest, took);
            t.decisions++;
        }
        if (!game.accept(p, m)) {
            std::fprintf(stderr, "seed %u: move %d refused\n", seed, m);
            std::exit(1);
        }
    }
    std::vector<int> place(4);
    for (int p = 0; p < 4; p++)
        place[size_t(p)] = game.table.place[p] == 0 ? 4 : game.table.place[p];
    return place;
}

std::optional<level> named(const char* name)
{
    const auto which = strategy::levelnamed(name);
    if (!which)
        std::fprintf(stderr, "There is no level \"%s\": the levels are %s.\n", name,
                     strategy::levelnames());
    return which;
}

int tournament(level one, level others, int deals, unsigned first)
{
    // As a program does when it starts, so that no decision timed does it.
    strategy::player::ready(one);
    strategy::player::ready(others);
    timing t;
    long games = 0, wins = 0, places = 0;
    for (int d = 0; d < deals; d++) {
        for (int seat = 0; seat < 4; seat++) {
            std::vector<level> levels(4, others);
            levels[size_t(seat)] = one;
            const int place = playgame(first + unsigned(d), levels, seat, t)[size_t(seat)];
            games++;
            wins += place == 1;
            places += place;
        }
    }
    const double rate = double(wins) / double(games);
    const double half = 1.96 * std::sqrt(rate * (1 - rate) / double(games));
    std::printf("%s vs 3 %s (%s): %ld games, first place %.1f %% +- %.1f, mean place %.2f, "
                "%.3f ms per decision (processor %.3f ms, longest %.1f ms, %ld decisions); "
                "%ld first places, "
                "places summing to %ld\n",
                strategy::levelname(one), strategy::levelname(others),
                game::rulewords(agreed).c_str(), games, 100 * rate, 100 * half,
                double(places) / double(games), 1000 * t.total / double(std::max(1L, t.decisions)),
                1000 * t.cpu / double(std::max(1L, t.decisions)), 1000 * t.longest, t.decisions,
                wins, places);
    return 0;
}

int fairness(long games, level which)
{
    long wins[4] = {}, wilds[4] = {};
    timing t;
    for (long g = 0; g < games; g++) {
        rules dealt;
        dealt.deal(unsigned(g + 1));
        const game::table& cards = dealt.table;
        for (int p = 0; p < 4; p++) {
            for (int k = 0; k < cards.handcount[p]; k++)
                wilds[p] += card::wildkind(cards.hand[p][k]);
        }
        const std::vector<int> place =
            playgame(unsigned(g + 1), std::vector<level>(4, which), -1, t);
        for (int p = 0; p < 4; p++)
            wins[p] += place[size_t(p)] == 1;
    }
    const double half = 1.96 * std::sqrt(0.25 * 0.75 / double(games));
    std::printf("fair deal, 4 %s players, %ld games (95 %% interval +- %.2f):\n",
                strategy::levelname(which), games, 100 * half);
    for (int p = 0; p < 4; p++)
        std::printf("  seat %d: first place %.2f %%, wild cards dealt %.3f\n", p,
                    100.0 * double(wins[p]) / double(games), double(wilds[p]) / double(games));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The rules, wherever they stand; the other arguments keep their places.
    std::vector<char*> args;
    for (int i = 0; i < argc; i++) {
        if (i > 0 && std::string(argv[i]).rfind("-r", 0) == 0) {
            const std::string refused = game::takerules(argv[i] + 2, agreed);
            if (!refused.empty()) {
                std::fprintf(stderr, "%s\n", refused.c_str());
                return 2;
            }
            continue;
        }
        args.push_back(argv[i]);
    }
    argc = int(args.size());
    argv = args.data();
    if (argc >= 3 && std::string(argv[1]) == "fair") {
        const auto which = named(argc > 3 ? argv[3] : "random");
        return which ? fairness(std::atol(argv[2]), *which) : 2;
    }
    if (argc < 4) {
        std::fprintf(
            stderr, "usage: strategy_bench <level> <others' level> <deals> [first deal] [playouts] "
                    "[-rRULES]\n"
                    "       strategy_bench fair <games> [level]\n");
        return 2;
    }
    const auto one = named(argv[1]);
    const auto others = named(argv[2]);
    if (!one || !others)
        return 2;
    if (argc > 5)
        spend.playouts = std::atoi(argv[5]);
    return tournament(*one, *others, std::atoi(argv[3]),
                      argc > 4 ? unsigned(std::atol(argv[4])) : 1u);
}
