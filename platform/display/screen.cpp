/*
 * Runs SDL on a thread of its own. start() launches run(), which sets up SDL and reports through a
 * promise whether it worked before its loop begins. Other threads hand over commands with
 * submit(), which queues them under the mutex and pushes a registered wake-up event. Each pass of
 * the loop waits for one SDL event and handles it unless it is that wake-up, then swaps out the
 * whole queue and carries the orders out in the order they came. The windows and bysdl maps and
 * given are touched only on the display thread. stop() sets stopping, wakes the loop and joins it,
 * and run() then destroys every window and shuts SDL down.
 */
#include "screen.h"

#include "app/Looper.h"
#include "display/window_icon.h"
#include "display/x_errors.h"
#include "kernel/quitsignals.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

namespace display {

namespace {

// Set only after a successful start and just before stopatexit is registered, so the handler finds
// it set.
screen* running = nullptr;  // stopped at exit, so that SDL lets go of the X server in order

void stopatexit()
{
    // stop() returns at once when the thread was already joined, so running it at exit after an
    // explicit stop does nothing.
    running->stop();
}

}  // namespace

bool screen::start()
{
    // started lives in this frame, and the thread's reference to it stays valid because
    // result.get() blocks until run() has set a value either way.
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    thread = std::thread([this, &started] { run(started); });
    // On failure run() has already returned after setting false, so the join ends promptly and no
    // exit handler is registered.
    if (!result.get()) {
        thread.join();
        return false;
    }
    running = this;
    std::atexit(stopatexit);
    return true;
}

void screen::stop()
{
    // Never started, failed to start, or already stopped: there is nothing to join.
    if (!thread.joinable())
        return;
    // stopping is set before the wake-up, so the loop sees it on the pass the wake-up causes and
    // leaves.
    stopping = true;
    wake();
    thread.join();
}

void screen::submit(command order)
{
    {
        // The lock is released before wake(), which takes the same mutex; std::mutex is not
        // recursive, so calling wake() inside this scope would deadlock.
        std::lock_guard<std::mutex> hold(mutex);
        orders.push_back(std::move(order));
    }
    wake();
}

void screen::wake()
{
    std::lock_guard<std::mutex> hold(mutex);
    // Orders submitted while SDL is down stay in the queue, and the loop takes them on a later
    // pass.
    if (!sdlrunning)
        return;
    SDL_Event event{};
    // sdlrunning becomes true only after wakeevent is registered, so the type pushed here is
    // always the registered one.
    event.type = wakeevent;
    SDL_PushEvent(&event);
}

void screen::run(std::promise<bool>& started)
{
    // The quit signals belong to the application's signal thread.
    const sigset_t signals = quitsignals();
    // Blocked here, so the display thread never receives the quit signals.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Without this hint SDL_Init installs its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click counts
    // Pictures go to the window through the X server, not through an OpenGL renderer, which
    // would cost tens of megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    ignorexerrors();  // before SDL, which keeps the handler it finds and calls it
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No screen (%s): running without windows.\n", SDL_GetError());
        started.set_value(false);
        return;
    }
    // One user event type, used only to tell wake-ups apart from real input in the loop.
    wakeevent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    // Read once, before other threads are let go; screens() hands out copies of this list.
    readscreens();
    {
        std::lock_guard<std::mutex> hold(mutex);
        // Set under the mutex, so a wake() that races with the start sees either false or an event
        // that is already registered.
        sdlrunning = true;
    }
    started.set_value(true);

    while (!stopping) {
        SDL_Event event;
        // When SDL_WaitEvent fails, the pass still drains the orders and checks stopping.
        if (SDL_WaitEvent(&event) && event.type != wakeevent)
            handle(event);
        std::deque<command> taken;
        {
            std::lock_guard<std::mutex> hold(mutex);
            // The swap takes the queue out in one step, so orders are carried out without holding
            // the mutex and submit() never waits on them. Orders that arrive meanwhile stay for
            // the next pass, which their own wake-up brings.
            taken.swap(orders);
        }
        for (command& order : taken)
            carryout(order);
    }
    // Windows still open at stop are destroyed together with their last pictures.
    for (auto& [id, window] : windows) {
        if (window.picture != nullptr)
            cairo_surface_destroy(window.picture);
        SDL_DestroyWindow(window.sdl);
    }
    // The lock is held from here through SDL_Quit until run() returns.
    std::lock_guard<std::mutex> hold(mutex);
    sdlrunning = false;
    SDL_Quit();
}

void screen::carryout(command& order)
{
    switch (order.what) {
    case command::open: {
        // BRect sizes are inclusive: a frame from 0 to 399 has Width() 399 and makes a 400-pixel
        // window. max(1, …) turns an empty or inverted frame into one pixel.
        const int width = std::max(1, int(order.frame.Width()) + 1);
        const int height = std::max(1, int(order.frame.Height()) + 1);
        // Hidden until it has everything a window manager or a dock reads when the window
        // is mapped: the title and the class, which SDL sets at creation, and the icon.
        // Shown at once, it would be on the screen for a moment with the generic icon.
        Uint32 flags = SDL_WINDOW_HIDDEN | (order.modal ? 0 : SDL_WINDOW_RESIZABLE);
        SDL_Window* sdl = SDL_CreateWindow(order.title.c_str(), int(order.frame.left),
                                           int(order.frame.top), width, height, flags);
        if (sdl == nullptr) {
            std::fprintf(stderr, "No window for \"%s\": %s\n", order.title.c_str(), SDL_GetError());
            return;
        }
        if (order.iconpng != nullptr)
            setwindowicon(sdl, order.iconpng, order.iconsize);
        // The record is keyed by the window thread's id, and bysdl maps SDL's window id back to
        // that key for input events.
        nativewindow& made = windows[order.window];
        made.sdl = sdl;
        made.looper = order.looper;
        // Only modal boxes are marked as wanting the keyboard once shown.
        made.takesfocus = order.modal;
        bysdl[SDL_GetWindowID(sdl)] = order.window;
        SDL_ShowWindow(sdl);
        return;
    }
    case command::present: {
        auto found = windows.find(order.window);
        if (found == windows.end()) {
            // The picture comes with the order, so one for a window that is already closed is
            // destroyed here.
            cairo_surface_destroy(order.picture);
            return;
        }
        // A window keeps only its newest picture, and the previous one is released.
        if (found->second.picture != nullptr)
            cairo_surface_destroy(found->second.picture);
        found->second.picture = order.picture;
        show(found->second);
        return;
    }
    case command::attention: {
        auto found = windows.find(order.window);
        if (found != windows.end())
            flash(found->second, order.wanted && SDL_GetKeyboardFocus() != found->second.sdl);
        return;
    }
    case command::close: {
        auto found = windows.find(order.window);
        if (found == windows.end())
            return;
        if (found->second.picture != nullptr)
            cairo_surface_destroy(found->second.picture);
        SDL_Window* closing = found->second.sdl;
        // given covers a window that was just handed the keyboard before SDL has heard of the
        // change.
        const bool hadkeyboard = SDL_GetKeyboardFocus() == closing || given == closing;
        if (given == closing)
            given = nullptr;
        // Erased before SDL_DestroyWindow, because the id is read from the live window.
        bysdl.erase(SDL_GetWindowID(closing));
        SDL_DestroyWindow(closing);
        windows.erase(found);
        // The keyboard goes back to the program's newest window left (the table, once its
        // About box closes), also where no window manager would give it back.
        if (hadkeyboard && !windows.empty())
            givekeyboard(windows.rbegin()->second.sdl);
        return;
    }
    }
}

void screen::givekeyboard(SDL_Window* window)
{
    SDL_SetWindowInputFocus(window);
    given = window;
}

void screen::show(nativewindow& window)
{
    if (window.picture == nullptr)
        return;
    // Without a window surface the picture stays stored and is drawn by a later show().
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl);
    if (target == nullptr)
        return;
    // The flush makes cairo finish pending drawing before its pixel memory is read directly.
    cairo_surface_flush(window.picture);
    // The SDL surface borrows cairo's memory and takes its size from the picture, not the window.
    // RGB888 has the same 32-bit word layout as cairo's RGB24.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(window.picture), cairo_image_surface_get_width(window.picture),
        cairo_image_surface_get_height(window.picture), 32,
        cairo_image_surface_get_stride(window.picture), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr)
        return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window.sdl);
    // Counts every picture put on the screen; other threads read the count atomically.
    frames++;
}

void screen::flash(nativewindow& window, bool on)
{
    if (window.flashing == on)
        return;
    window.flashing = on;
    SDL_FlashWindow(window.sdl, on ? SDL_FLASH_UNTIL_FOCUSED : SDL_FLASH_CANCEL);
}

void screen::readscreens()
{
    std::vector<BRect> found;
    // Each display becomes an inclusive BRect: a 1920-wide display at x 0 has left 0 and right
    // 1919. Displays whose bounds SDL cannot read are left out.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); i++) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            found.emplace_back(float(bounds.x), float(bounds.y), float(bounds.x + bounds.w - 1),
                               float(bounds.y + bounds.h - 1));
    }
    std::lock_guard<std::mutex> hold(screensmutex);
    displays = std::move(found);
}

std::vector<BRect> screen::screens()
{
    std::lock_guard<std::mutex> hold(screensmutex);
    return displays;
}

nativewindow* screen::find(uint32 sdlwindow)
{
    // Two lookups, first SDL's id to the program's id and then to the record. The result is null
    // if either is gone, as with events for a window that was just closed.
    auto handle = bysdl.find(sdlwindow);
    if (handle == bysdl.end())
        return nullptr;
    auto found = windows.find(handle->second);
    return found == windows.end() ? nullptr : &found->second;
}

void screen::post(uint32 sdlwindow, BMessage& message)
{
    nativewindow* window = find(sdlwindow);
    if (window != nullptr)
        withlooper(window->looper, [&](BLooper* looper) { looper->PostMessage(&message); });
}

}  // namespace display
