#pragma once
// An address for messages: a handler inside a looper, or a looper itself. A messenger
// stays safe to use after its target is gone; sending then fails with B_BAD_PORT_ID.

#include "app/Looper.h"

class BMessenger {
public:
    BMessenger() = default;
    // Aims at the handler in its current looper (or in the looper given).
    explicit BMessenger(const BHandler* handler, const BLooper* looper = nullptr,
                        status_t* result = nullptr);

    bool IsValid() const;

    status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
    // Queues a copy of the message; nothing waits for it to be handled, and no reply
    // is ever sent, so replyTo and timeout only keep the familiar signature.
    status_t SendMessage(const BMessage* message, BHandler* replyTo = nullptr,
                         bigtime_t timeout = B_INFINITE_TIMEOUT) const;

private:
    uint64 looperid = 0;
    BHandler* handler = nullptr;  // null: the looper itself
};
