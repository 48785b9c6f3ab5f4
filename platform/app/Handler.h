#pragma once
// Something that messages can be addressed to. A handler belongs to at most one looper,
// which calls MessageReceived() on its own thread.

#include "app/Message.h"

#include <atomic>
#include <string>

class BLooper;

class BHandler {
public:
    explicit BHandler(const char* name = nullptr);
    virtual ~BHandler();
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const { return looper.load(); }
    const char* Name() const { return name.c_str(); }

private:
    friend class BLooper;
    std::atomic<BLooper*> looper{nullptr};
    std::string name;
};
