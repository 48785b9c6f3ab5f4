/*
 * Keeps the table's view settings in a config file of name=yes or name=no lines, one per entry of
 * settings, whose member pointers let recall and keep treat every setting alike. keep rewrites
 * only those lines and leaves any other line as it was.
 */
#include "tablesettings.h"

#include "program/userfiles.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

const char* const filename = "table";
// Once askmarks has run in this process, recall reports marks on whatever the file says.
std::atomic<bool> marksasked{false};

struct setting {
    const char* name;
    bool tablesettings::*value;
};
const setting settings[] = {{"sorted", &tablesettings::sorted}, {"marks", &tablesettings::marks}};

std::string prefix(const setting& s)
{
    return std::string(s.name) + "=";
}

}  // namespace

tablesettings tablesettings::recall()
{
    tablesettings kept;
    for (const std::string& line : userfiles::read(userfiles::config(filename))) {
        for (const setting& s : settings) {
            // rfind at 0 tests for the prefix at the start; anything but "yes" reads as false, and
            // a later matching line wins.
            if (line.rfind(prefix(s), 0) == 0)
                kept.*s.value = line.substr(prefix(s).size()) == "yes";
        }
    }
    kept.marks = kept.marks || marksasked;
    return kept;
}

bool tablesettings::keep() const
{
    return userfiles::rewrite(userfiles::config(filename), [this](std::vector<std::string>& lines) {
        for (const setting& s : settings) {
            const std::string line = prefix(s) + (this->*s.value ? "yes" : "no");
            bool replaced = false;
            for (std::string& old : lines) {
                if (old.rfind(prefix(s), 0) == 0) {
                    old = line;
                    replaced = true;
                }
            }
            // Every line with the prefix is replaced; a setting missing from the file is appended.
            if (!replaced)
                lines.push_back(line);
        }
    });
}

void askmarks()
{
    marksasked = true;
    tablesettings kept = tablesettings::recall();
    kept.keep();
}
