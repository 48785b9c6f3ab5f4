#pragma once
// A labelled one-line text field. Enter in the field invokes the control: a copy of its
// message goes to its target. The field is a text view of its own, so its limits are set
// through TextView(). It takes the keyboard only after a click into it.

#include "app/Messenger.h"
#include "interface/TextView.h"

#include <memory>
#include <string>

class BTextControl : public BView {
public:
    // The control owns the message.
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
                 BMessage* message, uint32 resizingMode, uint32 flags);

    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;

    const char* Text() const { return field->Text(); }
    void SetText(const char* text) { field->SetText(text); }
    const char* Label() const { return label.c_str(); }
    BTextView* TextView() const { return field; }

    // Where the field begins, measured from the control's left edge.
    void SetDivider(float position);
    float Divider() const { return divider; }

    BMessage* Message() const { return message.get(); }
    // Aims the message at the handler (in its current looper, unless one is given).
    status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
    // Sends a copy of the message to the target, as Enter in the field does.
    status_t Invoke();

private:
    void placefield();

    BTextView* field;  // a child of the control, deleted with it
    std::string label;
    float divider = 0;
    std::unique_ptr<BMessage> message;
    BMessenger target;
};
