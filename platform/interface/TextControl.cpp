#include "TextControl.h"

#include "interface/InterfaceDefs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float border = 1;  // the frame drawn around the field
// The field's text starts this far in from its left edge.
constexpr float fieldinset = 3;

// The field of a text control: one line across its bounds, scrolled sideways to keep the
// caret in sight, which a click places; Enter invokes the control instead of typing, and the
// mouse wheel does nothing.
class controlfield : public BTextView {
public:
    controlfield(BRect frame, BTextControl* control)
        : BTextView(frame, "_input_", BRect(0, 0, frame.Width(), frame.Height()),
                    B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE),
          control(control)
    {
        SetViewColor(255, 255, 255);
    }

    // The line centred in height, with the caret while the field has the focus.
    void Draw(BRect) override
    {
        font_height metrics;
        TextFont().GetHeight(&metrics);
        const textlayout layout(Text(), TextFont());
        const float shift = shifted(layout);
        const float baseline =
            std::floor((Bounds().Height() + 1 + metrics.ascent - metrics.descent) / 2);
        SetFont(&TextFont());
        SetHighColor(textcolor);
        SetLowColor(ViewColor());
        drawtext(layout, 0, BPoint(fieldinset - shift, baseline));
        if (IsFocus() && editable) {
            const float x = std::round(fieldinset - shift + layout.caretx(caret));
            FillRect(BRect(x, baseline - metrics.ascent, x, baseline + metrics.descent));
        }
    }

    // The caret goes to the cluster boundary nearest the click.
    void MouseDown(BPoint where) override
    {
        if (!editable)
            return;
        MakeFocus(true);
        const textlayout layout(Text(), TextFont());
        caret = std::min(std::size_t(TextLength()),
                         layout.offsetat(where.x - fieldinset + shifted(layout)));
        Invalidate();
    }

    void KeyDown(const char* bytes, int32 numBytes) override
    {
        if (numBytes > 0 && bytes[0] == B_ENTER)
            control->Invoke();
        else
            BTextView::KeyDown(bytes, numBytes);
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what != B_MOUSE_WHEEL_CHANGED)
            BTextView::MessageReceived(message);
    }

private:
    // How far the laid out line is shifted left to keep the caret in sight.
    float shifted(const textlayout& layout) const
    {
        const float room = std::max(1.0f, Bounds().Width() - 2 * fieldinset);
        return std::max(0.0f, layout.caretx(caret) - room);
    }

    BTextControl* control;
};

}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), field(new controlfield(BRect(0, 0, 0, 0), this)),
      label(label != nullptr ? label : ""), message(message)
{
    field->SetText(text);
    placefield();
    AddChild(field);
}

void BTextControl::SetDivider(float position)
{
    divider = position;
    placefield();
    Invalidate();
}

void BTextControl::placefield()
{
    const BRect bounds = Bounds();
    const float left = std::max(0.0f, std::round(divider)) + border;
    field->MoveTo(left, border);
    field->ResizeTo(std::max(0.0f, bounds.right - border - left),
                    std::max(0.0f, bounds.bottom - 2 * border));
}

void BTextControl::Draw(BRect)
{
    font_height metrics;
    BFont font;
    GetFont(&font);
    font.GetHeight(&metrics);
    const BRect bounds = Bounds();
    SetHighColor(0, 0, 0);
    SetLowColor(ViewColor());
    DrawString(label.c_str(),
               BPoint(3, std::floor((bounds.Height() + 1 + metrics.ascent - metrics.descent) / 2)));
    // A dark frame around the field.
    SetHighColor(51, 51, 85);
    FillRect(BRect(std::round(divider), 0, bounds.right, bounds.bottom));
}

void BTextControl::MouseDown(BPoint)
{
    field->MakeFocus(true);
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
