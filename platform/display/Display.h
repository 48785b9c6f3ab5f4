#pragma once
// Whether windows are shown on a screen. Without a display (no DISPLAY or WAYLAND_DISPLAY,
// or RUK_HEADLESS=1) windows, views and messages work the same and nothing is shown; the
// text put into text views is then also written to standard error.

namespace display {

bool headless();

}
