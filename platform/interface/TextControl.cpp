#include "TextControl.h"

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags),
      field(new BTextView(Bounds(), "_input_", Bounds(), B_FOLLOW_ALL_SIDES, B_WILL_DRAW)),
      label(label != nullptr ? label : ""),
      message(message)
{
    field->SetText(text);
    AddChild(field);
}

status_t BTextControl::SetTarget(const BHandler* handler, const BLooper* looper)
{
    status_t result = B_OK;
    target = BMessenger(handler, looper, &result);
    return result;
}

status_t BTextControl::Invoke()
{
    if (message == nullptr)
        return B_BAD_VALUE;
    return target.SendMessage(message.get());
}
