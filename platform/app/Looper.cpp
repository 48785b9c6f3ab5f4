/*
 * Runs a message loop on one thread and keeps a process-wide registry that maps ids to loopers.
 * Any thread can reach a looper by its id while it holds the registry lock. PostMessage copies a
 * message into the queue under the looper's mutex and wakes loop(), which handles messages one at
 * a time and calls tick() whenever timeuntiltick() comes due. Quit() only sets a flag, which the
 * loop checks when it wakes. A message is dropped if its target handler has left the looper.
 */
#include "Looper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::mutex registry_mutex;
std::map<uint64, BLooper*>& registry()
{
    // Built on first use, so the map exists before any static looper's constructor registers into
    // it.
    static std::map<uint64, BLooper*> loopers;
    return loopers;
}
uint64 next_id = 1;

}  // namespace

namespace looperregistry {

// The pointer that find returns stays valid only while this lock is held, because unregister
// erases the entry under the same lock.
std::unique_lock<std::mutex> lock()
{
    return std::unique_lock<std::mutex>(registry_mutex);
}

BLooper* find(uint64 id)
{
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace looperregistry

BLooper::BLooper(const char* name) : BHandler(name)
{
    auto hold = looperregistry::lock();
    // Ids start at 1 and are never reused, so 0 names no looper and find(0) returns null.
    id = next_id++;
    registry()[id] = this;
    BHandler::looper = this;
}

BLooper::~BLooper()
{
    // Erasing an id that is already gone does nothing, so an earlier call to unregister from a
    // derived destructor is harmless.
    unregister();
}

void BLooper::unregister()
{
    auto hold = looperregistry::lock();
    registry().erase(id);
}

status_t BLooper::PostMessage(uint32 command)
{
    BMessage message(command);
    return PostMessage(&message);
}

status_t BLooper::PostMessage(const BMessage* message, BHandler* handler)
{
    if (message == nullptr)
        return B_BAD_VALUE;
    {
        std::lock_guard<std::mutex> hold(mutex);
        // The message is copied, so the caller may pass a temporary, as PostMessage(uint32) does.
        // A null handler means the looper itself.
        queue.push_back({std::make_unique<BMessage>(*message), handler});
    }
    wake.notify_one();
    return B_OK;
}

void BLooper::AddHandler(BHandler* handler)
{
    std::lock_guard<std::mutex> hold(mutex);
    // Adding a handler twice still leaves one entry.
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
    handler->looper = this;
}

bool BLooper::RemoveHandler(BHandler* handler)
{
    std::lock_guard<std::mutex> hold(mutex);
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end())
        return false;
    handlers.erase(it);
    handler->looper = nullptr;
    return true;
}

bool BLooper::hashandler(const BHandler* handler)
{
    std::lock_guard<std::mutex> hold(mutex);
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

bool BLooper::QuitRequested()
{
    return true;
}

void BLooper::Quit()
{
    std::lock_guard<std::mutex> hold(mutex);
    // Set under the mutex so that the wait's predicate in loop() sees it; the loop returns at its
    // next wake, leaving queued messages unhandled.
    quitting = true;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested())
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

void BLooper::wrongthread(const char* call) const
{
    std::fprintf(stderr, "%s called off the thread of looper \"%s\"\n", call, Name());
    std::abort();
}

void BLooper::loop()
{
    // The ended guard clears the recorded thread on every way out of the loop.
    thread = std::this_thread::get_id();
    struct ended {
        BLooper* looper;
        ~ended() { looper->thread = std::thread::id(); }
    } clear{this};
    for (;;) {
        if (timeuntiltick() <= 0)
            tick();
        envelope next;
        {
            std::unique_lock<std::mutex> hold(mutex);
            auto ready = [this] { return quitting || !queue.empty(); };
            bigtime_t wait = timeuntiltick();
            // An infinite timeout waits for messages only; a wait of zero or less skips waiting
            // and goes straight to the next tick.
            if (wait == B_INFINITE_TIMEOUT)
                wake.wait(hold, ready);
            else if (wait > 0)
                wake.wait_for(hold, std::chrono::microseconds(wait), ready);
            if (quitting)
                return;
            // The wait ended with no message, so it timed out and the next pass runs tick().
            if (queue.empty())
                continue;  // time for a tick
            next = std::move(queue.front());
            queue.pop_front();
        }
        BHandler* target = next.target ? next.target : this;
        // A handler that left this looper since the message was posted no longer gets it.
        if (target != this && !hashandler(target))
            continue;
        DispatchMessage(next.message.get(), target);
    }
}
