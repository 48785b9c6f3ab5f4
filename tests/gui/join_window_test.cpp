// The join window (ruk_client -j) on a private X server. With a private Avahi in a network
// namespace of the test's own, a table that a server there announces shows in the list, and
// a double click on it seats the person under the name kept from the last run; the window
// becomes the table. Many tables scroll, and a full one is not joined. Without Avahi the
// window offers the host field alone, and the keyboard does all: a host typed and Enter
// joins, Esc closes. A table that does not seat the person leaves the window open, saying
// why, and the next try may seat the person.

#include "private_avahi.h"
#include "raw_server.h"
#include "xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <list>
#include <ostream>
#include <sstream>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

// Where the join window puts its list's first row, from the window's top left corner, and
// the colour of the chosen row. Rows stand 22 pixels apart, six in sight.
const box firstrow{13, 69, 387, 89};
const rgb chosen{60, 110, 200};
constexpr int rowstep = 22;
// The bar that shows where the rows in sight stand among all: at the list's right edge, its
// track 128 pixels high; and its colour.
const box scrollbar{382, 70, 386, 198};
const rgb bar{150, 150, 150};
// The line under the keys' line that says why a choice did not seat the person, and the
// colour it is written in.
const box notice{12, 268, 388, 288};
const rgb refusal{170, 0, 0};

box onscreen(const xwindow& window, box b)
{
    return {window.x + b.left, window.y + b.top, window.x + b.right, window.y + b.bottom};
}

box row(const xwindow& window, int k)
{
    return onscreen(window, {firstrow.left, firstrow.top + rowstep * k, firstrow.right - 8,
                             firstrow.bottom + rowstep * k});
}

// Which rows in sight are filled as the chosen one.
std::vector<int> chosenrows(const screenshot& s, const xwindow& window)
{
    std::vector<int> rows;
    for (int k = 0; k < 6; k++) {
        if (s.count(row(window, k), [](rgb p) { return near(p, chosen, 8); }) > 2000)
            rows.push_back(k);
    }
    return rows;
}

// Whether the window says why a choice did not seat the person.
bool refused(const screenshot& s, const xwindow& window)
{
    return s.count(onscreen(window, notice), [](rgb p) { return near(p, refusal, 40); }) > 20;
}

// A config folder of the test's own, with the name and host of an earlier run.
struct config_home {
    std::string folder = "/tmp/ruk-config-XXXXXX";

    config_home(const std::string& name, const std::string& host)
    {
        if (mkdtemp(folder.data()) == nullptr)
            return;
        std::filesystem::create_directories(folder + "/ruk");
        std::ofstream(folder + "/ruk/join") << name << '\n' << host << '\n';
    }
    ~config_home() { std::filesystem::remove_all(folder); }

    std::string kept() const
    {
        std::ifstream file(folder + "/ruk/join");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

long long millis(clock_type::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

TEST(JoinWindow, ATableAnnouncedNearbyIsSeatedByADoubleClick)
{
    private_avahi avahi;
    if (!avahi.ready())
        GTEST_SKIP() << avahi.why();
    xserver x;
    std::string why;
    ASSERT_TRUE(x.start(why)) << why;
    const config_home config("alex", "");

    child_process person;
    x.attach(person);
    person.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(avahi.start(person, client_path, {"-j"}, why)) << why;
    const auto window = x.wait_window("Join a table");
    ASSERT_TRUE(window) << person.log();

    child_process server;
    ASSERT_TRUE(avahi.start(server, server_path, {}, why)) << why;
    const auto started = clock_type::now();
    const box row{window->x + firstrow.left, window->y + firstrow.top, window->x + firstrow.right,
                  window->y + firstrow.bottom};
    // The row is chosen (filled) once a table is in it, and its text is drawn in white.
    const auto listed = [&](const screenshot& s) {
        return s.count(row, [](rgb p) { return near(p, chosen, 8); }) > 2000 &&
               s.count(row, [](rgb p) {
                   return near(p, {255, 255, 255}, 40);
               }) > 20;
    };
    screenshot last;
    ASSERT_TRUE(x.wait_screen(listed, 15s, &last)) << "no table in the list";
    const auto found = clock_type::now();

    const auto clicked = clock_type::now();
    ASSERT_TRUE(x.click_all({{row.left + 40, row.top + 10}, {row.left + 40, row.top + 10}}));
    EXPECT_TRUE(server.wait_log("join : player 1 : [alex]\n")) << server.log();
    const auto table = x.wait_window("rukc ver.0.00");
    ASSERT_TRUE(table) << "the window did not become the table";
    const auto shown = clock_type::now();
    EXPECT_EQ(table->x, window->x);
    EXPECT_EQ(table->y, window->y);
    EXPECT_EQ(config.kept(), "alex\n169.254.77.1\n");
    std::cout << "measured: server start to the table in the list " << millis(found - started)
              << " ms; double click (from its first press) to the table window "
              << millis(shown - clicked) << " ms\n";

    ASSERT_TRUE(server.signal(SIGINT));
    EXPECT_TRUE(close_table_alert(x)) << "no alert that the server has closed the table";
    const auto status = person.wait_exit(10s);
    ASSERT_TRUE(status) << "the client did not end with its server";
    EXPECT_EQ(status->code, 0);
}

TEST(JoinWindow, WithoutAvahiTheKeyboardJoinsAHostAndEscCloses)
{
    xserver x;
    std::string why;
    ASSERT_TRUE(x.start(why)) << why;
    server_process server;
    ASSERT_TRUE(server.start(why)) << why;
    const config_home config("someone", "nowhere.invalid");

    child_process person;
    x.attach(person);
    person.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(person.start(client_path, {"-j"}, why)) << why;
    ASSERT_TRUE(x.wait_window("Join a table")) << person.log();
    // The host field has the keyboard; Shift+Tab goes back to the name, Tab on to the host.
    const auto retype = [&](const std::string& text) {
        ASSERT_TRUE(x.key("End"));
        for (int i = 0; i < 16; i++)
            ASSERT_TRUE(x.key("BackSpace"));
        ASSERT_TRUE(x.type(text));
    };
    ASSERT_TRUE(x.key("shift+Tab"));
    ASSERT_NO_FATAL_FAILURE(retype("kim"));
    ASSERT_TRUE(x.key("Tab"));
    ASSERT_NO_FATAL_FAILURE(retype("127.0.0.1"));
    ASSERT_TRUE(x.key("Return"));
    EXPECT_TRUE(server.wait_log("join : player 1 : [kim]\n")) << server.log();
    EXPECT_TRUE(x.wait_window("rukc ver.0.00"));
    EXPECT_EQ(config.kept(), "kim\n127.0.0.1\n");
    ASSERT_TRUE(server.signal(SIGINT));
    EXPECT_TRUE(close_table_alert(x)) << "no alert that the server has closed the table";
    ASSERT_TRUE(person.wait_exit(10s));

    child_process leaving;
    x.attach(leaving);
    leaving.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(leaving.start(client_path, {"-j"}, why)) << why;
    const auto window = x.wait_window("Join a table");
    ASSERT_TRUE(window);
    ASSERT_TRUE(x.key("Escape"));
    const auto status = leaving.wait_exit(5s);
    ASSERT_TRUE(status) << "Esc did not close the join window";
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(leaving.output(), "") << "nothing was joined";
}

// A private table answers a join without its password so: the window shows a password field
// with the keyboard in it, and Enter there joins with the password typed.
TEST(JoinWindow, APrivateTableAsksForItsPassword)
{
    xserver x;
    std::string why;
    ASSERT_TRUE(x.start(why)) << why;
    server_process server;
    server.args = {"-Popen sesame"};
    ASSERT_TRUE(server.start(why)) << why;
    const config_home config("kim", "127.0.0.1");

    child_process person;
    x.attach(person);
    person.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(person.start(client_path, {"-j"}, why)) << why;
    const auto window = x.wait_window("Join a table");
    ASSERT_TRUE(window) << person.log();
    ASSERT_TRUE(x.key("Return"));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& shot) { return refused(shot, *window); }, 10s))
        << "no line that says why";
    EXPECT_EQ(server.log().find("join : "), std::string::npos) << "seated without a password";
    ASSERT_TRUE(x.type("open sesame"));
    ASSERT_TRUE(x.key("Return"));
    EXPECT_TRUE(server.wait_log("join : player 1 : [kim]\n", 10s)) << server.log();
    EXPECT_TRUE(x.wait_window("rukc ver.0.00"));
    EXPECT_EQ(config.kept(), "kim\n127.0.0.1\n") << "the password is never kept";
    ASSERT_TRUE(server.signal(SIGINT));
    EXPECT_TRUE(close_table_alert(x)) << "no alert that the server has closed the table";
    ASSERT_TRUE(person.wait_exit(10s));
}

// Nine full tables: more than the six rows in sight, and none of them to join. A server that
// announces nothing listens where they say they are, so that a join would show in its log.
TEST(JoinWindow, ManyTablesScrollAndAFullOneIsNotJoined)
{
    private_avahi avahi;
    if (!avahi.ready())
        GTEST_SKIP() << avahi.why();
    xserver x;
    std::string why;
    ASSERT_TRUE(x.start(why)) << why;
    const config_home config("alex", "");

    child_process server;
    ASSERT_TRUE(avahi.start(server, "/usr/bin/env",
                            {"DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent", server_path}, why))
        << why;
    ASSERT_TRUE(server.wait_log("Waiting for 4 players")) << server.log();
    std::list<child_process> announced;
    for (int k = 1; k <= 9; k++) {
        ASSERT_TRUE(avahi.start(
            announced.emplace_back(), "/usr/bin/avahi-publish-service",
            {"full table " + std::to_string(k), "_ruk._tcp", "60001", "seats=4", "playing=yes"},
            why))
            << why;
    }

    child_process person;
    x.attach(person);
    person.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(avahi.start(person, client_path, {"-j"}, why)) << why;
    const auto window = x.wait_window("Join a table");
    ASSERT_TRUE(window) << person.log();

    // All nine listed: the bar is six ninths of its track, and one row in sight is chosen (the
    // table resolved first; those resolved later may come before it).
    const box track = onscreen(*window, scrollbar);
    const auto barlength = [&](const screenshot& s) {
        return s.count({track.left + 1, track.top, track.left + 2, track.bottom},
                       [](rgb p) { return near(p, bar, 8); });
    };
    screenshot s;
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& shot) {
            return std::abs(barlength(shot) - 128 * 6 / 9) <= 2 &&
                   chosenrows(shot, *window).size() == 1;
        },
        30s, &s))
        << "a bar of " << barlength(s) << " pixels, and the chosen rows "
        << ::testing::PrintToString(chosenrows(s, *window));

    // Two pages up: the first table, in the top row. A page down: the seventh, in the bottom
    // row; the wheel up moves the rows alone, and the choice leaves the rows in sight; a page
    // up chooses the first again.
    struct step {
        const char* what;
        std::function<bool()> input;
        std::vector<int> rows;
    };
    const int wheelx = window->x + 200;
    const int wheely = window->y + firstrow.top + 40;
    const step steps[] = {
        {"Page Up twice", [&] { return x.key("Prior") && x.key("Prior"); }, {0}},
        {"Page Down", [&] { return x.key("Next"); }, {5}},
        {"the wheel up", [&] { return x.wheel(wheelx, wheely, -1); }, {}},
        {"Page Up", [&] { return x.key("Prior"); }, {0}},
        {"the arrow down", [&] { return x.key("Down"); }, {1}},
    };
    for (const step& each : steps) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(each.input());
        EXPECT_TRUE(x.wait_screen(
            [&](const screenshot& shot) { return chosenrows(shot, *window) == each.rows; }, 5s, &s))
            << "the chosen rows " << ::testing::PrintToString(chosenrows(s, *window));
    }

    // A double click on a full table, and Enter: the window says so and nobody joins.
    const box second = row(*window, 1);
    ASSERT_TRUE(
        x.click_all({{second.left + 40, second.top + 10}, {second.left + 40, second.top + 10}}));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& shot) { return refused(shot, *window); }, 5s))
        << "no line that the table is full";
    ASSERT_TRUE(x.key("Return"));
    EXPECT_FALSE(server.wait_log("join :", 1500ms)) << server.log();
    EXPECT_FALSE(x.wait_window("rukc ver.0.00", 0ms)) << "the window became a table";

    ASSERT_TRUE(x.key("Escape"));
    const auto status = person.wait_exit(5s);
    ASSERT_TRUE(status) << "Esc did not close the join window";
    EXPECT_EQ(status->code, 0);
}

// How a scripted server at the host typed answers a join without seating the person.
struct RefusalCase {
    const char* what;
    bool says_full;  // "the table is full", as a full table of ours says, then the end
    bool quits;      // the server's quit block, then the end
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.what;
}

class JoinRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JoinRefused, LeavesTheWindowOpenSayingWhyAndTheNextTryMaySeat)
{
    const RefusalCase& c = GetParam();
    xserver x;
    std::string why;
    ASSERT_TRUE(x.start(why)) << why;
    raw_server server;
    ASSERT_TRUE(server.listening()) << "port 60001 is taken";
    const config_home config("kim", "127.0.0.1");

    child_process person;
    x.attach(person);
    person.environment.push_back("XDG_CONFIG_HOME=" + config.folder);
    ASSERT_TRUE(person.start(client_path, {"-j"}, why)) << why;
    const auto window = x.wait_window("Join a table");
    ASSERT_TRUE(window) << person.log();

    // Enter in the host field, which has the keyboard without Avahi, joins 127.0.0.1.
    ASSERT_TRUE(x.key("Return"));
    {
        auto peer = server.accept(10s);
        ASSERT_NE(peer, nullptr) << "the client did not connect";
        auto join = peer->receive(5s);
        ASSERT_TRUE(join) << "no join request";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(join->data() + 1)), "kim");
        if (c.says_full) {
            ASSERT_TRUE(peer->send(text_block("the table is full")));
        }
        if (c.quits) {
            ASSERT_TRUE(peer->send(quit_block()));
        }
    }  // the connection ends
    screenshot s;
    EXPECT_TRUE(
        x.wait_screen([&](const screenshot& shot) { return refused(shot, *window); }, 10s, &s))
        << "no line that says why";
    EXPECT_FALSE(x.wait_window("rukc ver.0.00", 0ms)) << "the window became a table";
    EXPECT_TRUE(x.wait_window("Join a table", 0ms)) << "the join window is gone";
    EXPECT_FALSE(person.wait_exit(0ms)) << "the client ended";

    // Enter again: this time the table seats the person, and the table takes the window's
    // place, its status view with the server's first line.
    ASSERT_TRUE(x.key("Return"));
    auto peer = server.accept(10s);
    ASSERT_NE(peer, nullptr) << "the client did not connect again";
    ASSERT_TRUE(peer->receive(5s)) << "no join request";
    ASSERT_TRUE(peer->send(text_block("you are player 1")));
    ASSERT_TRUE(peer->send(list_block(0, {"kim"})));
    const auto table = x.wait_window("rukc ver.0.00");
    ASSERT_TRUE(table) << "the window did not become the table";
    EXPECT_EQ(table->x, window->x);
    EXPECT_EQ(table->y, window->y);
    EXPECT_TRUE(x.wait_gone(window->id)) << "the join window stays beside the table";
    // The status view, at the right, holds at least the first line.
    const box status{table->x + 210, table->y + 10, table->x + 390, table->y + 28};
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& shot) {
            return shot.count(status, [](rgb p) { return near(p, {255, 255, 255}, 40); }) > 20;
        },
        5s))
        << "the status view has no first line";

    ASSERT_TRUE(x.close_window(table->id));
    const auto status_code = person.wait_exit(5s);
    ASSERT_TRUE(status_code) << "still running after its window was closed";
    EXPECT_EQ(status_code->code, 0);
    EXPECT_EQ(person.output(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinRefused,
                         ::testing::Values(RefusalCase{"the_table_is_full", true, false},
                                           RefusalCase{"closed_without_a_word", false, false},
                                           RefusalCase{"the_server_quits", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(JoinWindow, WithoutADisplayItSaysSoAndEndsWithStatusOne)
{
    child_process person;
    std::string why;
    ASSERT_TRUE(person.start(client_path, {"-j"}, why)) << why;
    const auto status = person.wait_exit(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_EQ(person.log(), "The join window needs a display.\n");
    EXPECT_EQ(person.output(), "");
}

}  // namespace
