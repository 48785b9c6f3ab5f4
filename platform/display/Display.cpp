/*
 * Runs SDL on one display thread that owns every native window. Other threads call open, present
 * and close, which wrap each request in a command, queue it under a mutex and push a wake event.
 * Each pass of the display thread's loop handles one SDL event and then carries out all queued
 * commands. Input events become messages posted to the looper recorded for the window, found by
 * its registry id. Window ids are handed out before the window exists, and the thread starts on
 * the first headless() check when a display server is named.
 */
#include "Display.h"

#include "app/Looper.h"
#include "display/XErrors.h"
#include "interface/InterfaceDefs.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

namespace display {

namespace {

// One request from a caller thread to the display thread; which fields matter depends on what:
// open uses looper, title, frame and modal, and present uses picture.
struct command {
    enum kind { open, present, close } what = open;
    int32 window = -1;
    uint64 looper = 0;
    std::string title;
    BRect frame;
    bool modal = false;
    // A reference taken by present(); the display thread either keeps it as the window's picture
    // or destroys it.
    cairo_surface_t* picture = nullptr;
};

command ordered(command::kind what, int32 window)
{
    command order;
    order.what = what;
    order.window = window;
    return order;
}

struct nativewindow {
    SDL_Window* sdl = nullptr;
    uint64 looper = 0;
    cairo_surface_t* picture = nullptr;  // the last picture, shown again when uncovered
    bool takesfocus = false;             // a box that wants the keyboard once it is shown
    int x = 0, y = 0;                    // the mouse, for a release the window did not see
};

// Everything here but submit() runs on the display thread.
class screen {
public:
    bool start();
    void submit(command order);
    void stop();

    // Starts at 1 and only grows, so each open() gets a fresh id at once, before the display
    // thread has made the window.
    std::atomic<int32> nextwindow{1};
    // Counts every picture put on the screen, including repaints after an exposure.
    std::atomic<uint64> frames{0};

private:
    void run(std::promise<bool>& started);
    void carryout(command& order);
    void show(nativewindow& window);
    void handle(const SDL_Event& event);
    void post(uint32 sdlwindow, BMessage& message);
    void keydown(const SDL_KeyboardEvent& key);
    nativewindow* find(uint32 sdlwindow);

    std::thread thread;
    std::mutex mutex;
    std::deque<command> orders;
    // Event type registered in run(); an event of this type carries nothing and only wakes
    // SDL_WaitEvent.
    std::atomic<uint32> wakeevent{0};
    std::atomic<bool> stopping{false};
    // Keyed by our window id; bysdl maps SDL's window ids back to these keys for incoming events.
    std::map<int32, nativewindow> windows;
    std::map<uint32, int32> bysdl;
};

screen& the_screen()
{
    static auto* made = new screen;  // never destroyed: window threads may outlive exit()
    return *made;
}

void stop_at_exit()
{
    the_screen().stop();
}

bool screen::start()
{
    // The promise makes start() wait until run() has either started SDL or failed; the reference
    // to it stays valid because start() does not return before then.
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    thread = std::thread([this, &started] { run(started); });
    if (!result.get()) {
        thread.join();
        return false;
    }
    // Registered only when the thread is running, so that at exit the thread is stopped and
    // joined.
    std::atexit(stop_at_exit);
    return true;
}

void screen::stop()
{
    // Not joinable when the thread never started or stop() already ran, so a second call returns
    // at once.
    if (!thread.joinable())
        return;
    stopping = true;
    SDL_Event wake{};
    // Without this event SDL_WaitEvent could sleep until the next input, and the loop would not
    // see stopping.
    wake.type = wakeevent;
    SDL_PushEvent(&wake);
    thread.join();
}

void screen::submit(command order)
{
    {
        std::lock_guard<std::mutex> hold(mutex);
        // The order is queued before the wake event is pushed, so the loop that wakes finds it.
        orders.push_back(std::move(order));
    }
    SDL_Event wake{};
    wake.type = wakeevent;
    SDL_PushEvent(&wake);
}

void screen::run(std::promise<bool>& started)
{
    // SIGINT and SIGTERM belong to the application's signal thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked on this thread, so these signals are delivered to a thread that does not block them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click counts
    // Pictures go to the window through the X server, not through an OpenGL renderer, which
    // would cost tens of megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    ignore_x_errors();  // before SDL, which keeps the handler it finds and calls it
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No screen (%s): running without windows.\n", SDL_GetError());
        // The caller then joins this thread and no exit handler is added.
        started.set_value(false);
        return;
    }
    wakeevent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    started.set_value(true);

    while (!stopping) {
        SDL_Event event;
        // Each pass handles at most one real event, skipping wake events, and then every queued
        // order.
        if (SDL_WaitEvent(&event) && event.type != wakeevent)
            handle(event);
        std::deque<command> taken;
        {
            std::lock_guard<std::mutex> hold(mutex);
            // Swapping under the lock and working outside it keeps submit() from waiting on SDL
            // calls.
            taken.swap(orders);
        }
        for (command& order : taken)
            carryout(order);
    }
    // Windows still open at stop are destroyed with their last pictures before SDL shuts down.
    for (auto& [id, window] : windows) {
        if (window.picture != nullptr)
            cairo_surface_destroy(window.picture);
        SDL_DestroyWindow(window.sdl);
    }
    SDL_Quit();
}

void screen::carryout(command& order)
{
    switch (order.what) {
    case command::open: {
        // BRect bounds are inclusive, so a frame from 0 to 99 gives 100 pixels; a negative width
        // such as -5 gives -4 and is raised to 1.
        const int width = std::max(1, int(order.frame.Width()) + 1);
        const int height = std::max(1, int(order.frame.Height()) + 1);
        Uint32 flags = SDL_WINDOW_SHOWN | (order.modal ? 0 : SDL_WINDOW_RESIZABLE);
        SDL_Window* sdl = SDL_CreateWindow(order.title.c_str(), int(order.frame.left),
                                           int(order.frame.top), width, height, flags);
        // On failure no entry is made, so later present orders for this id destroy their picture
        // and close orders find nothing.
        if (sdl == nullptr) {
            std::fprintf(stderr, "No window for \"%s\": %s\n", order.title.c_str(),
                         SDL_GetError());
            return;
        }
        nativewindow& made = windows[order.window];
        made.sdl = sdl;
        made.looper = order.looper;
        made.takesfocus = order.modal;
        // The reverse entry lets find() turn an event's SDL window id into ours.
        bysdl[SDL_GetWindowID(sdl)] = order.window;
        return;
    }
    case command::present: {
        auto found = windows.find(order.window);
        if (found == windows.end()) {
            // The window was never opened or is already closed, so the reference that present()
            // took is dropped here.
            cairo_surface_destroy(order.picture);
            return;
        }
        if (found->second.picture != nullptr)
            cairo_surface_destroy(found->second.picture);
        found->second.picture = order.picture;
        show(found->second);
        return;
    }
    case command::close: {
        auto found = windows.find(order.window);
        if (found == windows.end())
            return;
        if (found->second.picture != nullptr)
            cairo_surface_destroy(found->second.picture);
        // Erased while the SDL window still exists, since its id is read from it.
        bysdl.erase(SDL_GetWindowID(found->second.sdl));
        SDL_DestroyWindow(found->second.sdl);
        windows.erase(found);
        return;
    }
    }
}

void screen::show(nativewindow& window)
{
    if (window.picture == nullptr)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl);
    if (target == nullptr)
        return;
    // Cairo may hold drawing not yet written to its pixels; flushing makes the data read below
    // current.
    cairo_surface_flush(window.picture);
    // The SDL surface wraps the cairo pixels without copying them, so it is freed right after the
    // blit while the picture is kept.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(window.picture),
        cairo_image_surface_get_width(window.picture),
        cairo_image_surface_get_height(window.picture), 32,
        cairo_image_surface_get_stride(window.picture), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr)
        return;
    // With no blending, the pixels are copied as they stand, whatever their fourth byte holds.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // Drawn at the top left; any part of a picture larger than the window is clipped.
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window.sdl);
    frames++;
}

nativewindow* screen::find(uint32 sdlwindow)
{
    // Null for an SDL id that is not in bysdl, such as an event arriving after close.
    auto handle = bysdl.find(sdlwindow);
    if (handle == bysdl.end())
        return nullptr;
    auto found = windows.find(handle->second);
    return found == windows.end() ? nullptr : &found->second;
}

void screen::post(uint32 sdlwindow, BMessage& message)
{
    nativewindow* window = find(sdlwindow);
    // A message for a window that is gone, or whose looper no longer exists, is dropped;
    // PostMessage queues a copy, so the caller's message may go out of scope.
    if (window != nullptr)
        with_looper(window->looper, [&](BLooper* looper) { looper->PostMessage(&message); });
}

// Translates SDL's button mask bit by bit; other SDL buttons are dropped.
uint32 buttons(Uint32 sdlstate)
{
    uint32 held = 0;
    if (sdlstate & SDL_BUTTON_LMASK)
        held |= B_PRIMARY_MOUSE_BUTTON;
    if (sdlstate & SDL_BUTTON_RMASK)
        held |= B_SECONDARY_MOUSE_BUTTON;
    if (sdlstate & SDL_BUTTON_MMASK)
        held |= B_TERTIARY_MOUSE_BUTTON;
    return held;
}

BMessage mouse(uint32 what, int x, int y, uint32 held)
{
    BMessage message(what);
    message.AddFloat("x", float(x));
    message.AddFloat("y", float(y));
    message.AddInt32("buttons", int32(held));
    return message;
}

void screen::keydown(const SDL_KeyboardEvent& key)
{
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    // Ctrl+V becomes B_PASTE carrying the clipboard text, or an empty string when SDL returns
    // none; no key-down is posted for it.
    if (control && key.keysym.sym == SDLK_v) {
        BMessage paste(B_PASTE);
        char* text = SDL_GetClipboardText();
        paste.AddString("text", text != nullptr ? text : "");
        SDL_free(text);
        post(key.windowID, paste);
        return;
    }
    std::string bytes;
    int32 code = 0;
    switch (key.keysym.sym) {
    // Only F1 gets a key code; every other key here sends 0.
    case SDLK_F1: bytes = B_FUNCTION_KEY; code = B_F1_KEY; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: bytes = B_ENTER; break;
    case SDLK_BACKSPACE: bytes = B_BACKSPACE; break;
    case SDLK_DELETE: bytes = B_DELETE; break;
    case SDLK_LEFT: bytes = B_LEFT_ARROW; break;
    case SDLK_RIGHT: bytes = B_RIGHT_ARROW; break;
    case SDLK_HOME: bytes = B_HOME; break;
    case SDLK_END: bytes = B_END; break;
    case SDLK_ESCAPE: bytes = B_ESCAPE; break;
    default:
        // Characters arrive as text input; only shortcuts with Control come from here.
        if (!control || key.keysym.sym < SDLK_a || key.keysym.sym > SDLK_z)
            return;
        // SDL's letter key codes are the lowercase ASCII letters, so Control+C sends "c" with
        // B_CONTROL_KEY.
        bytes = char(key.keysym.sym);
    }
    BMessage message(B_KEY_DOWN);
    message.AddString("bytes", bytes.c_str());
    message.AddInt32("key", code);
    message.AddInt32("modifiers", control ? B_CONTROL_KEY : 0);
    post(key.windowID, message);
}

void screen::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // A click into a window gives it the keyboard, also where no window manager does.
        SDL_Window* clicked = SDL_GetWindowFromID(event.button.windowID);
        if (clicked != nullptr && SDL_GetKeyboardFocus() != clicked)
            SDL_SetWindowInputFocus(clicked);
        // Buttons are read from the current state, which at a press already includes the pressed
        // button and at a release no longer includes the released one.
        BMessage message = mouse(B_MOUSE_DOWN, event.button.x, event.button.y,
                                 buttons(SDL_GetMouseState(nullptr, nullptr)));
        // SDL's click count, which is 2 for a double click.
        message.AddInt32("clicks", event.button.clicks);
        post(event.button.windowID, message);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        BMessage message = mouse(B_MOUSE_UP, event.button.x, event.button.y,
                                 buttons(SDL_GetMouseState(nullptr, nullptr)));
        post(event.button.windowID, message);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (nativewindow* window = find(event.motion.windowID)) {
            // Kept for the made-up release sent when the window loses focus.
            window->x = event.motion.x;
            window->y = event.motion.y;
        }
        BMessage message =
            mouse(B_MOUSE_MOVED, event.motion.x, event.motion.y, buttons(event.motion.state));
        post(event.motion.windowID, message);
        break;
    }
    case SDL_KEYDOWN:
        keydown(event.key);
        break;
    case SDL_TEXTINPUT: {
        // With Control held, the key-down has already sent the shortcut, so its text would
        // otherwise be typed as well.
        if (SDL_GetModState() & KMOD_CTRL)
            break;
        BMessage message(B_KEY_DOWN);
        message.AddString("bytes", event.text.text);
        message.AddInt32("key", 0);
        message.AddInt32("modifiers", 0);
        post(event.text.windowID, message);
        break;
    }
    case SDL_WINDOWEVENT: {
        const uint32 id = event.window.windowID;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            BMessage message(B_WINDOW_RESIZED);
            // Sizes are sent in BRect terms: a window 100 pixels wide reports a width of 99.
            message.AddFloat("width", float(event.window.data1 - 1));
            message.AddFloat("height", float(event.window.data2 - 1));
            post(id, message);
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            if (nativewindow* window = find(id)) {
                // Repaints the last picture kept for the window, and does nothing when none has
                // come yet.
                show(*window);
                // A modal box takes the keyboard, also where no window manager gives it.
                if (window->takesfocus) {
                    // Cleared first, so the keyboard is given only on the first exposure.
                    window->takesfocus = false;
                    SDL_SetWindowInputFocus(window->sdl);
                }
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released while another window had the pointer is released here too.
            if (nativewindow* window = find(id)) {
                // Buttons are 0, at the last position seen in this window.
                BMessage message = mouse(B_MOUSE_UP, window->x, window->y, 0);
                post(id, message);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE: {
            // Closing only asks the looper; the native window stays until a close() is ordered.
            BMessage message(B_QUIT_REQUESTED);
            post(id, message);
            break;
        }
        }
        break;
    }
    default:
        break;
    }
}

bool screen_started()
{
    // Decided once, on the first call, through a static local whose initialization C++ runs only
    // once; later calls reuse the answer.
    static const bool started = [] {
        const char* forced = std::getenv("RUK_HEADLESS");
        // Only the exact value "1" forces headless.
        if (forced != nullptr && std::strcmp(forced, "1") == 0)
            return false;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // Both variables are unset or empty, so there is no display server to reach.
        if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0))
            return false;
        return the_screen().start();
    }();
    return started;
}

}  // namespace

bool headless()
{
    // The first call decides the answer and may start the display thread.
    return !screen_started();
}

int32 open(uint64 looper, const char* title, BRect frame, bool modal)
{
    if (headless())
        return -1;
    // The id is returned before the window exists; if creation fails later, the id stays unused
    // and orders for it are ignored.
    command order = ordered(command::open, the_screen().nextwindow++);
    order.looper = looper;
    order.title = title != nullptr ? title : "";
    order.frame = frame;
    order.modal = modal;
    const int32 window = order.window;
    the_screen().submit(std::move(order));
    return window;
}

void present(int32 window, cairo_surface_t* picture)
{
    if (window < 0 || picture == nullptr || headless())
        return;
    command order = ordered(command::present, window);
    // The display thread owns this added reference, so the caller keeps its own and may release
    // it.
    order.picture = cairo_surface_reference(picture);
    the_screen().submit(std::move(order));
}

void close(int32 window)
{
    if (window < 0 || headless())
        return;
    the_screen().submit(ordered(command::close, window));
}

uint64 presented()
{
    // Returns 0 when headless, since nothing is shown.
    return headless() ? 0 : the_screen().frames.load();
}

}  // namespace display
