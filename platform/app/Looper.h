#pragma once
// A looper owns a message queue and hands each message, in the order posted, to its target
// handler. BApplication runs its loop on the thread that calls Run(); BWindow on a thread
// of its own.

#include "app/Handler.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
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

    // The thread that runs the loop; none before it starts and after it ends.
    std::thread::id Thread() const { return thread.load(); }
    // What belongs to the loop (a window's views, their drawing) is touched only on its
    // thread while the loop runs; before, one thread builds the looper and fills it, and
    // after, the thread that ends it takes it apart.
    // Builds made with RUK_CHECK_THREADS report a call from any other thread and abort, so
    // that a test fails where a user would meet a rare race.
    static constexpr bool CheckingThreads() { return checkthreads; }
    void CheckThread(const char* call) const
    {
        if constexpr (checkthreads) {
            const std::thread::id runner = thread.load(std::memory_order_relaxed);
            if (runner != std::thread::id() && runner != std::this_thread::get_id())
                wrongthread(call);
        }
    }

protected:
    virtual void DispatchMessage(BMessage* message, BHandler* handler);

    // Runs the message loop on the calling thread until Quit().
    void loop();
    bool Quitting() const { return quitting; }

    // Called by the loop when it waits: how long it may sleep before tick() is due.
    virtual bigtime_t timeuntiltick() const { return B_INFINITE_TIMEOUT; }
    virtual void tick() {}

    // Takes the looper out of the registry: messengers stop finding it.
    void unregister();

private:
    struct envelope {
        std::unique_ptr<BMessage> message;
        BHandler* target;
    };

    bool hashandler(const BHandler* handler);

#ifdef RUK_CHECK_THREADS
    static constexpr bool checkthreads = true;
#else
    static constexpr bool checkthreads = false;
#endif
    [[noreturn]] void wrongthread(const char* call) const;

    uint64 id;
    std::atomic<std::thread::id> thread{};
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<envelope> queue;
    std::vector<BHandler*> handlers;
    bool quitting = false;
};

// Every live looper by id, so that messengers never reach one that is gone.
namespace looperregistry {
std::unique_lock<std::mutex> lock();
BLooper* find(uint64 id);  // only while the lock is held
}  // namespace looperregistry

// Finds a live looper by id and runs the function with it while it cannot go away.
// Returns false when no looper has that id any more.
template <typename F>
bool withlooper(uint64 id, F&& function)
{
    auto hold = looperregistry::lock();
    BLooper* looper = looperregistry::find(id);
    if (looper == nullptr)
        return false;
    function(looper);
    return true;
}
