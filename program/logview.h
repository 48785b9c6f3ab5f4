#pragma once
// The log of a program's window: a read-only text view named "ruk_stt" in plain 15-pixel
// text, white on its background, that takes the lines of 'prnt' messages.

#include "interface/TextView.h"

// A line for the log, in the string field "str".
constexpr uint32 printmessage = fourcc("prnt");

// The log view with its frame and text rectangle, neither editable nor selectable.
BTextView* makelogview(BRect frame, BRect textrect, rgb_color background);

// The int32 field of a 'prnt' message that, when 1, has its line take the place of the log's
// last line (a count that goes up in place).
constexpr const char* replacefield = "replace";

// Appends the line of a 'prnt' message to the log and scrolls to it; false for any other
// message. A 'prnt' without its string changes nothing.
bool takelogline(BTextView* log, BMessage* message);
