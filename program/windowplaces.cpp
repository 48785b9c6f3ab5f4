/*
 * Stores and restores window frames by name in the state file "windows". recall() returns the
 * first line with this window's name whose frame lies wholly inside one screen, and otherwise
 * returns the frame it was given. keep() rewrites the file under its lock and replaces every line
 * of the window with one new line.
 */
#include "windowplaces.h"

#include "display/display.h"
#include "program/userfiles.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace windowplaces {

namespace {

const char* const filename = "windows";

// The frame on a line of the window of this name; false when the line is another's, or
// broken.
bool readplace(const std::string& line, const char* name, BRect& frame)
{
    std::istringstream fields(line);
    std::string kept;
    long left = 0, top = 0, width = 0, height = 0;
    // The name must match exactly, and a width or height below 1 makes the line unusable.
    if (!(fields >> kept >> left >> top >> width >> height) || kept != name || width < 1 ||
        height < 1)
        return false;
    // BRect edges are inclusive: "table 100 100 400 300" gives left 100, top 100, right 499,
    // bottom 399.
    frame = BRect(float(left), float(top), float(left + width - 1), float(top + height - 1));
    return true;
}

bool fits(BRect frame)
{
    // A frame that spans two screens fits neither, so it is not used.
    for (const BRect& screen : display::screens()) {
        if (frame.left >= screen.left && frame.top >= screen.top && frame.right <= screen.right &&
            frame.bottom <= screen.bottom)
            return true;
    }
    return false;
}

}  // namespace

BRect recall(const char* name, BRect given)
{
    if (display::headless())
        return given;
    BRect kept;
    for (const std::string& line : userfiles::read(userfiles::state(filename))) {
        if (readplace(line, name, kept) && fits(kept))
            return kept;
    }
    return given;
}

void keep(const char* name, BRect frame)
{
    if (display::headless())
        return;
    const long left = std::lround(frame.left);
    const long top = std::lround(frame.top);
    // The inverse of readplace(): right 499 with left 100 is stored as width 400.
    const std::string line = std::string(name) + " " + std::to_string(left) + " " +
                             std::to_string(top) + " " +
                             std::to_string(std::lround(frame.right) - left + 1) + " " +
                             std::to_string(std::lround(frame.bottom) - top + 1);
    // The window's line, and no other: a broken one of its own goes.
    userfiles::rewrite(userfiles::state(filename), [&](std::vector<std::string>& lines) {
        const std::string own = std::string(name) + " ";
        // The trailing space in the prefix keeps "table2 ..." when removing "table"'s lines,
        // including broken ones.
        std::erase_if(lines, [&](const std::string& old) { return old.rfind(own, 0) == 0; });
        lines.push_back(line);
    });
}

}  // namespace windowplaces
