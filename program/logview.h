#pragma once
// The log of a program's window: a read-only text view named "ruk_stt" in plain 15-pixel
// text, white on its background, that takes the lines of 'prnt' messages.

#include "interface/TextView.h"

// A line for the log, in the string field printfield.
constexpr uint32 printmessage = fourcc("prnt");
constexpr const char* printfield = "str";

// The log view with its frame and text rectangle, neither editable nor selectable.
BTextView* makelogview(BRect frame, BRect textrect, rgb_color background);

// Appends the line of a 'prnt' message to the log and scrolls to it; false for any other
// message. A 'prnt' without its string changes nothing.
bool takelogline(BTextView* log, BMessage* message);
