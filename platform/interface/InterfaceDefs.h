#pragma once
// The messages with which the display reaches a window, and the codes inside them.

#include "app/Message.h"

enum : uint32 {
    B_MOUSE_DOWN = fourcc("_MDN"),   // "x", "y" in window coordinates, "buttons", "clicks"
    B_MOUSE_UP = fourcc("_MUP"),     // "x", "y", "buttons" still held
    B_MOUSE_MOVED = fourcc("_MMV"),  // "x", "y", "buttons"
    // "be:wheel_delta_y": steps, down (toward the user) above zero; "x", "y" where the
    // mouse is. For the view under the mouse.
    B_MOUSE_WHEEL_CHANGED = fourcc("_MWC"),
    B_KEY_DOWN = fourcc("_KYD"),        // "bytes" (UTF-8), "key", "modifiers"
    B_PASTE = fourcc("PSTE"),           // "text" from the clipboard, for the focus view
    B_WINDOW_RESIZED = fourcc("_WRS"),  // "width", "height": the new bounds' right and bottom
    B_WINDOW_MOVED = fourcc("_WMV"),    // "x", "y": the new left top corner on the screen
    B_EXPOSED = fourcc("_EXP"),         // the window's picture is to be drawn again
};

// Mouse buttons.
enum : uint32 {
    B_PRIMARY_MOUSE_BUTTON = 0x1,
    B_SECONDARY_MOUSE_BUTTON = 0x2,
    B_TERTIARY_MOUSE_BUTTON = 0x4,
};

// The first byte of a key that types no character.
enum : char {
    B_HOME = 0x01,
    B_END = 0x04,
    B_BACKSPACE = 0x08,
    B_TAB = 0x09,
    B_ENTER = 0x0a,
    B_PAGE_UP = 0x0b,
    B_PAGE_DOWN = 0x0c,
    B_FUNCTION_KEY = 0x10,
    B_ESCAPE = 0x1b,
    B_LEFT_ARROW = 0x1c,
    B_RIGHT_ARROW = 0x1d,
    B_UP_ARROW = 0x1e,
    B_DOWN_ARROW = 0x1f,
    B_DELETE = 0x7f,
};

// "key" of a function key.
enum : int32 {
    B_F1_KEY = 0x02,
};

// "modifiers".
enum : int32 {
    B_SHIFT_KEY = 0x1,
    B_CONTROL_KEY = 0x4,
};
