/*
 * Builds messengers that address a looper by its registry id, not by pointer, so every send looks
 * the looper up again and fails with B_BAD_PORT_ID once it is gone.
 */
#include "Messenger.h"

BMessenger::BMessenger(const BHandler* target, const BLooper* looper, status_t* result)
{
    if (target != nullptr && looper == nullptr)
        looper = target->Looper();
    if (looper != nullptr) {
        looperid = looper->Id();
        // A target that is its own looper leaves handler null, which PostMessage takes as the
        // looper itself.
        if (target != looper)
            handler = const_cast<BHandler*>(target);
    }
    if (result != nullptr)
        *result = looperid != 0 ? B_OK : B_BAD_VALUE;
}

bool BMessenger::IsValid() const
{
    return looperid != 0 && withlooper(looperid, [](BLooper*) {});
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
    BMessage message(command);
    return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(const BMessage* message, BHandler*, bigtime_t) const
{
    if (message == nullptr)
        return B_BAD_VALUE;
    status_t status = B_BAD_PORT_ID;
    // The registry lock stays held while PostMessage runs, so the looper cannot be destroyed
    // partway through; status keeps B_BAD_PORT_ID when the id is not found.
    withlooper(looperid, [&](BLooper* looper) { status = looper->PostMessage(message, handler); });
    return status;
}
