#pragma once
// The two options every program answers in the GNU way before it does anything else:
// --help prints how to call it, --version its name and version; both on standard output,
// after which the program ends with status 0. Any other argument is the program's own.

// Answers --help or --version, whichever comes first among the arguments; false when
// neither is there. usage is the text after the "Usage:" line's program name.
bool answered(int argc, const char* const* argv, const char* program, const char* usage);
