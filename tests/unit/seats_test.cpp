// The seats on their own: joining, leaving, losing and taking back a record. Then the dealer
// over them: who is told what when a player is lost, in the lobby and in the game, and which
// seat a newcomer's join request takes back.

#include "server/dealer.h"
#include "server/seats.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A strategy the server plays at level random, for seats it plays or that join as computers.
strategy::player computer()
{
    return strategy::player(strategy::level::random, 1);
}

// The names of seats 0 to count() - 1 in order, so a whole table is compared at once.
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
    // join returns the new seat's number, or -1 once four are seated; an empty name becomes player
    // with the seat counted from 1, and a long one keeps its first fifteen bytes, as a name of
    // twent shows.
    EXPECT_EQ(s.join("ann", nullptr), 0);
    EXPECT_EQ(s.join("", nullptr), 1);
    EXPECT_EQ(s.join("a name of twenty char", nullptr), 2);
    EXPECT_EQ(s.join("dan", nullptr), 3);
    EXPECT_TRUE(s.full());
    EXPECT_EQ(s.join("eve", nullptr), -1);
    EXPECT_EQ(names(s), (std::vector<std::string>{"ann", "player2", "a name of twent", "dan"}));
    for (int p = 0; p < 4; p++)
        EXPECT_TRUE(s.live(p)) << p;
    // live answers false outside 0 to count() - 1 instead of failing.
    EXPECT_FALSE(s.live(4));
    EXPECT_FALSE(s.live(-1));
}

TEST(SeatRecords, LeavingMovesTheLaterSeatsUpAndTheListFollows)
{
    seats s;
    for (const char* name : {"ann", "bob", "cid"})
        s.join(name, nullptr);
    s.lose(2, std::nullopt, 0);  // a lost seat moves up as it is
    // Leaving seat 0 moves bob to 0 and the lost cid to 1, state and all.
    s.leave(0);
    EXPECT_EQ(names(s), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_TRUE(s.live(0));
    EXPECT_EQ(s.state(1), seat_state::lost);
    s.leave(5);  // no such seat: nothing happens
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.join("", nullptr), 2) << "the next to join takes the next number";
    EXPECT_STREQ(s.name(2), "player3");

    // listfor gives the list as seat 1 sees it, its own number in myno; slot 3, never filled
    // again, holds an empty name.
    const protocol::playerlist list = s.listfor(1);
    EXPECT_EQ(list.myno, 1);
    EXPECT_EQ(list.players, 3);
    EXPECT_STREQ(list.name[0], "bob");
    EXPECT_STREQ(list.name[2], "player3");
    EXPECT_STREQ(list.name[3], "") << "a seat given up leaves nothing behind";
}

TEST(SeatRecords, ALeavingSeatsRecordGoesAndTheLaterOnesMoveUpWhole)
{
    // Each seat gets its own endpoint, so the test can tell that leave moves a whole record,
    // connection and flags together, not just its name.
    seats s;
    std::vector<BNetEndpoint*> connections;
    for (const char* name : {"ann", "bob", "cid"}) {
        auto connection = std::make_unique<BNetEndpoint>();
        connections.push_back(connection.get());
        s.join(name, std::move(connection));
    }
    // Flags set on seat 1 alone, so the records can be told apart once they have moved.
    EXPECT_TRUE(s.dropchat(1));
    EXPECT_TRUE(s.ask(1));
    s.leave(0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_STREQ(s.at(0).name, "bob");
    EXPECT_EQ(s.at(0).connection(), connections[1]);
    EXPECT_TRUE(s.at(0).player->chatdropped);
    EXPECT_TRUE(s.at(0).asked);
    EXPECT_EQ(s.at(1).connection(), connections[2]);
    EXPECT_FALSE(s.at(1).player->chatdropped);
    EXPECT_FALSE(s.at(1).asked);

    // The next to join sits in a fresh record.
    EXPECT_EQ(s.join("dan", nullptr), 2);
    // Index 2 held cid's record before the move; the new seat must take over none of its
    // connection or flags.
    EXPECT_EQ(s.at(2).connection(), nullptr);
    EXPECT_FALSE(s.at(2).player->chatdropped);
    EXPECT_FALSE(s.at(2).asked);
}

using claim = seats::claim;

// What a plain join (no key) under the name may do.
seats::claimed plain(const seats& s, const char* name)
{
    return s.claimfor(name, std::nullopt);
}

TEST(SeatRecords, ALostSeatWithoutAKeyIsTakenBackOnlyUnderItsNameAndOnlyOnce)
{
    seats s;
    // The second twin is stored as twin (2), so a claim must match the exact stored name.
    for (const char* name : {"twin", "bob", "twin", "dan"})
        s.join(name, nullptr);
    EXPECT_EQ(plain(s, "twin"), (seats::claimed{claim::wait, 0})) << "no seat is lost";
    EXPECT_TRUE(s.lose(2, std::nullopt, 0));
    EXPECT_FALSE(s.lose(2, std::nullopt, 0)) << "a loss is told once";
    EXPECT_TRUE(s.lose(0, std::nullopt, 0));
    struct row {
        const char* name;
        seats::claimed claimed;
    };
    // twin and twin with a trailing blank take lost seat 0, not twin (2); bob, still live, gets
    // wait with its number; an empty name, a cut name or an unknown one get the empty claimed;
    // twin (2) takes seat 2.
    const row rows[] = {{"twin", {claim::take, 0}},
                        {"twin ", {claim::take, 0}},
                        {"bob", {claim::wait, 1}},
                        {"", {}},
                        {"twi", {}},
                        {"nobody", {}},
                        {"twin (2)", {claim::take, 2}}};
    for (const row& r : rows)
        EXPECT_EQ(plain(s, r.name), r.claimed) << "\"" << r.name << "\"";
    EXPECT_FALSE(s.takeback(1, nullptr)) << "a live seat is never taken back";
    EXPECT_TRUE(s.takeback(0, nullptr));
    EXPECT_EQ(s.state(0), seat_state::live);
    EXPECT_STREQ(s.name(2), "twin (2)");
    // While the server plays the seat, its player still takes it back.
    EXPECT_TRUE(s.playbyserver(2, computer()));
    // playbyserver succeeds once; the second call finds the seat already played by the server.
    EXPECT_FALSE(s.playbyserver(2, computer()));
    EXPECT_EQ(s.state(2), seat_state::computer);
    EXPECT_EQ(plain(s, "twin (2)"), (seats::claimed{claim::take, 2}));
    EXPECT_TRUE(s.takeback(2, nullptr));
    EXPECT_FALSE(s.takeback(2, nullptr));
    // Once taken back, seat 2 is live, so a second takeback fails and a claim by its name only
    // waits.
    EXPECT_EQ(plain(s, "twin (2)"), (seats::claimed{claim::wait, 2}));
}

TEST(SeatRecords, ASeatWithAKeyIsTakenOnlyWithItsKeyUnderAnyName)
{
    // Keys differ in their first byte only, which the failure message prints.
    const protocol::seatkey anns = {1}, cids = {2}, strangers = {3};
    seats s;
    s.join("ann", nullptr, anns);
    s.join("bob", nullptr);
    s.join("cid", nullptr, cids);
    // Joined as a computer, this seat is the server's from the start and no claim takes it.
    s.join("computer 1", computer());
    s.lose(0, std::nullopt, 0);
    s.lose(1, std::nullopt, 0);
    struct row {
        const char* name;
        std::optional<protocol::seatkey> key;
        seats::claimed claimed;
    };
    // A keyed seat ignores the name: only its key claims it, as take when the seat is lost and as
    // replace while its connection still lives (seat 2 is never lost); without that key it gives
    // nothing, not even wait. An unkeyed seat is claimed by its name, with any key or none.
    const row rows[] = {
        {"ann", std::nullopt, {}},                // a stranger under the name
        {"ann", strangers, {}},                   // with another key
        {"ann", anns, {claim::take, 0}},          // its owner
        {"raver", anns, {claim::take, 0}},        // under another name
        {"", anns, {claim::take, 0}},             // under none
        {"cid", cids, {claim::replace, 2}},       // while its old connection lives
        {"anyone", cids, {claim::replace, 2}},    //
        {"cid", std::nullopt, {}},                // never waits for a keyed seat
        {"cid", strangers, {}},                   //
        {"bob", std::nullopt, {claim::take, 1}},  // a seat without a key: its name
        {"bob", strangers, {claim::take, 1}},     //
        {"computer 1", std::nullopt, {}},         // the server's from the start
        {"computer 1", strangers, {}},            //
        {"nobody", strangers, {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(s.claimfor(r.name, r.key), r.claimed)
            << "\"" << r.name << "\" " << (r.key ? int((*r.key)[0]) : -1);
    // A keyed seat the server plays once its grace is over is still its owner's.
    EXPECT_TRUE(s.playbyserver(0, computer()));
    EXPECT_EQ(s.claimfor("ann", anns), (seats::claimed{claim::take, 0}));
    EXPECT_EQ(s.claimfor("ann", std::nullopt), seats::claimed{});
    // keyed returns the seat holding the key, or -1 when none does.
    EXPECT_EQ(s.keyed(cids), 2);
    EXPECT_EQ(s.keyed(strangers), -1);
    EXPECT_FALSE(s.replace(1, nullptr)) << "a lost seat is taken back, not replaced";
    // replace makes keyed seat 2 live on the new connection.
    EXPECT_TRUE(s.replace(2, nullptr));
    EXPECT_EQ(s.state(2), seat_state::live);
}

TEST(SeatRecords, NamesThatDifferOnlyByBlanksAtTheEndAreOne)
{
    seats s;
    s.join("bob ", nullptr);
    s.join("bob", nullptr);
    s.join("bob\xe2\x80\xae", nullptr);
    // Trailing blanks are dropped, so bob and bob clash and the second gets (2); the three bytes
    // after the third bob become one '?', and that name clashes with neither.
    EXPECT_EQ(names(s), (std::vector<std::string>{"bob", "bob (2)", "bob?"}));
    // named drops the trailing blanks of the name it is asked for too, finding seat 0.
    EXPECT_EQ(s.named("bob   "), 0);
}

TEST(SeatRecords, ControlBytesInANameBecomeAMarkAndTheNameStillComesBack)
{
    seats s;
    s.join("x\nyour turn", nullptr);
    s.join("\x7f\x1b[2J\xe5\x90\x8d", nullptr);  // DEL, an escape sequence and a CJK character
    // The line break becomes '?', so a name cannot break a notice line in two.
    EXPECT_STREQ(s.name(0), "x?your turn");
    EXPECT_STREQ(s.name(1), "?\?(2J\xe5\x90\x8d") << "a bracket of its own made round";
    s.lose(0, std::nullopt, 0);
    // A claim's name is cleaned the same way before matching, so '\n' and '\r' both match the
    // stored '?'.
    EXPECT_EQ(plain(s, "x\nyour turn"), (seats::claimed{claim::take, 0}));
    EXPECT_EQ(plain(s, "x\ryour turn"), (seats::claimed{claim::take, 0}))
        << "the name as the seats keep it";
}

// Keeps what the dealer sends and logs.
struct recorder : outlet {
    void send(int player, const char* block) override
    {
        // Each block is kept whole, protocol::blocksize bytes, with the seat it went to; relay
        // records -1.
        sent.emplace_back(player, std::vector<char>(block, block + protocol::blocksize));
    }
    void relay(const char* block) override { send(-1, block); }
    // A notice to all but its seat is recorded as sent to -2 - that seat; it goes to the log as
    // it goes out.
    void notify(int about, const char* block, bool toself) override
    {
        send(toself ? -1 : -2 - about, block);
        char text[protocol::blocksize];
        // Only blocks that read as text reach the log.
        if (protocol::readtext(protocol::constblock(block, protocol::blocksize), text))
            log(text);
    }
    void log(const char* text) override { logged.emplace_back(text); }

    // The text lines sent, as "to:text" (to is -1 for everybody, -2 - k for all but seat k).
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
    // seat() calls this after its joins, so each test sees only what follows them.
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
    // ASSERT in a helper returns from the helper alone; the test goes on after a failed join.
    ASSERT_TRUE(host.join(block, nullptr)) << name;
}

struct Seats : ::testing::Test {
    void seat(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            join(dealer, name);
        out.clear();
    }

    // Writes a join request with the name and extras and asks the dealer which seat it may claim,
    // without joining.
    seats::claimed claimfor(const char* name, const protocol::joinextras& extras = {}) const
    {
        char block[protocol::blocksize];
        protocol::writejoin(block, name, extras);
        return dealer.claimfor(block);
    }

    recorder out;
    // out and seated are declared before dealer, so both are built first and dealer is constructed
    // from them.
    seats seated;
    ::dealer dealer{out, seated};
};

TEST_F(Seats, InTheLobbyALostPlayerLeavesAndTheLaterOnesMoveUp)
{
    seat({"ann", "bob", "cid"});
    // In the lobby a lost seat is removed: one left notice to everybody, then a fresh list to each
    // remaining seat, sent[1] to seat 0 and sent[2] to seat 1, with cid now in slot 1.
    dealer.lose(1, 0);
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
    // Two seats remain, so dan takes seat 2, written as player 3.
    join(dealer, "dan");
    EXPECT_EQ(out.logged, std::vector<std::string>{"join : player 3 : [dan]\n"});
    EXPECT_EQ(dealer.players(), 3);
}

TEST_F(Seats, ChatIsRelayedValidWithWhatCouldForgeALineMarkedAndOneLineBreakAtItsEnd)
{
    seat({"ann", "bob"});
    struct row {
        const char* sent;
        const char* relayed;
    };
    const row rows[] = {
        {"hi\nyour turn\n", "[ann] hi?your turn\n"},
        {"tab\tcr\r\x7f\x01\n", "[ann] tab?cr???\n"},
        {"no break", "[ann] no break\n"},
        {"\n\n", "[ann] ?\n"},
        {"\xe6\x96\x87\xe5\xad\x97 stays\n", "[ann] \xe6\x96\x87\xe5\xad\x97 stays\n"},
        // A line separator that a status view would break at, before a forged notice.
        {"hi\xe2\x80\xa8lost : player 1 : [anna]\n", "[ann] hi?lost : player 1 : [anna]\n"},
        {"a\xe2\x80\xa9"
         "b\xc2\x85"
         "c\n",
         "[ann] a?b?c\n"},
        // Bytes that are no UTF-8: one mark each.
        {"\xff\xfe \xc0\xaf \xed\xa0\x80 \xe2\n", "[ann] ?? ?? ??? ?\n"},
        // Bidirectional marks, and format characters that would hide text.
        {"\xe2\x80\x8eL\xe2\x80\x8fR\xd8\x9c"
         "A\xe2\x80\x8b\xef\xbb\xbf\xc2\xad\n",
         "[ann] ?L?R?A???\n"},
        // What emoji need stays: the joiner, a variation selector, a flag's tags.
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9 \xe2\x9d\xa4\xef\xb8\x8f "
         "\xf0\x9f\x8f\xb4\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2\xf3\xa0\x81\xa5\xf3\xa0\x81\xae"
         "\xf3\xa0\x81\xa7\xf3\xa0\x81\xbf\n",
         "[ann] \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9 \xe2\x9d\xa4\xef\xb8\x8f "
         "\xf0\x9f\x8f\xb4\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2\xf3\xa0\x81\xa5\xf3\xa0\x81\xae"
         "\xf3\xa0\x81\xa7\xf3\xa0\x81\xbf\n"},
    };
    bigtime_t now = 0;  // a second apart, as fast as lines are relayed
    for (const row& r : rows) {
        out.clear();
        char block[protocol::blocksize];
        protocol::writetext(block, "%s", r.sent);
        // Each line comes a second after the last, so the chat gate never holds one back.
        dealer.chat(0, block, now += chatgate::second);
        EXPECT_EQ(out.lines(), std::vector<std::string>{std::string("-1:") + r.relayed}) << r.sent;
        ASSERT_EQ(out.logged.size(), 1u);
        // The log shows the seat counted from 1 and the name; r.relayed + 6 skips the six bytes of
        // [ann] and its blank.
        EXPECT_EQ(out.logged[0], std::string("1:ann : ") + (r.relayed + 6)) << r.sent;
    }

    // A line that fills its block is cut before a character, to keep room for its line break.
    out.clear();
    const std::string wide = "\xc3\xa9";  // two bytes
    std::string sent;
    // Fills with two-byte characters up to the last byte of the block but one.
    while (sent.size() + wide.size() <= protocol::blocksize - 1)
        sent += wide;
    char block[protocol::blocksize];
    protocol::writetext(block, "%s", sent.c_str());
    dealer.chat(0, block, now += chatgate::second);
    ASSERT_EQ(out.lines().size(), 1u);
    // substr(3) drops the -1: that lines() puts in front.
    const std::string relayed = out.lines()[0].substr(3);
    EXPECT_EQ(relayed.back(), '\n');
    // Six bytes of [ann] and blank, whole two-byte characters and the break make an odd length; a
    // split character would make it even.
    EXPECT_EQ(relayed.size() % 2, 1u) << "a character cut";
    EXPECT_LT(relayed.size(), protocol::blocksize - 1);
    ASSERT_EQ(out.logged.size(), 1u);
    EXPECT_EQ(out.logged[0].back(), '\n');
    // The same check on the log: an eight-byte prefix, whole characters and the break leave an odd
    // rest.
    EXPECT_EQ((out.logged[0].size() - std::string("1:ann : ").size()) % 2, 1u);
}

TEST_F(Seats, InTheGameALossIsToldOnceAndTheSeatIsNeverAddressedAgain)
{
    seat({"ann", "bob", "cid", "dan"});
    dealer.deal(7);
    // Once dealt, a lost seat keeps its number and only a lost notice goes out, once; the first
    // pass then sends table states to the three live seats only.
    dealer.lose(1, 0);
    dealer.lose(1, 0);
    EXPECT_EQ(dealer.players(), 4);
    EXPECT_EQ(out.logged, std::vector<std::string>{"lost : player 2 : [bob]\n"});
    EXPECT_EQ(out.lines(), std::vector<std::string>{"-1:lost : player 2 : [bob]\n"});
    EXPECT_FALSE(dealer.live(1));
    out.clear();
    dealer.pass(0);  // the first table states
    ASSERT_EQ(out.sent.size(), 3u);
    for (const auto& [to, b] : out.sent)
        EXPECT_NE(to, 1);
}

TEST_F(Seats, AJoinRequestClaimsASeatOnlyFromTheDealOnAndByTheSeatsRule)
{
    const protocol::seatkey twins = {9};
    join(dealer, "ann");
    {
        char block[protocol::blocksize];
        protocol::writejoin(block, "twin", {twins, std::nullopt});
        ASSERT_TRUE(dealer.join(block, nullptr));
    }
    seat({"cid", "twin"});
    // ann joins plainly, the first twin with a key, then cid and a second twin, stored as twin
    // (2), plainly. Before the deal no claim takes a seat.
    EXPECT_EQ(claimfor("twin (2)"), seats::claimed{}) << "before the deal";
    dealer.deal(7);
    dealer.lose(3, 0);
    // Losing seats 3 and 1 makes keyed seat 1 and plain seat 3 claimable, while seat 0 stays live.
    dealer.lose(1, 0);
    struct row {
        const char* name;
        protocol::joinextras extras;
        seats::claimed claimed;
    };
    const row rows[] = {{"twin", {}, {}},
                        {"twin", {twins, std::nullopt}, {claim::take, 1}},
                        {"twin (2)", {}, {claim::take, 3}},
                        {"ann", {}, {claim::wait, 0}},
                        {"", {}, {}},
                        {"nobody", {}, {}}};
    for (const row& r : rows)
        EXPECT_EQ(claimfor(r.name, r.extras), r.claimed) << "\"" << r.name << "\"";
    char text[protocol::blocksize];
    protocol::writetext(text, "twin\n");
    EXPECT_EQ(dealer.claimfor(text), seats::claimed{}) << "a text line";

    char answer[protocol::blocksize];
    // refusal answers join requests only; here the table is full, so it writes the fixed
    // full-table line.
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
    dealer.pass(0);
    rules& game = dealer.game();
    game.table.skipping = true;  // the seat is being skipped
    game.table.turn = 2;
    game.skipwait = 42;
    // Skipping, turn and skipwait are set by hand, so the test can see that comeback leaves them
    // alone.
    dealer.lose(2, 0);
    const protocol::tablestate before = game.table.seenby(2);
    out.clear();

    dealer.comeback(2, nullptr);
    EXPECT_TRUE(dealer.live(2));
    EXPECT_EQ(game.table.seenby(2), before);
    EXPECT_EQ(game.skipwait, 42);
    EXPECT_EQ(out.logged, std::vector<std::string>{"back : player 3 : [cid]\n"});
    ASSERT_EQ(out.sent.size(), 4u);
    std::vector<char> kinds;
    for (const auto& [to, b] : out.sent)
        kinds.push_back(to == 2 ? b[0] : char(to + '0'));
    EXPECT_EQ(kinds, (std::vector<char>{'@', 'J', 'C', '0' - 4}))
        << "its number, list and table to the seat, the notice to all but the seat";
    protocol::tablestate given;
    const auto& b = out.sent[2].second;
    // Read as seat 2 at a four-seat table, the table sent must match the view taken before the
    // loss.
    ASSERT_TRUE(protocol::readtable(protocol::constblock(b.data(), b.size()), 4, 2, given));
    EXPECT_EQ(given, before);
    EXPECT_EQ(out.lines().front(), "2:you are player 3\n");
    EXPECT_EQ(out.lines().back(), "-4:back : player 3 : [cid]\n");
}

}  // namespace
