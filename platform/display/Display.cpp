#include "Display.h"

#include <cstdlib>
#include <cstring>

namespace display {

bool headless()
{
    static const bool result = [] {
        const char* forced = std::getenv("RUK_HEADLESS");
        if (forced != nullptr && std::strcmp(forced, "1") == 0)
            return true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        bool screen = (x11 != nullptr && *x11) || (wayland != nullptr && *wayland);
        // Nothing is drawn on a screen yet: every window is headless.
        (void)screen;
        return true;
    }();
    return result;
}

}  // namespace display
