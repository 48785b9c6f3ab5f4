// What a window does with the input that the display sends it.

#include "interface/Window.h"

#include "app/Application.h"
#include "interface/InterfaceDefs.h"

#include <cmath>
#include <cstring>

namespace {

// The deepest view under the point, which is in view's own coordinates; later children lie
// over earlier ones.
BView* viewat(BView* view, BPoint* where)
{
    // Children are walked from last to first, so the most recently added one, which compose draws
    // on top, wins the hit.
    for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
        BView* child = view->ChildAt(i);
        if (child->Frame().Contains(*where)) {
            where->x -= std::round(child->Frame().left);
            where->y -= std::round(child->Frame().top);
            // The point is moved into the child's coordinates with the same rounding compose uses
            // to place the child. For example, (25, 12) over a child at left 10.4 and top 5
            // becomes (15, 7).
            return viewat(child, where);
        }
    }
    // No child contains the point, so this view is the deepest one under it.
    return view;
}

}  // namespace

bool BWindow::takeinput(BMessage* message)
{
    // Returns false only for messages that are not display input, which DispatchMessage then hands
    // to the usual handlers.
    switch (message->what) {
    case B_MOUSE_DOWN:
        mousedown(message);
        return true;
    case B_MOUSE_UP:
    case B_MOUSE_MOVED:
        // Mouse up and mouse moves only record the position and the buttons. No view hook runs for
        // them.
        trackmouse(message);
        return true;
    case B_KEY_DOWN:
        keydown(message);
        return true;
    case B_PASTE:
        // A paste goes to the focus view. Without a focus view it is dropped, but it still counts
        // as handled.
        if (focus != nullptr)
            focus->MessageReceived(message);
        return true;
    case B_MOUSE_WHEEL_CHANGED:
        wheel(message);
        return true;
    case B_WINDOW_RESIZED: {
        float width = 0;
        float height = 0;
        // A resize message missing either size is ignored.
        if (message->FindFloat("width", &width) == B_OK &&
            message->FindFloat("height", &height) == B_OK)
            resized(width, height);
        return true;
    }
    case B_WINDOW_MOVED: {
        float x = 0;
        float y = 0;
        if (message->FindFloat("x", &x) == B_OK && message->FindFloat("y", &y) == B_OK)
            frame.OffsetTo(x, y);
        return true;
    }
    case B_EXPOSED:
        // This only marks the picture. The update that DispatchMessage calls after this message
        // then draws it.
        dirty = true;
        return true;
    default:
        return false;
    }
}

void BWindow::trackmouse(BMessage* message)
{
    float x = 0;
    float y = 0;
    int32 held = 0;
    // Fields that are missing leave zeros, so the mouse is taken to be at (0, 0) with no buttons
    // held.
    message->FindFloat("x", &x);
    message->FindFloat("y", &y);
    message->FindInt32("buttons", &held);
    mouse = BPoint(x, y);
    buttons = uint32(held);
}

void BWindow::mousedown(BMessage* message)
{
    trackmouse(message);
    BPoint where = mouse;
    BView* target = viewat(&top, &where);
    // A click that lands on the top view itself reaches no hook.
    if (target != &top)
        target->MouseDown(where);
}

// The wheel turns for the view under the mouse, whichever has the keyboard.
void BWindow::wheel(BMessage* message)
{
    float x = 0;
    float y = 0;
    // A wheel message without a position uses the last known mouse position.
    if (message->FindFloat("x", &x) == B_OK && message->FindFloat("y", &y) == B_OK)
        mouse = BPoint(x, y);
    BPoint where = mouse;
    BView* target = viewat(&top, &where);
    if (target != &top)
        target->MessageReceived(message);
}

void BWindow::keydown(BMessage* message)
{
    const char* bytes = nullptr;
    int32 key = 0;
    int32 modifiers = 0;
    // A key message without text does nothing.
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || *bytes == 0)
        return;
    message->FindInt32("key", &key);
    message->FindInt32("modifiers", &modifiers);
    // The window takes F1 and Control+Q itself, before the focus view can see them.
    if (bytes[0] == B_FUNCTION_KEY && key == B_F1_KEY) {
        if (be_app != nullptr)
            be_app->ShowAbout();
    } else if ((modifiers & B_CONTROL_KEY) && std::strcmp(bytes, "q") == 0) {
        PostMessage(B_QUIT_REQUESTED);
    } else if (focus != nullptr) {
        focus->KeyDown(bytes, int32(std::strlen(bytes)));
    }
}

void BWindow::resized(float width, float height)
{
    const float dx = width - frame.Width();
    const float dy = height - frame.Height();
    // An unchanged size returns early, so no redraw follows.
    if (dx == 0 && dy == 0)
        return;
    // The origin stays where it was, and only the right and bottom edges move.
    frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    top.ResizeTo(width, height);  // and the views that follow it
    dirty = true;
}
