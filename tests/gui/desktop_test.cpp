// What the desktop sees of the programs, on a private X server: each window's class is the one
// its desktop entry names (so the dock counts the window as that entry's) and its icon is the
// project's; and the table that ruk opens shows the person's window only, the server's log
// going to a file.

#include "launcher_process.h"
#include "window_test.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

using namespace ruktest;

namespace {

const char* const person_title = "rukc ver.0.00";
const char* const server_title = "rukwindow ver.0.00";

// The value of a key of the desktop entry's main group, or empty.
std::string entry_value(const std::string& path, const std::string& key)
{
    std::ifstream in(path);
    std::string line;
    bool main_group = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            main_group = line == "[Desktop Entry]";
        else if (main_group && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

// Whether the window icon (_NET_WM_ICON: width, height, then straight ARGB pixels) is the
// picture of the PNG file, pixel by pixel.
::testing::AssertionResult same_icon(const std::vector<unsigned long>& icon,
                                     const std::string& png_path)
{
    if (icon.size() < 2)
        return ::testing::AssertionFailure() << "the window has no _NET_WM_ICON";
    cairo_surface_t* png = cairo_image_surface_create_from_png(png_path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return ::testing::AssertionFailure() << "cannot read " << png_path;
    }
    const unsigned long width = unsigned(cairo_image_surface_get_width(png));
    const unsigned long height = unsigned(cairo_image_surface_get_height(png));
    auto result = ::testing::AssertionSuccess();
    if (icon[0] != width || icon[1] != height || icon.size() != 2 + width * height) {
        result = ::testing::AssertionFailure()
                 << "the icon is " << icon[0] << " by " << icon[1] << " with " << icon.size() - 2
                 << " pixels; the PNG is " << width << " by " << height;
    } else {
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        int differing = 0, opaque = 0;
        for (unsigned long y = 0; y < height; y++) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + int(y) * stride);
            for (unsigned long x = 0; x < width; x++) {
                // Cairo keeps colour multiplied by alpha; the window manager takes it straight.
                const unsigned long shown = icon[2 + y * width + x];
                const std::uint32_t alpha = (shown >> 24) & 0xFF;
                bool same = alpha == (row[x] >> 24);
                for (int shift : {16, 8, 0}) {
                    const int premultiplied = int((((shown >> shift) & 0xFF) * alpha + 127) / 255);
                    same = same && std::abs(premultiplied - int((row[x] >> shift) & 0xFF)) <= 1;
                }
                differing += same ? 0 : 1;
                opaque += alpha == 255 ? 1 : 0;
            }
        }
        if (differing > 0 || opaque < int(width * height / 4)) {
            result = ::testing::AssertionFailure() << differing << " pixels differ from "
                                                   << png_path << "; " << opaque << " opaque";
        }
    }
    cairo_surface_destroy(png);
    return result;
}

struct WindowCase {
    const char* what;
    const char* program;
    std::vector<std::string> args;
    const char* title;
    const char* entry;  // its desktop entry
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.what;
}

class DesktopWindow : public window_test, public ::testing::WithParamInterface<WindowCase> {};

// The person's client shows its window before it connects, so it needs no server here.
TEST_P(DesktopWindow, HasTheClassItsEntryNamesAndTheProjectsIcon)
{
    const WindowCase& c = GetParam();
    ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
    child_process program;
    x.attach(program);
    std::string why;
    ASSERT_TRUE(program.start(c.program, c.args, why)) << why;
    auto window = x.wait_window(c.title);
    ASSERT_TRUE(window) << "no window \"" << c.title << "\" within 10 s";

    const std::string wanted = entry_value(c.entry, "StartupWMClass");
    ASSERT_FALSE(wanted.empty()) << c.entry << " names no StartupWMClass";
    EXPECT_EQ(x.window_class(window->id), wanted);
    EXPECT_TRUE(same_icon(x.cardinals(window->id, "_NET_WM_ICON"), RUK_WINDOW_ICON_PNG));

    ASSERT_TRUE(x.close_window(window->id));
    auto status = program.wait_exit(10s);
    ASSERT_TRUE(status) << "the program did not end once its window was closed";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DesktopWindow,
    ::testing::Values(WindowCase{"person", client_path, {"-nanna"}, person_title, RUK_PERSON_ENTRY},
                      WindowCase{"server", server_path, {}, server_title, RUK_SERVER_ENTRY}),
    [](const auto& info) { return std::string(info.param.what); });

class DesktopTable : public window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/ruk_state_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        state = pattern;
    }

    void TearDown() override
    {
        window_test::TearDown();
        if (!state.empty())
            std::filesystem::remove_all(state);
    }

    // Starts the table's launcher with args for anna, on the private X server, once nothing
    // else holds the game's port.
    void open(launcher_process& table, const std::vector<std::string>& args)
    {
        ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
        x.attach(table);
        table.environment.push_back("RUK_BUILD=" RUK_BUILD_DIR);
        table.environment.push_back("XDG_STATE_HOME=" + state);
        table.environment.push_back("USER=anna");
        std::string why;
        ASSERT_TRUE(table.start(RUK_TABLE_SCRIPT, args, why)) << why;
    }

    std::string state;  // XDG_STATE_HOME
};

TEST_F(DesktopTable, ShowsOnlyThePersonsWindowAndLogsTheServerToAFile)
{
    launcher_process table;
    ASSERT_NO_FATAL_FAILURE(open(table, {}));

    auto person = x.wait_window(person_title);
    ASSERT_TRUE(person) << "no window \"" << person_title << "\" within 10 s; the launcher said "
                        << table.log();
    const auto titles = [&] {
        std::vector<std::string> shown;
        for (const xwindow& w : x.windows())
            shown.push_back(w.title);
        return shown;
    };
    // Once the game has started, every program of the table has shown what it shows.
    const std::string log_path = state + "/ruk/server.log";
    ASSERT_TRUE(
        eventually([&] { return slurp(log_path).find("Game start") != std::string::npos; }, 20s))
        << "the server's log in " << log_path << " has no \"Game start\": \"" << slurp(log_path)
        << "\"; the windows on the screen: " << ::testing::PrintToString(titles());
    const std::string log = slurp(log_path);
    EXPECT_NE(log.find("[anna]"), std::string::npos) << "the person is not named after $USER";
    for (const char* computer : {"[raver1]", "[raver2]", "[raver3]"})
        EXPECT_NE(log.find(computer), std::string::npos) << computer << " did not join";
    EXPECT_EQ(titles(), std::vector<std::string>{person_title});

    // Closing the person's window ends the table.
    ASSERT_TRUE(x.close_window(person->id));
    auto status = table.wait_exit(15s);
    ASSERT_TRUE(status) << "the launcher is still running 15 s after the window closed";
    EXPECT_TRUE(status->exited && status->code == 0)
        << (status->exited ? "status " : "signal ") << status->code << "; " << table.log();
    EXPECT_TRUE(port_free(5s)) << "the server still listens";
}

// "Host a table": the server shows its log window and the host's own window joins it; closing
// the log window ends the table, the host's client with it.
TEST_F(DesktopTable, HostingShowsTheServersLogAndSeatsTheHost)
{
    launcher_process table;
    ASSERT_NO_FATAL_FAILURE(open(table, {"--host"}));
    const auto server = x.wait_window(server_title);
    ASSERT_TRUE(server) << "no log window; the launcher said " << table.log();
    const auto host = x.wait_window(person_title);
    ASSERT_TRUE(host) << "no window for the host";
    // With no place kept, the host's window opens beside the log window, not on it.
    EXPECT_EQ(server->x, 50);
    EXPECT_EQ(server->y, 50);
    EXPECT_EQ(host->x, server->x + server->width + 20);
    EXPECT_EQ(host->y, server->y);

    // A player from the network makes the second seat: the host had the first.
    child_process guest;
    std::string why;
    ASSERT_TRUE(guest.start(client_ai_path, {"-nguest"}, why)) << why;
    EXPECT_TRUE(guest.wait_log("you are player 2\n")) << guest.log();

    // Only a client that had joined ends with the server's quit, the host's once it has told
    // the host in an alert; and the launcher with it.
    ASSERT_TRUE(x.close_window(server->id));
    EXPECT_TRUE(close_table_alert(x)) << "no alert that the server has closed the table";
    auto status = table.wait_exit(15s);
    ASSERT_TRUE(status) << "the launcher is still running 15 s after the log window closed";
    EXPECT_TRUE(status->exited && status->code == 0)
        << (status->exited ? "status " : "signal ") << status->code << "; " << table.log();
    EXPECT_TRUE(guest.wait_exit(5s));
}

}  // namespace
