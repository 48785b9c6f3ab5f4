// A lost seat taken back, on the real ruk_server: raw players close their sockets at the
// awkward moments of a game and return under the same name; strangers after the lobby are
// turned away; a whole game goes on to its end after a player came back.

#include "playing_table.h"
#include "seed.h"

#include "game/card.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace ruktest;
using std::chrono::milliseconds;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};
constexpr int players = 4;

std::string notice(const std::string& what, int k)
{
    return what + " : player " + std::to_string(k + 1) + " : [" + names[k] + "]\n";
}

int cards_on(const block& b)
{
    int sum = b[protocol::at::tabledrawcount(players)];
    sum += b[protocol::at::tablediscardcount(players)];
    for (int k = 0; k < players; k++)
        sum += b[protocol::at::tablehandcount(players, k)];
    return sum;
}

// The player's own cards in its table state.
std::vector<std::uint8_t> hand_of(const block& b, int me)
{
    const auto first = b.begin() + protocol::at::tablehand(players);
    return {first, first + b[protocol::at::tablehandcount(players, me)]};
}

// Whether every player's last table state is the newest: one may be read a pass later.
bool everyone_heard(const playing_table& table)
{
    for (int k = 0; k < players; k++) {
        if (!same_table(*table.last[k], table.table()))
            return false;
    }
    return true;
}

class SeatTakenBack : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(restart()); }

    // A fresh server, the last one ended.
    void restart()
    {
        server.reset();
        server = std::make_unique<server_process>();
        server->environment = environment;
        std::string why;
        ASSERT_TRUE(server->start(why)) << why;
    }

    // Closes seat k's connection and waits until the three others have been told; the log
    // and each of them must show the loss once.
    void drop(playing_table& table, int k)
    {
        table.drop(k);
        const std::string line = notice("lost", k);
        EXPECT_TRUE(others_told(table, k, line))
            << "nobody was told that " << names[k] << " was lost";
        EXPECT_TRUE(server->wait_log(line));
        table.read(50ms);
        for (int j = 0; j < players; j++) {
            if (j != k) {
                EXPECT_EQ(count_line(table.lines[j], line), 1u) << "to " << names[j];
            }
        }
    }

    // A new connection joins under seat k's name: it must get its number, the player list
    // with its own number, and at once the table state as the seat sees it, with held, the
    // seat's cards. The others must be told it is back. The connection then takes the seat
    // in the table, whose last[k] is the table state it was given.
    void take_back(playing_table& table, int k, const std::vector<std::uint8_t>& held)
    {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(join_block(names[k])));
        ASSERT_TRUE(next_text_is(*c, "you are player " + std::to_string(k + 1) + "\n"));
        auto list = c->receive();
        ASSERT_TRUE(list);
        std::vector<seated> listed;
        for (const std::string& name : names)
            listed.push_back({nullptr, name});
        EXPECT_TRUE(list_is(*list, k, listed));
        auto state = c->receive();
        ASSERT_TRUE(state);
        ASSERT_EQ((*state)[0], 'C') << "the table state comes at once";
        EXPECT_EQ(hand_of(*state, k), held) << "the seat's cards";
        EXPECT_EQ(cards_on(*state), 108);

        const std::string line = notice("back", k);
        ASSERT_TRUE(others_told(table, k, line))
            << "nobody was told that " << names[k] << " is back";
        EXPECT_TRUE(server->wait_log(line));
        table.retake(k, std::move(c), *state);
    }

    std::vector<std::string> environment;
    std::unique_ptr<server_process> server;
};

// The moments at which a seat's player is lost while the table waits on that seat.
enum moment { its_turn, skipped, choosing_colour, penalty_open };

struct awkward {
    moment at;
    const char* what;
};

// Whether the table, as its players see it, is at the moment for the player in turn.
bool at_moment(const block& b, moment m)
{
    const std::uint8_t top = b[protocol::at::tabletop(players)];
    const bool skipping = b[protocol::at::tableflags] & protocol::skipping;
    const int drawnum = std::int8_t(b[protocol::at::tabledrawnum]);
    switch (m) {
    case its_turn:
        return !skipping && !card::uncoloured(top) && drawnum == 1;
    case skipped:
        return skipping;
    case choosing_colour:
        return card::uncoloured(top);
    case penalty_open:
        return !skipping && !card::uncoloured(top) && drawnum > 1;
    }
    return false;
}

// A legal move that brings the moment nearer: the card that makes it when the player in turn
// holds one that fits.
std::uint8_t steer(const block& mine, moment m, std::mt19937& random)
{
    const std::uint8_t top = mine[protocol::at::tabletop(players)];
    const int drawnum = std::int8_t(mine[protocol::at::tabledrawnum]);
    if (!card::uncoloured(top)) {
        const int me = std::int8_t(mine[protocol::at::tableturn]);
        for (std::uint8_t c : hand_of(mine, me)) {
            const bool makes =
                (m == skipped && card::value(c) == card::skip) ||
                (m == choosing_colour && card::uncoloured(c)) ||
                (m == penalty_open && (card::value(c) == card::drawtwo || c == card::wilddrawfour));
            if (makes && card::playable(c, top, std::int8_t(drawnum)))
                return c;
        }
    }
    return legal_move(mine, random);
}

// Each case: play on until the moment comes for a seat, close that seat's connection, take it
// back under its name, and see the table kept and the game going on from there. Normal speed:
// a skip holds the table for about a second, long enough to come back within it.
TEST_F(SeatTakenBack, AtTheAwkwardMomentsTheTableIsKeptAndTheGameGoesOn)
{
    const awkward cases[] = {
        {its_turn, "while it is the seat's turn"},
        {skipped, "while the seat is skipped"},
        {choosing_colour, "while a wild waits for the seat's colour"},
        {penalty_open, "with a penalty open against the seat"},
    };
    std::mt19937 random(fresh_seed());
    for (const awkward& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.at != its_turn) {  // a fresh game for each case
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        playing_table table(random());
        table.autoplay = {false, false, false, false};
        ASSERT_NO_FATAL_FAILURE(table.seat(names));

        ASSERT_TRUE(play_until(
            table,
            [&] {
                if (at_moment(table.table(), c.at))
                    return everyone_heard(table);
                if (table.skipping())
                    return false;  // the next table state comes when the skip is over
                const int turn = table.turn();
                EXPECT_GE(turn, 0) << "the game ended before the moment came";
                if (turn < 0)
                    return true;
                const std::size_t answered = table.answers.size();
                EXPECT_TRUE(table.move(turn, steer(*table.last[turn], c.at, random)));
                play_until(
                    table, [&] { return table.answers.size() > answered; }, 5s);
                return false;
            },
            120s));
        ASSERT_GE(table.turn(), 0);

        const int k = table.turn();
        const block before = *table.last[k];
        ASSERT_NO_FATAL_FAILURE(drop(table, k));
        ASSERT_NO_FATAL_FAILURE(take_back(table, k, hand_of(before, k)));
        const block given = *table.last[k];
        if (c.at == skipped) {
            // The countdown went on meanwhile; whenever it ends, the turn passes the seat by.
            // The countdown went on meanwhile; whenever it ends, the turn passes the seat by.
            const bool during = same_table(given, before);
            std::cout << "the seat came back " << (during ? "during" : "after") << " its skip\n";
            ASSERT_TRUE(play_until(
                table, [&] { return !table.skipping(); }, 10s))
                << "the skip never ended";
            EXPECT_NE(table.turn(), k) << "the skipped seat got the turn";
            EXPECT_TRUE(during || same_table(given, table.table()))
                << "the seat got neither the skip nor the table after it";
        } else {
            // Nothing moved while the table waited on the seat: the same table, the same turn.
            EXPECT_TRUE(same_table(given, before)) << "the table changed while the seat was away";
            const std::size_t answered = table.answers.size();
            const std::uint8_t m = legal_move(given, random);
            ASSERT_TRUE(table.move(k, m));
            ASSERT_TRUE(play_until(
                table, [&] { return table.answers.size() > answered; }, 5s))
                << "the returned seat's move " << int(m) << " got no answer";
            const block& after = *table.last[k];
            EXPECT_EQ(cards_on(after), 108);
            if (c.at == choosing_colour) {
                EXPECT_EQ(after[protocol::at::tabletop(players)],
                          card::withcolour(given[protocol::at::tabletop(players)], m & 0x0F));
                EXPECT_NE(std::int8_t(after[protocol::at::tableturn]), k) << "the turn passes";
            }
            if (c.at == penalty_open && m == protocol::draw) {
                EXPECT_EQ(after[protocol::at::tablehandcount(players, k)],
                          given[protocol::at::tablehandcount(players, k)] +
                              given[protocol::at::tabledrawnum])
                    << "the draw takes the whole penalty";
            }
        }
        EXPECT_EQ(server->output(), "") << "a loss found by a read prints nothing";
    }
}

// The answers to strangers once the game has started; none of them changes anything for the
// four seats, who hear nothing of them.
TEST_F(SeatTakenBack, StrangersAfterTheLobbyAreTurnedAway)
{
    playing_table table(fresh_seed());
    table.autoplay = {false, false, false, false};
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    struct stranger {
        const char* what;
        block first;
        bool answered;  // with "the table is full"
    };
    const stranger cases[] = {
        {"a name nobody has", join_block("nobody"), true},
        {"the name of a live seat", join_block("east"), true},
        {"an empty name", join_block(""), true},
        {"a text line", text_block("let me in"), false},
        {"a move", move_block(protocol::draw), false},
    };
    const block before = table.table();
    for (const stranger& s : cases) {
        SCOPED_TRACE(s.what);
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(s.first));
        if (s.answered) {
            EXPECT_TRUE(next_text_is(*c, "the table is full\n"));
        }
        EXPECT_TRUE(c->closed_without_answer()) << "closed after its answer, if any";
    }
    // Each seat's next block is this line: nobody was told of the strangers, and the table
    // is as it was.
    ASSERT_TRUE(table.seats[0].client->send(text_block("still four")));
    for (int k = 0; k < players; k++)
        EXPECT_TRUE(next_text_is(*table.seats[k].client, "[north] still four\n")) << names[k];
    table.read(50ms);
    EXPECT_TRUE(same_table(before, table.table()));
    EXPECT_EQ(server->output(), "");
    EXPECT_EQ(server->log().find("back :"), std::string::npos);
}

// Sped up a hundred times: a seat is lost in the middle of the game and taken back, and the
// game is played to its end with every card accounted for. After the game the seat can be
// lost and taken back again, and the newcomer gets the last table.
class SeatTakenBackInAWholeGame : public SeatTakenBack {
protected:
    SeatTakenBackInAWholeGame() { environment = {"RUK_SNOOZE_DIVISOR=100"}; }
};

TEST_F(SeatTakenBackInAWholeGame, ThenTheGameIsPlayedToItsEndAndTheSeatCanReturnAfterIt)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    // South is lost in the middle of the game, at its turn: the table waits for it.
    const int k = 2;
    ASSERT_TRUE(play_until(table, [&] {
        if (table.tables >= 4 * 30)
            table.autoplay[k] = false;
        // South's own last table state, which may come a pass after the others'.
        const block& mine = *table.last[k];
        return table.over() ||
               (!table.autoplay[k] && std::int8_t(mine[protocol::at::tableturn]) == k &&
                !(mine[protocol::at::tableflags] & protocol::skipping) && !table.unanswered(k));
    }));
    ASSERT_FALSE(table.over()) << "the game ended within 30 table states";

    const block before = *table.last[k];
    ASSERT_NO_FATAL_FAILURE(drop(table, k));
    table.autoplay[k] = true;
    ASSERT_NO_FATAL_FAILURE(take_back(table, k, hand_of(before, k)));
    EXPECT_TRUE(same_table(before, *table.last[k])) << "the table changed while south was away";

    ASSERT_TRUE(play_until(
        table,
        [&] {
            for (int j = 0; j < players; j++) {
                EXPECT_EQ(cards_on(*table.last[j]), 108) << "to " << names[j];
            }
            return table.over();
        },
        240s))
        << "no end of the game";
    const block& last = *table.last[0];
    EXPECT_EQ(std::int8_t(last[protocol::at::tableturn]), -1);
    std::vector<int> places;
    for (int j = 0; j < players; j++)
        places.push_back(last[protocol::at::tableplace(j)]);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3}));
    for (int j = 0; j < players; j++)
        EXPECT_EQ(count_line(table.lines[j], "Game over\n"), 1u) << names[j];

    // After the game: a stranger under a live name is turned away; the same seat is lost
    // again and taken back, with the last table (turn -1); chat reaches it.
    auto stranger = raw_client::connect();
    ASSERT_NE(stranger, nullptr);
    ASSERT_TRUE(stranger->send(join_block(names[1])));
    EXPECT_TRUE(next_text_is(*stranger, "the table is full\n"));
    EXPECT_TRUE(stranger->closed_without_answer());

    const block final_state = *table.last[k];
    table.lines = {};
    ASSERT_NO_FATAL_FAILURE(drop(table, k));
    ASSERT_NO_FATAL_FAILURE(take_back(table, k, hand_of(final_state, k)));
    EXPECT_TRUE(same_table(*table.last[k], final_state)) << "the last table";
    EXPECT_EQ(std::int8_t((*table.last[k])[protocol::at::tableturn]), -1);
    ASSERT_TRUE(table.seats[k].client->send(text_block("back for the chat")));
    ASSERT_TRUE(play_until(table, [&] {
        for (int j = 0; j < players; j++) {
            if (count_line(table.lines[j], "[south] back for the chat\n") == 0)
                return false;
        }
        return true;
    }));
    EXPECT_EQ(server->output(), "");
    std::cout << table.tables << " table states\n";
}

}  // namespace
