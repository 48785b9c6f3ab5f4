#pragma once
// The log of a program's window: a read-only text view named "ruk_stt" in plain 15-pixel
// text, white on its background, that takes the lines of 'prnt' messages.

#include "interface/TextView.h"

// A line for the log, in the string field printfield.
constexpr uint32 printmessage = fourcc("prnt");
constexpr const char* printfield = "str";

// The log view with its frame and text rectangle, neither editable nor selectable. A log that
// follows all sides of its parent keeps its text rectangle's margins as its size changes, so
// that the text takes the new width, and keeps its end in sight.
BTextView* makelogview(BRect frame, BRect textrect, rgb_color background,
                       uint32 resizingmode = B_FOLLOW_NONE);

// How much of the log a view keeps at the most, in bytes.
constexpr int32 loglimit = 64 * 1024;

// Appends a line to a text view that serves as a log and scrolls to it. The log keeps about
// its last limit bytes, in whole lines, so that a peer that talks without end cannot make it
// grow without end.
void appendtolog(BTextView* log, const char* text, int32 limit = loglimit);

// The int32 field of a 'prnt' message that, when 1, has its line take the place of the log's
// last line (a count that goes up in place).
constexpr const char* replacefield = "replace";

// Appends the line of a 'prnt' message to the log and scrolls to it; false for any other
// message. A 'prnt' without its string changes nothing.
bool takelogline(BTextView* log, BMessage* message);
