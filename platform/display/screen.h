#pragma once
// The display thread: it owns SDL, makes and closes the native windows that window threads
// order, shows their pictures, and turns SDL's input into messages for the windows' loopers.
// Used by display/display.cpp only.

#include "app/Message.h"
#include "interface/Rect.h"

#include <SDL.h>
#include <cairo.h>

#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace display {

// An order from a window thread: open a native window, show a picture in it, close it, ask
// for attention.
struct command {
    enum kind { open, present, close, attention } what = open;
    int32 window = -1;
    uint64 looper = 0;
    std::string title;
    BRect frame;
    bool modal = false;
    const unsigned char* iconpng = nullptr;  // the new window's icon, a PNG picture
    std::size_t iconsize = 0;
    cairo_surface_t* picture = nullptr;
    bool wanted = false;  // attention
};

inline command ordered(command::kind what, int32 window)
{
    command order;
    order.what = what;
    order.window = window;
    return order;
}

// A native window and what the display keeps of it.
struct nativewindow {
    SDL_Window* sdl = nullptr;
    uint64 looper = 0;
    cairo_surface_t* picture = nullptr;  // the last picture, shown again when uncovered
    bool takesfocus = false;             // a box that wants the keyboard once it is shown
    bool flashing = false;               // asking for attention
    int x = 0, y = 0;                    // the mouse, for a release the window did not see
};

// Everything here but start(), submit(), stop() and screens() runs on the display thread.
class screen {
public:
    bool start();
    void submit(command order);
    void stop();
    // The displays' bounds, as the display thread last read them.
    std::vector<BRect> screens();

    std::atomic<int32> nextwindow{1};
    std::atomic<uint64> frames{0};

private:
    void run(std::promise<bool>& started);
    // Wakes the display thread from its wait for events; nothing once SDL is shut down.
    void wake();
    void carryout(command& order);
    void show(nativewindow& window);
    void handle(const SDL_Event& event);
    void post(uint32 sdlwindow, BMessage& message);
    void keydown(const SDL_KeyboardEvent& key);
    void flash(nativewindow& window, bool on);
    // Gives the window the keyboard, and remembers that it did: SDL learns of a change of the
    // keyboard focus only when X's focus event has come through, up to a fifth of a second
    // later, so its own idea of the focus cannot decide what a click or a close does.
    void givekeyboard(SDL_Window* window);
    nativewindow* find(uint32 sdlwindow);
    void readscreens();

    std::thread thread;
    std::mutex mutex;  // guards orders and sdlrunning
    std::deque<command> orders;
    bool sdlrunning = false;  // SDL is shut down only under the mutex, so no wake-up meets it
    std::atomic<uint32> wakeevent{0};
    std::atomic<bool> stopping{false};
    std::map<int32, nativewindow> windows;
    std::map<uint32, int32> bysdl;
    SDL_Window* given = nullptr;  // the window last given the keyboard, while it is open
    std::mutex screensmutex;      // guards displays, which other threads read
    std::vector<BRect> displays;
};

}  // namespace display
