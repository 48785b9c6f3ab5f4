#include "outlook.h"

#include "game/card.h"

#include <algorithm>
#include <vector>

namespace strategy {

namespace {

constexpr int longest = 12;                  // hands this long or longer count alike
constexpr int wildkinds = 3;                 // no wild card, one, two or more
constexpr int turns = protocol::maxplayers;  // it moves now, or after one, two or three others
constexpr int cells = (protocol::maxplayers - 1) * longest * longest * wildkinds * turns;

// The cell of the table that player p's outlook is read from.
int cell(const game::table& t, int p)
{
    int fewest = longest;
    for (int q = 0; q < t.players; q++) {
        if (q != p && t.handcount[q] > 0)
            fewest = std::min(fewest, int(t.handcount[q]));
    }
    int wilds = 0;
    for (int i = 0; i < t.handcount[p]; i++)
        wilds += card::wildkind(t.hand[p][i]);
    const int left = std::clamp(t.players - t.placed, 2, int(protocol::maxplayers));
    int at = left - 2;
    at = at * longest + std::clamp(int(t.handcount[p]), 1, longest) - 1;
    at = at * longest + fewest - 1;
    at = at * wildkinds + std::min(wilds, wildkinds - 1);
    int waits = 0;  // the players who move before p, up to the three it can wait for
    for (int q = t.turn; q != p && waits < turns - 1; waits++)
        q = t.after(q);
    return at * turns + waits;
}

// Plays games, each player careful or at random as in the playouts, and counts for each cell
// how often the player read from it took the next place. A cell seen rarely leans towards
// an even chance among the players left.
std::vector<float> learn()
{
    constexpr int games = 4000;
    constexpr double prior = 20;  // sightings that the even chance weighs as
    std::vector<double> taken(cells), seen(cells);
    generator random(0x6f75746c6f6f6b);  // any seed: every program learns the same
    struct sighting {
        int cell, player, placed;
    };
    std::vector<sighting> sightings;
    position at;
    for (int g = 0; g < games; g++) {
        game::table t;
        t.deal(random);
        const unsigned randoms = unsigned(random.below(16));
        sightings.clear();
        for (int moves = 0; !t.decided() && moves < 2000; moves++) {
            for (int p = 0; p < t.players; p++) {
                if (t.handcount[p] > 0)
                    sightings.push_back({cell(t, p), p, t.placed});
            }
            play(t, choose(t, random, randoms, at), random);
        }
        for (const sighting& s : sightings) {
            seen[size_t(s.cell)]++;
            taken[size_t(s.cell)] += t.place[s.player] == s.placed + 1;
        }
    }
    std::vector<float> chance(cells);
    for (int c = 0; c < cells; c++) {
        const int left = c / (longest * longest * wildkinds * turns) + 2;
        chance[size_t(c)] = float((taken[size_t(c)] + prior / left) / (seen[size_t(c)] + prior));
    }
    return chance;
}

const std::vector<float>& learned()
{
    static const std::vector<float> chance = learn();
    return chance;
}

}  // namespace

double outlook(const game::table& table, int p)
{
    return learned()[size_t(cell(table, p))];
}

void learnoutlook()
{
    learned();
}

}  // namespace strategy
