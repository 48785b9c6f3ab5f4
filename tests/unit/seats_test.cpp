// The seats on their own: joining, leaving, losing and taking back a record. Then the dealer
// over them: who is told what when a player is lost, in the lobby and in the game, and which
// seat a newcomer's join request takes back.

#include "server/dealer.h"
#include "server/seats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

seat::bycomputer computer()
{
    return strategy::player(strategy::level::random, 1);
}

std::vector<std::string> names(const seats& s)
{
    std::vector<std::string> out;
    for (int p = 0; p < s.count(); p++)
        out.emplace_back(s.name(p));
    return out;
}

TEST(SeatRecords, AJoinTakesTheNextNumberUnderItsNameCutOrGiven)
{
    seats s;
    EXPECT_EQ(s.join("ann", nullptr), 0);
    EXPECT_EQ(s.join("", nullptr), 1);
    EXPECT_EQ(s.join("a name of twenty char", nullptr), 2);
    EXPECT_EQ(s.join("dan", nullptr), 3);
    EXPECT_TRUE(s.full());
    EXPECT_EQ(s.join("eve", nullptr), -1);
    EXPECT_EQ(names(s), (std::vector<std::string>{"ann", "player2", "a name of twent", "dan"}));
    for (int p = 0; p < 4; p++)
        EXPECT_TRUE(s.live(p)) << p;
    EXPECT_FALSE(s.live(4));
    EXPECT_FALSE(s.live(-1));
}

TEST(SeatRecords, LeavingMovesTheLaterSeatsUpAndTheListFollows)
{
    seats s;
    for (const char* name : {"ann", "bob", "cid"})
        s.join(name, nullptr);
    s.lose(2, 0);  // a lost seat moves up as it is
    s.leave(0);
    EXPECT_EQ(names(s), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_TRUE(s.live(0));
    EXPECT_EQ(s.state(1), seat_state::lost);
    s.leave(5);  // no such seat: nothing happens
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.join("", nullptr), 2) << "the next to join takes the next number";
    EXPECT_STREQ(s.name(2), "player3");

    const protocol::playerlist list = s.listfor(1);
    EXPECT_EQ(list.myno, 1);
    EXPECT_EQ(list.players, 3);
    EXPECT_STREQ(list.name[0], "bob");
    EXPECT_STREQ(list.name[2], "player3");
    EXPECT_STREQ(list.name[3], "") << "a seat given up leaves nothing behind";
}

TEST(SeatRecords, ALeavingSeatsRecordGoesAndTheLaterOnesMoveUpWhole)
{
    seats s;
    std::vector<BNetEndpoint*> connections;
    for (const char* name : {"ann", "bob", "cid"}) {
        auto connection = std::make_unique<BNetEndpoint>();
        connections.push_back(connection.get());
        s.join(name, std::move(connection));
    }
    s.at(1).player()->chatdropped = true;
    s.at(1).asked = true;
    s.leave(0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_STREQ(s.at(0).name, "bob");
    EXPECT_EQ(s.at(0).connection(), connections[1]);
    EXPECT_TRUE(s.at(0).player()->chatdropped);
    EXPECT_TRUE(s.at(0).asked);
    EXPECT_EQ(s.at(1).connection(), connections[2]);
    EXPECT_FALSE(s.at(1).player()->chatdropped);
    EXPECT_FALSE(s.at(1).asked);

    // The next to join sits in a fresh record.
    EXPECT_EQ(s.join("dan", nullptr), 2);
    EXPECT_EQ(s.at(2).connection(), nullptr);
    EXPECT_FALSE(s.at(2).player()->chatdropped);
    EXPECT_FALSE(s.at(2).asked);
}

TEST(SeatRecords, ALostSeatIsTakenBackOnlyUnderItsNameAndOnlyOnce)
{
    seats s;
    for (const char* name : {"twin", "bob", "twin", "dan"})
        s.join(name, nullptr);
    EXPECT_EQ(s.under("twin", seat_state::lost), -1) << "no seat is lost";
    EXPECT_TRUE(s.lose(2, 0));
    EXPECT_FALSE(s.lose(2, 0)) << "a loss is told once";
    EXPECT_TRUE(s.lose(0, 0));
    struct row {
        const char* name;
        int seat;
    };
    const row rows[] = {{"twin", 0}, {"bob", -1}, {"", -1}, {"twi", -1}, {"nobody", -1}};
    for (const row& r : rows)
        EXPECT_EQ(s.under(r.name, seat_state::lost), r.seat) << "\"" << r.name << "\"";
    EXPECT_EQ(s.under("bob", seat_state::live), 1);
    EXPECT_EQ(s.under("twin", seat_state::live), -1);
    EXPECT_FALSE(s.takeback(1, nullptr)) << "a live seat is never taken";
    EXPECT_TRUE(s.takeback(0, nullptr));
    EXPECT_EQ(s.state(0), seat_state::live);
    // The second "twin" sits under a name of its own, and comes back under it.
    EXPECT_STREQ(s.name(2), "twin (2)");
    EXPECT_EQ(s.lostunder("twin"), -1);
    EXPECT_EQ(s.lostunder("twin (2)"), 2);
    // While the server plays the seat, its player still takes it back.
    EXPECT_TRUE(s.playbyserver(2, computer()));
    EXPECT_FALSE(s.playbyserver(2, computer()));
    EXPECT_EQ(s.state(2), seat_state::computer);
    EXPECT_EQ(s.lostunder("twin (2)"), 2);
    EXPECT_TRUE(s.takeback(2, nullptr));
    EXPECT_FALSE(s.takeback(2, nullptr));
    EXPECT_EQ(s.lostunder("twin (2)"), -1);
}

TEST(SeatRecords, ControlBytesInANameBecomeAMarkAndTheNameStillComesBack)
{
    seats s;
    s.join("x\nyour turn", nullptr);
    s.join("\x7f\x1b[2J\xe5\x90\x8d", nullptr);  // DEL, an escape sequence and a CJK character
    EXPECT_STREQ(s.name(0), "x?your turn");
    EXPECT_STREQ(s.name(1), "??[2J\xe5\x90\x8d");
    s.lose(0, 0);
    EXPECT_EQ(s.under("x\nyour turn", seat_state::lost), 0);
    EXPECT_EQ(s.under("x\ryour turn", seat_state::lost), 0) << "the name as the seats keep it";
}

// Keeps what the dealer sends and logs.
struct recorder : outlet {
    void send(int player, const char* block) override
    {
        sent.emplace_back(player, std::vector<char>(block, block + protocol::blocksize));
    }
    void relay(const char* block) override { send(-1, block); }
    void log(const char* text) override { logged.emplace_back(text); }

    // The text lines sent, as "to:text" (to is -1 for everybody).
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const auto& [to, b] : sent) {
            char text[protocol::blocksize];
            if (protocol::readtext(protocol::constblock(b.data(), b.size()), text))
                out.push_back(std::to_string(to) + ":" + text);
        }
        return out;
    }
    void clear()
    {
        sent.clear();
        logged.clear();
    }

    std::vector<std::pair<int, std::vector<char>>> sent;
    std::vector<std::string> logged;
};

void join(dealer& host, const char* name)
{
    char block[protocol::blocksize];
    protocol::writejoin(block, name);
    ASSERT_TRUE(host.join(block, nullptr)) << name;
}

struct Seats : ::testing::Test {
    void seat(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            join(dealer, name);
        out.clear();
    }

    int seatfor(const char* name) const
    {
        char block[protocol::blocksize];
        protocol::writejoin(block, name);
        return dealer.seatfor(block);
    }

    recorder out;
    seats seated;
    ::dealer dealer{out, seated};
};

TEST_F(Seats, InTheLobbyALostPlayerLeavesAndTheLaterOnesMoveUp)
{
    seat({"ann", "bob", "cid"});
    dealer.lose(1);
    EXPECT_EQ(out.logged, std::vector<std::string>{"left : player 2 : [bob]\n"});
    ASSERT_EQ(out.sent.size(), 3u);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"-1:left : player 2 : [bob]\n"});
    for (int k = 0; k < 2; k++) {
        protocol::playerlist list;
        const auto& [to, b] = out.sent[std::size_t(1 + k)];
        EXPECT_EQ(to, k);
        ASSERT_TRUE(protocol::readlist(protocol::constblock(b.data(), b.size()), list));
        EXPECT_EQ(list.myno, k);
        EXPECT_EQ(list.players, 2);
        EXPECT_STREQ(list.name[1], "cid");
    }
    out.clear();
    join(dealer, "dan");
    EXPECT_EQ(out.logged, std::vector<std::string>{"join : player 3 : [dan]\n"});
    EXPECT_EQ(dealer.players(), 3);
}

TEST_F(Seats, ChatIsRelayedWithItsControlBytesMarkedButItsFinalLineBreak)
{
    seat({"ann", "bob"});
    struct row {
        const char* sent;
        const char* relayed;
    };
    const row rows[] = {
        {"hi\nyour turn\n", "-1:[ann] hi?your turn\n"},
        {"tab\tcr\r\x7f\x01\n", "-1:[ann] tab?cr???\n"},
        {"no break", "-1:[ann] no break"},
        {"\n\n", "-1:[ann] ?\n"},
        {"\xe6\x96\x87\xe5\xad\x97 stays\n", "-1:[ann] \xe6\x96\x87\xe5\xad\x97 stays\n"},
    };
    for (const row& r : rows) {
        out.clear();
        char block[protocol::blocksize];
        protocol::writetext(block, "%s", r.sent);
        dealer.chat(0, block);
        EXPECT_EQ(out.lines(), std::vector<std::string>{r.relayed}) << r.sent;
    }
}

TEST_F(Seats, InTheGameALossIsToldOnceAndTheSeatIsNeverAddressedAgain)
{
    seat({"ann", "bob", "cid", "dan"});
    dealer.deal(7);
    dealer.lose(1);
    dealer.lose(1);
    EXPECT_EQ(dealer.players(), 4);
    EXPECT_EQ(out.logged, std::vector<std::string>{"lost : player 2 : [bob]\n"});
    EXPECT_EQ(out.lines(), std::vector<std::string>{"-1:lost : player 2 : [bob]\n"});
    EXPECT_FALSE(dealer.live(1));
    out.clear();
    dealer.pass();  // the first table states
    ASSERT_EQ(out.sent.size(), 3u);
    for (const auto& [to, b] : out.sent)
        EXPECT_NE(to, 1);
}

TEST_F(Seats, AJoinRequestTakesBackOnlyALostSeatUnderItsName)
{
    seat({"ann", "twin", "cid", "twin"});
    EXPECT_EQ(seatfor("twin"), -1) << "before the deal";
    dealer.deal(7);
    dealer.lose(3);
    dealer.lose(1);
    struct row {
        const char* name;
        int seat;
    };
    const row rows[] = {{"twin", 1}, {"ann", -1}, {"", -1}, {"nobody", -1}, {"twi", -1}};
    for (const row& r : rows)
        EXPECT_EQ(seatfor(r.name), r.seat) << "\"" << r.name << "\"";
    char text[protocol::blocksize];
    protocol::writetext(text, "twin\n");
    EXPECT_EQ(dealer.seatfor(text), -1) << "a text line";

    char answer[protocol::blocksize];
    EXPECT_FALSE(dealer.refusal(text, answer));
    char request[protocol::blocksize];
    protocol::writejoin(request, "ann");
    ASSERT_TRUE(dealer.refusal(request, answer));
    char said[protocol::blocksize];
    ASSERT_TRUE(protocol::readtext(answer, said));
    EXPECT_STREQ(said, "the table is full\n");
}

TEST_F(Seats, ASeatTakenBackHearsItsTableAndNothingOfTheGameChanges)
{
    seat({"ann", "bob", "cid", "dan"});
    dealer.deal(7);
    dealer.pass();
    rules& game = dealer.game();
    game.table.skipping = true;  // the seat is being skipped
    game.table.turn = 2;
    game.skipwait = 42;
    dealer.lose(2);
    const protocol::tablestate before = game.table.seenby(2);
    out.clear();

    dealer.comeback(2, nullptr);
    EXPECT_TRUE(dealer.live(2));
    EXPECT_EQ(game.table.seenby(2), before);
    EXPECT_EQ(game.skipwait, 42);
    EXPECT_EQ(out.logged, std::vector<std::string>{"back : player 3 : [cid]\n"});
    ASSERT_EQ(out.sent.size(), 6u);
    std::vector<char> kinds;
    for (const auto& [to, b] : out.sent)
        kinds.push_back(to == 2 ? b[0] : char(to + '0'));
    EXPECT_EQ(kinds, (std::vector<char>{'@', 'J', 'C', '0', '1', '3'}));
    protocol::tablestate given;
    const auto& b = out.sent[2].second;
    ASSERT_TRUE(protocol::readtable(protocol::constblock(b.data(), b.size()), 4, 2, given));
    EXPECT_EQ(given, before);
    EXPECT_EQ(out.lines().front(), "2:you are player 3\n");
    EXPECT_EQ(out.lines().back(), "3:back : player 3 : [cid]\n");
}

}  // namespace
