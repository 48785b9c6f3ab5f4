#pragma once
// The fixture of the tests of the clients' windows: a client of ours on a private X server,
// seated as player 0 of four by a scripted server on loopback, and what the tests ask of it.

#include "table_screen.h"
#include "window_test.h"

#include "raw_server.h"

#include "game/protocol.h"

#include <gtest/gtest.h>

namespace ruktest {

using namespace table;

inline const std::vector<std::string> four = {"north", "east", "south", "west"};
inline const char* const person_title = "rukc ver.0.00";
inline const char* const computer_title = "raver ver.0.00";

class ClientWindow : public window_test {
protected:
    // Starts the program with the arguments, and waits for its window; firstplace: there,
    // at the first size.
    void start(const char* program, const std::vector<std::string>& args = {},
               bool firstplace = true)
    {
        ASSERT_TRUE(server.listening()) << "port 60001 is taken";
        x.attach(client);
        std::string why;
        // Under the name the list gives it, so that no line tells of another.
        std::vector<std::string> all = {"-nnorth"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(client.start(program, all, why)) << why;
        peer = server.accept(10s);
        ASSERT_NE(peer, nullptr) << "the client did not connect";
        ASSERT_TRUE(peer->receive(5s)) << "no join request";
        ASSERT_TRUE(peer->send(text_block("you are player 1")));
        ASSERT_TRUE(peer->send(list_block(0, four)));
        const char* title = program == client_path ? person_title : computer_title;
        auto found = x.wait_window(title);
        ASSERT_TRUE(found) << "no window \"" << title << "\" within 10 s";
        window = *found;
        if (!firstplace)
            return;
        EXPECT_EQ(window.x, originx);
        EXPECT_EQ(window.y, originy);
        EXPECT_EQ(window.width, 400);
        EXPECT_EQ(window.height, 300);
    }

    // Sends the table state and waits until the window shows it.
    void deal(int turn, std::uint8_t flags, int drawnum, std::uint8_t top,
              const std::vector<std::uint8_t>& hand)
    {
        ASSERT_TRUE(peer->send(table_block(turn, flags, drawnum, top, hand)));
        screenshot last;
        const auto shown = [&](const screenshot& s) {
            return shows(s, turn, flags, drawnum, top, hand, marks);
        };
        x.wait_screen([&](const screenshot& s) { return bool(shown(s)); }, 10s, &last);
        ASSERT_TRUE(shown(last));
    }

    void click(point p) { ASSERT_TRUE(x.click(p.x, p.y)) << "xdotool click failed"; }

    // A click on the table where nothing lies (and no About box covers it), which gives the
    // window the keyboard.
    void focus()
    {
        click(at(10, 150));
        ASSERT_TRUE(x.wait_focus(window.id)) << "the click gave the window no keyboard";
    }

    // The next block must be a move block with this move byte and nothing after it.
    void expect_move(int move, std::chrono::milliseconds limit = 5s)
    {
        auto b = peer->receive(limit);
        ASSERT_TRUE(b) << "no move block within " << limit.count() << " ms";
        EXPECT_EQ(*b, move_block(std::uint8_t(move)))
            << "block of kind " << char((*b)[0]) << " with move byte " << int((*b)[1]);
    }

    void expect_nothing(const char* after)
    {
        auto b = peer->receive(1500ms);
        EXPECT_FALSE(b) << "a block of kind " << char((*b)[0]) << " with byte " << int((*b)[1])
                        << " after " << after;
    }

    void expect_ended()
    {
        auto status = client.wait_exit(5s);
        ASSERT_TRUE(status) << "still running 5 s after the window was closed";
        EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
        EXPECT_EQ(status->code, 0) << "standard error: " << client.log();
        EXPECT_EQ(client.output(), "");
    }

    bool marks = false;  // whether deal() looks for a table with the colours' marks
    raw_server server;
    child_process client;
    std::unique_ptr<raw_client> peer;
    xwindow window;
};

}  // namespace ruktest
