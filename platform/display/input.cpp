// What the display thread makes of SDL's input: messages for the window's looper.

#include "screen.h"

#include "interface/InterfaceDefs.h"

namespace display {

namespace {

// Translates SDL's button mask bit by bit; other SDL buttons are dropped.
uint32 buttons(Uint32 sdlstate)
{
    uint32 held = 0;
    if (sdlstate & SDL_BUTTON_LMASK)
        held |= B_PRIMARY_MOUSE_BUTTON;
    if (sdlstate & SDL_BUTTON_RMASK)
        held |= B_SECONDARY_MOUSE_BUTTON;
    if (sdlstate & SDL_BUTTON_MMASK)
        held |= B_TERTIARY_MOUSE_BUTTON;
    return held;
}

// Every mouse message carries x and y as floats, along with the held buttons.
BMessage mouse(uint32 what, int x, int y, uint32 held)
{
    BMessage message(what);
    message.AddFloat("x", float(x));
    message.AddFloat("y", float(y));
    message.AddInt32("buttons", int32(held));
    return message;
}

}  // namespace

void screen::keydown(const SDL_KeyboardEvent& key)
{
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    // Ctrl+V becomes B_PASTE with the clipboard text, or an empty string when SDL has none; no
    // key-down follows for it.
    if (control && key.keysym.sym == SDLK_v) {
        BMessage paste(B_PASTE);
        char* text = SDL_GetClipboardText();
        paste.AddString("text", text != nullptr ? text : "");
        SDL_free(text);
        post(key.windowID, paste);
        return;
    }
    std::string bytes;
    int32 code = 0;
    switch (key.keysym.sym) {
    case SDLK_F1:
        bytes = B_FUNCTION_KEY;
        // Only F1 sends a key code; the other keys here send 0 along with their byte string.
        code = B_F1_KEY;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        bytes = B_ENTER;
        break;
    case SDLK_BACKSPACE:
        bytes = B_BACKSPACE;
        break;
    case SDLK_DELETE:
        bytes = B_DELETE;
        break;
    case SDLK_LEFT:
        bytes = B_LEFT_ARROW;
        break;
    case SDLK_RIGHT:
        bytes = B_RIGHT_ARROW;
        break;
    case SDLK_UP:
        bytes = B_UP_ARROW;
        break;
    case SDLK_DOWN:
        bytes = B_DOWN_ARROW;
        break;
    case SDLK_TAB:
        bytes = B_TAB;
        break;
    case SDLK_HOME:
        bytes = B_HOME;
        break;
    case SDLK_END:
        bytes = B_END;
        break;
    case SDLK_PAGEUP:
        bytes = B_PAGE_UP;
        break;
    case SDLK_PAGEDOWN:
        bytes = B_PAGE_DOWN;
        break;
    case SDLK_ESCAPE:
        bytes = B_ESCAPE;
        break;
    default:
        // Characters arrive as text input; only shortcuts with Control come from here.
        if (!control || key.keysym.sym < SDLK_a || key.keysym.sym > SDLK_z)
            return;
        // SDL's letter key codes are the lowercase ASCII letters, so Control+C sends "c".
        bytes = char(key.keysym.sym);
    }
    BMessage message(B_KEY_DOWN);
    message.AddString("bytes", bytes.c_str());
    message.AddInt32("key", code);
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Shift is reported too, so Control+Shift+Z sends "z" with both B_CONTROL_KEY and B_SHIFT_KEY
    // set.
    message.AddInt32("modifiers", (control ? B_CONTROL_KEY : 0) | (shift ? B_SHIFT_KEY : 0));
    post(key.windowID, message);
}

void screen::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // A click into a window gives it the keyboard, also where no window manager does.
        SDL_Window* clicked = SDL_GetWindowFromID(event.button.windowID);
        if (clicked != nullptr)
            givekeyboard(clicked);
        // Read from the current state: at a press it already includes the pressed button, and at a
        // release it no longer has the released one.
        BMessage message = mouse(B_MOUSE_DOWN, event.button.x, event.button.y,
                                 buttons(SDL_GetMouseState(nullptr, nullptr)));
        // SDL's click count, which is 2 for a double click.
        message.AddInt32("clicks", event.button.clicks);
        post(event.button.windowID, message);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        BMessage message = mouse(B_MOUSE_UP, event.button.x, event.button.y,
                                 buttons(SDL_GetMouseState(nullptr, nullptr)));
        post(event.button.windowID, message);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (nativewindow* window = find(event.motion.windowID)) {
            // Remembered for the release sent when the window loses focus.
            window->x = event.motion.x;
            window->y = event.motion.y;
        }
        BMessage message =
            mouse(B_MOUSE_MOVED, event.motion.x, event.motion.y, buttons(event.motion.state));
        post(event.motion.windowID, message);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // SDL counts a turn away from the user as up; the views count steps down.
        const float flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        BMessage message(B_MOUSE_WHEEL_CHANGED);
        // A plain wheel turned once away from the user gives preciseY 1, so delta_y becomes -1;
        // preciseX passes through with only the flip applied.
        message.AddFloat("be:wheel_delta_x", flipped * event.wheel.preciseX);
        message.AddFloat("be:wheel_delta_y", -flipped * event.wheel.preciseY);
        message.AddFloat("x", float(event.wheel.mouseX));
        message.AddFloat("y", float(event.wheel.mouseY));
        post(event.wheel.windowID, message);
        break;
    }
    case SDL_KEYDOWN:
        keydown(event.key);
        break;
    case SDL_TEXTINPUT: {
        // With Control held, the key-down has already sent the shortcut, so its text would
        // otherwise be typed as well.
        if (SDL_GetModState() & KMOD_CTRL)
            break;
        BMessage message(B_KEY_DOWN);
        message.AddString("bytes", event.text.text);
        message.AddInt32("key", 0);
        message.AddInt32("modifiers", 0);
        post(event.text.windowID, message);
        break;
    }
    case SDL_WINDOWEVENT: {
        const uint32 id = event.window.windowID;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            BMessage message(B_WINDOW_RESIZED);
            // Sent in BRect terms: a window 100 pixels wide gives a width of 99.
            message.AddFloat("width", float(event.window.data1 - 1));
            message.AddFloat("height", float(event.window.data2 - 1));
            post(id, message);
            break;
        }
        case SDL_WINDOWEVENT_MOVED: {
            BMessage message(B_WINDOW_MOVED);
            // The window's new position, passed on as SDL reports it.
            message.AddFloat("x", float(event.window.data1));
            message.AddFloat("y", float(event.window.data2));
            post(id, message);
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            if (nativewindow* window = find(id)) {
                show(*window);
                // A modal box takes the keyboard, also where no window manager gives it.
                if (window->takesfocus) {
                    // Cleared first, so only the first exposure hands over the keyboard.
                    window->takesfocus = false;
                    givekeyboard(window->sdl);
                }
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The window now has the keyboard, so its wish for attention ends, as attention()
            // promises.
            if (nativewindow* window = find(id))
                flash(*window, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released while another window had the pointer is released here too.
            if (nativewindow* window = find(id)) {
                // Buttons are 0, at the last position seen in this window.
                BMessage message = mouse(B_MOUSE_UP, window->x, window->y, 0);
                post(id, message);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE: {
            // Only asks the looper; the native window stays until a close() is ordered.
            BMessage message(B_QUIT_REQUESTED);
            post(id, message);
            break;
        }
        }
        break;
    }
    case SDL_DISPLAYEVENT:
        readscreens();
        break;
    default:
        break;
    }
}

}  // namespace display
