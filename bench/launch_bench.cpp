// How long a person waits for the table: from the start of the launcher (scripts/table, or
// an installed ruk) to the first picture in the person's window, on a private Xvfb display.
// The window counts as shown once a screenshot finds a pixel of it that is not the black of
// the empty screen; screenshots are taken one after another, so the time is late by up to
// one screenshot (about 20 ms at 1024 by 768).
//   build/launch_bench [RUNS] [LAUNCHER]     5 runs of scripts/table with build/ by default

#include "launcher_process.h"
#include "spread.h"
#include "xserver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace ruktest;

namespace {

const char* const person_title = "rukc ver.0.00";

// Milliseconds from the launch to the first picture, or a negative number on failure.
double one_launch(const std::string& launcher)
{
    xserver x;
    std::string why;
    if (!x.start(why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return -1;
    }
    std::string state = std::filesystem::temp_directory_path() / "ruk_bench_XXXXXX";
    if (mkdtemp(state.data()) == nullptr)
        return -1;
    double elapsed = -1;
    {
        launcher_process table;
        x.attach(table);
        table.environment.push_back("RUK_BUILD=" RUK_BUILD_DIR);
        table.environment.push_back("XDG_STATE_HOME=" + state);
        table.environment.push_back("USER=bench");
        const auto start = std::chrono::steady_clock::now();
        if (!table.start(launcher.c_str(), {}, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return -1;
        }
        std::optional<xwindow> person;
        const auto shown = [&] {
            if (!person) {
                person = x.wait_window(person_title, std::chrono::milliseconds(0));
                if (!person)
                    return false;
            }
            const screenshot s = x.shot();
            const box area{person->x, person->y, person->x + person->width,
                           person->y + person->height};
            return s.count(area, [](rgb p) { return !(p == rgb{0, 0, 0}); }) > 0;
        };
        while (!shown()) {
            if (std::chrono::steady_clock::now() - start > 30s) {
                std::fprintf(stderr, "no picture within 30 s: %s\n", table.log().c_str());
                break;
            }
        }
        if (person) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            x.close_window(person->id);
            table.wait_exit(15s);
        }
    }
    std::filesystem::remove_all(state);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string launcher = argc > 2 ? argv[2] : RUK_TABLE_SCRIPT;
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        const double ms = one_launch(launcher);
        if (ms < 0)
            return 1;
        std::printf("run %d: %.0f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::printf("%s: launch to the first picture of the person's window, median of %d: %.0f ms\n",
                launcher.c_str(), runs, spread(times).median());
    return 0;
}
