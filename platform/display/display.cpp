/*
 * Public entry points of the display. Each checks headless() and then turns the call into an order
 * submitted to the single screen object, whose display thread carries it out. The display thread
 * starts on the first headless() call when a display server is named. The window icon is kept here
 * under a mutex because seticon and open may run on different threads.
 */
#include "display.h"

#include "display/screen.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace display {

namespace {

screen& thescreen()
{
    static auto* made = new screen;  // never destroyed: window threads may outlive exit()
    return *made;
}

// The icon's picture: set by the application, read by the window threads that open windows.
std::mutex iconmutex;
// Only the pointer is stored; the caller keeps the PNG bytes alive.
const unsigned char* iconpng = nullptr;
std::size_t iconsize = 0;

bool screenstarted()
{
    static const bool started = [] {
        const char* forced = std::getenv("RUK_HEADLESS");
        if (forced != nullptr && std::strcmp(forced, "1") == 0)
            return false;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0))
            return false;
        return thescreen().start();
    }();
    return started;
}

}  // namespace

bool headless()
{
    return !screenstarted();
}

void seticon(const unsigned char* png, std::size_t size)
{
    std::lock_guard<std::mutex> hold(iconmutex);
    iconpng = png;
    iconsize = size;
}

int32 open(uint64 looper, const char* title, BRect frame, bool modal)
{
    if (headless())
        return -1;
    command order = ordered(command::open, thescreen().nextwindow++);
    order.looper = looper;
    order.title = title != nullptr ? title : "";
    order.frame = frame;
    order.modal = modal;
    {
        std::lock_guard<std::mutex> hold(iconmutex);
        // Copied into the order, so a later seticon() changes only the windows opened after it.
        order.iconpng = iconpng;
        order.iconsize = iconsize;
    }
    const int32 window = order.window;
    thescreen().submit(std::move(order));
    return window;
}

void present(int32 window, cairo_surface_t* picture)
{
    if (window < 0 || picture == nullptr || headless())
        return;
    command order = ordered(command::present, window);
    order.picture = cairo_surface_reference(picture);
    thescreen().submit(std::move(order));
}

void close(int32 window)
{
    if (window < 0 || headless())
        return;
    thescreen().submit(ordered(command::close, window));
}

void attention(int32 window, bool wanted)
{
    // Negative ids, which open() returns when headless, are ignored.
    if (window < 0 || headless())
        return;
    command order = ordered(command::attention, window);
    order.wanted = wanted;
    thescreen().submit(std::move(order));
}

uint64 presented()
{
    return headless() ? 0 : thescreen().frames.load();
}

std::vector<BRect> screens()
{
    // Empty when headless, without touching the screen object.
    return headless() ? std::vector<BRect>() : thescreen().screens();
}

}  // namespace display
