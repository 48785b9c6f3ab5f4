#pragma once
// A looper owns a message queue and hands each message, in the order posted, to its target
// handler. BApplication runs its loop on the thread that calls Run(); BWindow on a thread
// of its own.

#include "app/Handler.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = nullptr);
    ~BLooper() override;

    // Queues a copy of the message for the handler (the looper itself when null).
    status_t PostMessage(uint32 command);
    status_t PostMessage(const BMessage* message, BHandler* handler = nullptr);

    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);

    // Called on the looper's thread for B_QUIT_REQUESTED; true lets the looper quit.
    virtual bool QuitRequested();
    // Ends the message loop; call it on the looper's own thread.
    virtual void Quit();

    // The id under which messengers find this looper while it lives.
    uint64 Id() const { return id; }

protected:
    virtual void DispatchMessage(BMessage* message, BHandler* handler);

    // Runs the message loop on the calling thread until Quit().
    void Loop();
    bool Quitting() const { return quitting; }

    // Called by the loop when it waits: how long it may sleep before Tick() is due.
    virtual bigtime_t TimeUntilTick() const { return B_INFINITE_TIMEOUT; }
    virtual void Tick() {}

    // Takes the looper out of the registry: messengers stop finding it.
    void Unregister();

private:
    struct Envelope {
        std::unique_ptr<BMessage> message;
        BHandler* target;
    };

    bool HasHandler(const BHandler* handler);

    uint64 id;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Envelope> queue;
    std::vector<BHandler*> handlers;
    bool quitting = false;
};

// Every live looper by id, so that messengers never reach one that is gone.
namespace looper_registry {
std::unique_lock<std::mutex> lock();
BLooper* find(uint64 id);  // only while the lock is held
}

// Finds a live looper by id and runs the function with it while it cannot go away.
// Returns false when no looper has that id any more.
template <typename F>
bool with_looper(uint64 id, F&& function)
{
    auto hold = looper_registry::lock();
    BLooper* looper = looper_registry::find(id);
    if (looper == nullptr)
        return false;
    function(looper);
    return true;
}
