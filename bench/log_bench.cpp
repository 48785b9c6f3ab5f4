// Measures a log view that is full: one more line appended to a text view that already holds
// about 64 kB, as the server's log window and the client's status view hold after a long
// game, and the view drawn again as its window would draw it after the message.
//
//   log_bench        appendtolog alone, and appendtolog with the drawing after it, for
//                    Latin lines and for lines that mix Latin, CJK and emoji (Google
//                    Benchmark); "slowest" is the worst single append of the run, which
//                    is the one that drops the oldest lines

#include "interface/Bitmap.h"
#include "interface/TextView.h"
#include "program/logview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

const char* const latin = "[alice] a line of chat as long as most of them are, number ";
const char* const mixed = "[\xE5\xBC\xA0\xE4\xBC\x9F] \xE4\xBD\xA0\xE5\xA5\xBD "
                          "\xF0\x9F\x91\x8B chat in two scripts, number ";

// The server's log window: white plain 15 on black, inset 10, in a 400 by 300 window.
struct fulllog {
    fulllog() : bitmap(BRect(0, 0, 399, 299), B_RGB32, true)
    {
        BFont font(*be_plain_font);
        font.SetSize(15);
        const rgb_color white = {255, 255, 255, 255};
        view = new BTextView(BRect(0, 0, 399, 299), "log", BRect(10, 10, 389, 289), &font, &white,
                             B_FOLLOW_NONE, B_WILL_DRAW);
        view->SetViewColor(0, 0, 0);
        view->MakeEditable(false);
        bitmap.AddChild(view);
    }

    BBitmap bitmap;
    BTextView* view;  // owned by the bitmap
};

void Append(benchmark::State& state, const char* text, bool draw)
{
    fulllog log;
    int number = 0;
    const auto line = [&] { return text + std::to_string(number++) + "\n"; };
    while (log.view->TextLength() < 60 * 1024)
        appendtolog(log.view, line().c_str());
    log.view->Draw(log.view->Bounds());
    double slowest = 0;
    for (auto _ : state) {
        const std::string next = line();
        const auto start = std::chrono::steady_clock::now();
        appendtolog(log.view, next.c_str());
        if (draw)
            log.view->Draw(log.view->Bounds());
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["slowest_ms"] = slowest;
}

BENCHMARK_CAPTURE(Append, latin, latin, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Append, latin_drawn, latin, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Append, mixed, mixed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Append, mixed_drawn, mixed, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
