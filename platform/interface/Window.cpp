/*
 * Keeps the looper id of each constructed window in a process-wide set, so the application can
 * count its windows and reach them, and runs each shown window on its own detached thread, which
 * deletes the window when its loop ends. A window owns a top view the size of its frame, and the
 * public child calls pass to that view after the thread check. After each dispatched message and
 * each pulse tick, update redraws only if something marked the picture dirty. It composes the view
 * tree depth first into a cairo image and hands that image to the display.
 */
#include "Window.h"

#include "app/Application.h"
#include "app/Messenger.h"
#include "display/display.h"
#include "interface/InterfaceDefs.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <mutex>
#include <set>
#include <thread>

namespace {

std::mutex windows_mutex;
// Never destroyed: a window thread may still end while the program exits.
std::set<uint64>& windowids()
{
    static auto* ids = new std::set<uint64>;
    return *ids;
}

}  // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32, uint32)
    : BLooper(title), top(BRect(0, 0, frame.Width(), frame.Height()), "top", B_FOLLOW_ALL_SIDES, 0),
      title(title ? title : ""), frame(frame), type(type)
{
    top.window = this;
    top.SetViewColor(216, 216, 216);
    AddHandler(&top);
    std::lock_guard<std::mutex> hold(windows_mutex);
    // The set is changed under the mutex because windows on other threads may add, erase or list
    // ids at the same moment.
    windowids().insert(Id());
}

BWindow::~BWindow()
{
    // The native window closes and the id leaves the set before any view is deleted, so from then
    // on neither CountWindows nor CloseAll lists this window.
    display::close(native);
    {
        std::lock_guard<std::mutex> hold(windows_mutex);
        windowids().erase(Id());
    }
    unregister();
    // Each pass removes the current last child of the top view and deletes it, until the top view
    // has no children left.
    while (top.CountChildren() > 0) {
        BView* view = top.ChildAt(top.CountChildren() - 1);
        top.RemoveChild(view);
        delete view;
    }
}

namespace {

std::vector<uint64> openwindows()
{
    std::lock_guard<std::mutex> hold(windows_mutex);
    // The copy is made under the lock so callers can walk it without holding the mutex. A window
    // may still close while they do.
    return std::vector<uint64>(windowids().begin(), windowids().end());
}

}  // namespace

int32 BApplication::CountWindows() const
{
    return int32(openwindows().size());
}

BWindow* BApplication::WindowAt(int32 index) const
{
    const std::vector<uint64> ids = openwindows();
    if (index < 0 || index >= int32(ids.size()))
        return nullptr;
    BWindow* found = nullptr;
    // found stays null unless withlooper calls the lambda with a looper that is a BWindow.
    withlooper(ids[size_t(index)],
               [&](BLooper* looper) { found = dynamic_cast<BWindow*>(looper); });
    return found;
}

int BWindow::CloseAll()
{
    const std::vector<uint64> ids = openwindows();
    int asked = 0;
    for (uint64 id : ids) {
        BMessage quit(B_QUIT_REQUESTED);
        // Only ids for which withlooper ran the lambda are counted. Each of those windows is
        // posted B_QUIT_REQUESTED.
        if (withlooper(id, [&](BLooper* window) { window->PostMessage(&quit); }))
            asked++;
    }
    return asked;
}

void BWindow::Show()
{
    // A second Show on a running window does nothing.
    if (running)
        return;
    running = true;
    // The first pulse comes one pulse rate after showing, which is 500000 unless SetPulseRate
    // changed it.
    nextpulse = system_time() + pulserate;
    // native stays negative when there is no display, and update then draws nothing.
    native = display::open(Id(), title.c_str(), frame, type == B_MODAL_WINDOW);
    dirty = true;
    PostMessage(B_EXPOSED);  // the first picture, once the thread runs
    BApplication* app = be_app;
    if (app != nullptr)
        app->WindowStarted();
    // From here the thread owns the window. When loop returns it deletes the window and then calls
    // WindowEnded, which balances the WindowStarted above.
    std::thread([this, app] {
        loop();
        delete this;
        if (app != nullptr)
            app->WindowEnded();
    }).detach();
}

void BWindow::Quit()
{
    // A window that was never shown has no thread to end, so it is deleted at once.
    if (!running) {
        delete this;
        return;
    }
    BLooper::Quit();
}

void BWindow::AddChild(BView* view)
{
    CheckThread("BWindow::AddChild");
    top.AddChild(view);
}

bool BWindow::RemoveChild(BView* view)
{
    CheckThread("BWindow::RemoveChild");
    return top.RemoveChild(view);
}

int32 BWindow::CountChildren() const
{
    CheckThread("BWindow::CountChildren");
    return top.CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
    CheckThread("BWindow::ChildAt");
    return top.ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
    CheckThread("BWindow::FindView");
    return top.FindView(name);
}

void BWindow::AskAttention(bool wanted)
{
    display::attention(native, wanted);
}

void BWindow::SetPulseRate(bigtime_t rate)
{
    pulserate = rate;
    nextpulse = system_time() + rate;
}

bigtime_t BWindow::timeuntiltick() const
{
    // A rate of zero or less turns pulsing off, and the looper waits with no timeout.
    if (pulserate <= 0)
        return B_INFINITE_TIMEOUT;
    // The result is clamped at zero, so a pulse that is already overdue fires at once.
    return std::max<bigtime_t>(0, nextpulse - system_time());
}

void BWindow::tick()
{
    // The next pulse is scheduled from now, not from the missed time, so a late tick does not
    // bring a burst of catch-up pulses.
    nextpulse = system_time() + pulserate;
    pulseviews(&top);
    update();
}

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Display input aimed at the window is handled by takeinput. Any other message, or one that
    // takeinput declines, goes to the usual dispatch.
    if (handler != this || !takeinput(message))
        BLooper::DispatchMessage(message, handler);
    // Only a window that is not quitting redraws after the message.
    if (!Quitting())
        update();
}

void BWindow::update()
{
    if (!dirty || native < 0)
        return;
    dirty = false;
    // Both edges count, so a frame 99 wide gives a picture 100 pixels wide. The minimum of 1 keeps
    // the image size valid.
    const int width = std::max(1, int(frame.Width()) + 1);
    const int height = std::max(1, int(frame.Height()) + 1);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // If cairo could not make the image, nothing reaches the display, and the dirty flag has
    // already been cleared.
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        compose(&top, picture, 0, 0, {0, 0, width, height});
        display::present(native, picture);
    }
    cairo_surface_destroy(picture);
}

// Each view fills its view colour and draws itself, clipped to its frame and its parent's,
// and then its children draw over it in the order they were added.
void BWindow::compose(BView* view, cairo_surface_t* picture, int x, int y, pixelbox visible)
{
    const BRect frame = view->Frame();
    const int width = int(std::floor(frame.Width())) + 1;
    const int height = int(std::floor(frame.Height())) + 1;
    const pixelbox area{x, y, x + width, y + height};
    const pixelbox shown = area.intersected(visible);
    // A view wholly outside its parent's visible box draws nothing, and neither do its children,
    // since they are clipped to what is shown here.
    if (shown.empty())
        return;
    canvas drawing(picture, x, y, shown);
    drawing.fillrect(view->Bounds(), view->ViewColor());
    // The canvas lives only for this call, so the view's pointer to it is cleared before the
    // canvas goes out of scope.
    view->drawing = &drawing;
    view->Draw(view->Bounds());
    view->drawing = nullptr;
    drawing.flush();
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
        // Child frames are in the parent's coordinates and are rounded to whole pixels. For
        // example, a child at left 10.4 inside a view placed at x 20 is drawn from x 30.
        compose(child, picture, x + int(std::round(child->Frame().left)),
                y + int(std::round(child->Frame().top)), shown);
    }
}

void BWindow::pulseviews(BView* view)
{
    // The flag is checked for each view on its own, and every descendant is visited whatever its
    // parent's flag.
    if (view->Flags() & B_PULSE_NEEDED)
        view->Pulse();
    for (int32 i = 0; i < view->CountChildren(); i++)
        pulseviews(view->ChildAt(i));
}
