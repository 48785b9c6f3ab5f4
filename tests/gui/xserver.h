#pragma once
// A private X server for the window tests: Xvfb on a display of its own (so that test
// processes never share one), the programs' windows on it, screenshots of the whole screen,
// and input the way a person gives it: pointer and keys through xdotool, and the close
// request a window manager sends when its close box is clicked. There is no window manager,
// so every window sits exactly where the program puts it.

#include "child_process.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ruktest {

struct rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const rgb&) const = default;
};

// Whether every channel of a is within tolerance of b's (for antialiased edges and text).
bool near(rgb a, rgb b, int tolerance = 24);

// A rectangle of screen pixels: left and top inside, right and bottom just outside.
struct box {
    int left, top, right, bottom;
};

class screenshot {
public:
    int width = 0;
    int height = 0;
    std::vector<rgb> pixels;  // row by row

    rgb at(int x, int y) const;
    // How many pixels of the area pass the test.
    int count(box area, const std::function<bool(rgb)>& test) const;
    // As a binary PPM file, for looking at a failure.
    bool save(const std::string& path) const;
};

struct xwindow {
    unsigned long id = 0;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
};

class xserver {
public:
    xserver() = default;
    ~xserver();
    xserver(const xserver&) = delete;
    xserver& operator=(const xserver&) = delete;

    // Starts Xvfb on a free display (1024x768, 24 bits) and connects to it.
    bool start(std::string& why);
    // ":n"
    const std::string& name() const { return display; }

    // Makes the program open its windows here when it starts, and keep its settings and
    // window places in this server's own folders (config() and state()), so that no test
    // sees what another, or the person running the tests, left there.
    void attach(child_process& program) const;
    // $XDG_CONFIG_HOME and $XDG_STATE_HOME of the programs attached here.
    std::string config() const { return home + "/config"; }
    std::string state() const { return home + "/state"; }

    // The windows on the screen (mapped top-level windows), oldest first.
    std::vector<xwindow> windows();
    // The first window on the screen that passes the test, waiting up to limit.
    std::optional<xwindow> wait_window(const std::function<bool(const xwindow&)>& test,
                                       std::chrono::milliseconds limit = 10s);
    std::optional<xwindow> wait_window(const std::string& title,
                                       std::chrono::milliseconds limit = 10s);
    // Whether the window is off the screen within limit.
    bool wait_gone(unsigned long id, std::chrono::milliseconds limit = 5s);
    // Whether the window has the keyboard within limit. The programs take it on a click,
    // a little after the click.
    bool wait_focus(unsigned long id, std::chrono::milliseconds limit = 5s);

    screenshot shot();
    // Takes screenshots until one passes the test, for up to limit; the last one taken goes
    // to last if given.
    bool wait_screen(const std::function<bool(const screenshot&)>& test,
                     std::chrono::milliseconds limit = 10s, screenshot* last = nullptr);

    // Input through xdotool: move the pointer there and press and release the left button;
    // type text into the window that has the keyboard; press keys such as "Return",
    // "F1" or "ctrl+q".
    bool click(int x, int y);
    // Clicks at each point in turn, a few milliseconds apart, through one xdotool run.
    bool click_all(const std::vector<std::pair<int, int>>& points);
    // Every character of the text arrives, also one that no key of the keyboard types
    // (see bind_keys).
    bool type(const std::string& text);
    bool key(const std::string& keys);
    // Turns the mouse wheel over the point by steps: up (away from the user) below zero.
    bool wheel(int x, int y, int steps);

    // Gives the window a new size, as a person dragging its corner would (without a button
    // held in the window itself).
    bool resize(unsigned long id, int width, int height);
    // Moves the window's top left corner there, as a person dragging its title bar would.
    bool move(unsigned long id, int x, int y);
    // What a window manager sends when the window's close box is clicked.
    bool close_window(unsigned long id);
    // A plain window of the test's own, shown at the place, that can take the keyboard as
    // another program's window would; it goes with the server.
    unsigned long open_window(int x, int y, int width, int height);
    // Gives the window the keyboard, as a window manager does when it is clicked.
    bool give_keyboard(unsigned long id);
    // Whether the window asks for attention: the urgency bit of its WM_HINTS, which xprop
    // shows as "urgency hint bit is set".
    bool urgent(unsigned long id);

    // What the window tells the window manager and the dock: the class of its WM_CLASS
    // (empty when unset), and a property of 32-bit numbers such as _NET_WM_ICON (empty
    // when unset).
    std::string window_class(unsigned long id);
    std::vector<unsigned long> cardinals(unsigned long id, const std::string& property);

private:
    bool xdotool(const std::vector<std::string>& args);
    // Gives each character of the text that no key types a free key of its own, for the
    // rest of the server's life. Left to itself, xdotool maps such a character onto a spare
    // key for the moment of its press and maps the key back at once; a program that reads
    // the press after the key is mapped back (Xlib updates its keymap as it reads the
    // notice, before the program handles the press) gets no character.
    bool bind_keys(const std::string& text);

    child_process xvfb;
    std::string display;
    std::string home;            // a scratch folder, removed with the server
    void* connection = nullptr;  // the Display*, kept out of this header
};

// Calls test until it gives true, for up to limit.
inline bool eventually(const std::function<bool()>& test, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (test())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

// The clients tell in an alert titled "ruk" that their table has ended, and end once it is
// closed. Waits for that alert and closes it as its close box would; false when none came
// within limit.
inline bool close_table_alert(xserver& x, std::chrono::milliseconds limit = 10s)
{
    const auto alert = x.wait_window("ruk", limit);
    return alert && x.close_window(alert->id);
}

}  // namespace ruktest
