// The join window (ruk_client -j) on a private X server. With a private Avahi in a network
// namespace of the test's own, a table that a server there announces shows in the list, and
// a double click on it seats the person under the name kept from the last run; the window
// becomes the table. Without Avahi the window offers the host field alone, and the keyboard
// does all: a host typed and Enter joins, Esc closes.

#include "private_avahi.h"
#include "xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

// Where the join window puts its list's first row, from the window's top left corner, and
// the colour of the chosen row.
const box firstrow{13, 69, 387, 89};
const rgb chosen{60, 110, 200};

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
