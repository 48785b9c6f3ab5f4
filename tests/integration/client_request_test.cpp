// The person's client in this process against a scripted server on a free port: requests
// and chat lines left by another thread, as the window thread leaves them, go out as blocks
// on the game connection's next pass; requests that do not fit the table go nowhere; after
// the end, the draw pile asks for another game.

#include "raw_server.h"

#include "client/moves.h"
#include "client/rukcapp.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ruktest;

namespace {

TEST(ClientRequest, BecomesTheMoveBlockWhenItFitsTheTable)
{
    raw_server server(0);
    ASSERT_TRUE(server.listening());
    std::thread program([port = server.port()] {
        rukcapp app(clientargs{.name = "tester", .port = port});
        app.Run();
    });

    auto peer = server.accept(10s);
    ASSERT_NE(peer, nullptr);
    auto join = peer->receive();
    ASSERT_TRUE(join);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(join->data() + 1)), "tester");
    auto* app = static_cast<rukcapp*>(be_app);

    ASSERT_TRUE(peer->send(text_block("you are player 1")));
    ASSERT_TRUE(peer->send(list_block(0, {"tester", "b", "c", "d"})));
    ASSERT_TRUE(peer->send(table_block(0, 0, 1, 0x13, {0x47, 0x33, 0x0D})));
    // Wait until the table has been taken in.
    for (int i = 0; i < 200 && app->table().turn != 0; i++)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(app->table().turn, 0);

    struct asked {
        int32 request;
        int move;  // -1: nothing may arrive
    };
    const asked cases[] = {
        {requests::card(0), -1},                             // a 7 of another colour
        {requests::colour(2), -1},                           // the top card has its colour
        {requests::card(1), 0x33},                           // same value
        {requests::card(2), 0x0D},                           // a wild
        {requests::draw, 0x00},    {requests::card(3), -1},  // no such card
    };
    for (const asked& c : cases) {
        SCOPED_TRACE(::testing::Message() << "request " << c.request);
        app->request = c.request;
        auto b = peer->receive(c.move < 0 ? 300ms : 2s);
        if (c.move < 0) {
            EXPECT_FALSE(b) << "a move block for a request that does not fit";
        } else {
            ASSERT_TRUE(b);
            EXPECT_EQ((*b)[0], 'P');
            EXPECT_EQ((*b)[1], c.move);
        }
        EXPECT_EQ(app->request, requests::none) << "every pass clears the request";
    }

    app->sb.put("@good luck\n");
    auto line = peer->receive(2s);
    ASSERT_TRUE(line);
    EXPECT_EQ(text_of(*line), "good luck\n");

    // Once the game is over, a click on the draw pile asks for another game; a card asks
    // for nothing.
    ASSERT_TRUE(peer->send(table_block(-1, 0, 1, 0x13, {0x47})));
    for (int i = 0; i < 200 && app->table().turn != -1; i++)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(app->table().turn, -1);
    app->request = requests::card(0);
    EXPECT_FALSE(peer->receive(300ms)) << "a block for a card clicked after the end";
    app->request = requests::draw;
    auto again = peer->receive(2s);
    ASSERT_TRUE(again);
    EXPECT_EQ(text_of(*again), "/again\n");

    ASSERT_TRUE(peer->send(quit_block()));
    program.join();
}

}  // namespace
