#include "Window.h"

#include "app/Application.h"
#include "app/Messenger.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

namespace {

std::mutex windows_mutex;
// Never destroyed: a window thread may still end while the program exits.
std::set<uint64>& window_ids()
{
    static auto* ids = new std::set<uint64>;
    return *ids;
}

}  // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32, uint32)
    : BLooper(title),
      top(BRect(0, 0, frame.Width(), frame.Height()), "top", B_FOLLOW_ALL_SIDES, 0),
      title(title ? title : ""),
      frame(frame),
      type(type)
{
    top.window = this;
    AddHandler(&top);
    std::lock_guard<std::mutex> hold(windows_mutex);
    window_ids().insert(Id());
}

BWindow::~BWindow()
{
    {
        std::lock_guard<std::mutex> hold(windows_mutex);
        window_ids().erase(Id());
    }
    Unregister();
    while (top.CountChildren() > 0) {
        BView* view = top.ChildAt(top.CountChildren() - 1);
        top.RemoveChild(view);
        delete view;
    }
}

int BWindow::CloseAll()
{
    std::vector<uint64> ids;
    {
        std::lock_guard<std::mutex> hold(windows_mutex);
        ids.assign(window_ids().begin(), window_ids().end());
    }
    int asked = 0;
    for (uint64 id : ids) {
        BMessage quit(B_QUIT_REQUESTED);
        if (with_looper(id, [&](BLooper* window) { window->PostMessage(&quit); }))
            asked++;
    }
    return asked;
}

void BWindow::Show()
{
    if (running)
        return;
    running = true;
    nextpulse = system_time() + pulserate;
    BApplication* app = be_app;
    if (app != nullptr)
        app->WindowStarted();
    std::thread([this, app] {
        Loop();
        delete this;
        if (app != nullptr)
            app->WindowEnded();
    }).detach();
}

void BWindow::Quit()
{
    if (!running) {
        delete this;
        return;
    }
    BLooper::Quit();
}

void BWindow::AddChild(BView* view)
{
    top.AddChild(view);
}

bool BWindow::RemoveChild(BView* view)
{
    return top.RemoveChild(view);
}

void BWindow::SetPulseRate(bigtime_t rate)
{
    pulserate = rate;
    nextpulse = system_time() + rate;
}

bigtime_t BWindow::TimeUntilTick() const
{
    if (pulserate <= 0)
        return B_INFINITE_TIMEOUT;
    return std::max<bigtime_t>(0, nextpulse - system_time());
}

void BWindow::Tick()
{
    nextpulse = system_time() + pulserate;
    PulseViews(&top);
}

void BWindow::PulseViews(BView* view)
{
    if (view->Flags() & B_PULSE_NEEDED)
        view->Pulse();
    for (int32 i = 0; i < view->CountChildren(); i++)
        PulseViews(view->ChildAt(i));
}
