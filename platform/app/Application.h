#pragma once
// The application object. Its message loop runs on the thread that calls Run(); what is
// posted to it before then waits in its queue and is handled in order once it runs.

#include "app/Looper.h"

#include <atomic>
#include <string>

class BWindow;

class BApplication : public BLooper {
public:
    explicit BApplication(const char* signature);
    ~BApplication() override;

    // Handles messages until the application quits.
    virtual void Run();
    void Quit() override;

    virtual void AboutRequested();
    // Runs AboutRequested() on a thread of its own, so that the box comes up at once even
    // while the program's work still runs on the main thread; one box at a time.
    void ShowAbout();
    // By default, asks every window to close and agrees to quit.
    bool QuitRequested() override;

    const char* Signature() const { return signature.c_str(); }

    // The windows open now, oldest first (in interface/Window.cpp). A window may close at
    // any time: reach it through messages (a BMessenger, or a handler added to it).
    int32 CountWindows() const;
    BWindow* WindowAt(int32 index) const;

    // Windows tell the application when their threads start and end, so that the
    // application outlives them.
    void WindowStarted();
    void WindowEnded();

protected:
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    std::string signature;
    std::mutex windowsmutex;
    std::condition_variable windowsgone;
    int windows = 0;
    std::atomic<bool> aboutshown{false};
};

extern BApplication* be_app;
