#include "Application.h"

#include "app/Messenger.h"
#include "interface/Window.h"
#include "kernel/quitsignals.h"

#include <csignal>
#include <pthread.h>
#include <thread>

BApplication* be_app = nullptr;

namespace {

std::atomic<uint64> application_id{0};

// SIGINT and SIGTERM close the windows as their close boxes would, so that Ctrl+C ends a
// program in order. The signals are blocked in every thread and taken by one waiting thread,
// which may then post messages (nothing of that is safe inside a signal handler).
void takequitsignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const sigset_t set = quitsignals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
        std::thread([set] {
            for (;;) {
                int signal = 0;
                if (sigwait(&set, &signal) != 0)
                    continue;
                if (BWindow::CloseAll() == 0) {
                    BMessage quit(B_QUIT_REQUESTED);
                    withlooper(application_id, [&](BLooper* app) { app->PostMessage(&quit); });
                }
            }
        }).detach();
    });
}

}  // namespace

BApplication::BApplication(const char* signature) : BLooper("application"), signature(signature)
{
    be_app = this;
    application_id = Id();
    takequitsignals();
}

BApplication::~BApplication()
{
    unregister();
    std::unique_lock<std::mutex> hold(windowsmutex);
    windowsgone.wait(hold, [this] { return windows == 0; });
    if (be_app == this)
        be_app = nullptr;
}

void BApplication::Run()
{
    loop();
}

void BApplication::Quit()
{
    BLooper::Quit();
}

void BApplication::AboutRequested() {}

void BApplication::ShowAbout()
{
    if (aboutshown.exchange(true))
        return;
    // Counted as a window, so that the application outlives the box.
    WindowStarted();
    std::thread([this] {
        AboutRequested();
        aboutshown = false;
        WindowEnded();
    }).detach();
}

bool BApplication::QuitRequested()
{
    BWindow::CloseAll();
    return true;
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_ABOUT_REQUESTED && handler == this) {
        AboutRequested();
        return;
    }
    BLooper::DispatchMessage(message, handler);
}

void BApplication::WindowStarted()
{
    std::lock_guard<std::mutex> hold(windowsmutex);
    windows++;
}

void BApplication::WindowEnded()
{
    // Notified under the lock: once the destructor sees the count at zero, this thread
    // touches the application no more.
    std::lock_guard<std::mutex> hold(windowsmutex);
    windows--;
    windowsgone.notify_all();
}
