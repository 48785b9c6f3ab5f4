/*
 * Installs an Xlib error handler that returns zero for every X error.
 */
#include "x_errors.h"

#include <X11/Xlib.h>

namespace display {

namespace {

int ignore(::Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

void ignorexerrors()
{
    XSetErrorHandler(ignore);
}

}  // namespace display
