// Measures the table drawing.
//
//   draw_bench                  redraw() of a full table at 400 by 300, 1280 by 960 and
//                               1920 by 1080, with 13 cards in the hand and with 26, with
//                               and without the colours' marks (Google Benchmark)
//   draw_bench presented [n]    with a display: the time from a 'draw' message to the view
//                               until the display has put the new picture on the screen,
//                               over n messages (default 200)

#include "app/Application.h"
#include "app/Messenger.h"
#include "client/tableview.h"
#include "display/display.h"
#include "interface/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// A table in the middle of a game: cards in the hand, a wild on top waiting for its colour.
gamestate midgame(int cards = 13)
{
    gamestate game;
    game.myno = 0;
    game.players = 4;
    const char* names[4] = {"bench", "east", "south", "west"};
    for (int i = 0; i < 4; i++) {
        std::strcpy(game.name[i], names[i]);
        game.handcount[i] = 9;
    }
    game.handcount[0] = uint8(cards);
    for (int k = 0; k < cards; k++)
        game.hand[k] = uint8(0x10 * (1 + k % 4) + k % 13);
    game.place[3] = 1;
    game.drawcount = 50;
    game.discardcount = 20;
    game.top = 0x0E;
    game.turn = 1;
    game.drawnum = 4;
    return game;
}

class benchtable : public tableview {
public:
    explicit benchtable(BRect frame, int cards = 13, bool withmarks = false)
        : tableview(frame, "benchtable"), cards(cards)
    {
        marks = withmarks;
    }

protected:
    gamestate snapshot() const override { return midgame(cards); }

private:
    int cards;
};

void Redraw(benchmark::State& state)
{
    const float right = float(state.range(0) - 1);
    const float bottom = float(state.range(1) - 1);
    benchtable view(BRect(0, 0, right, bottom), int(state.range(2)), state.range(3) != 0);
    for (auto _ : state)
        view.redraw();
}
BENCHMARK(Redraw)
    ->ArgNames({"width", "height", "cards", "marks"})
    ->ArgsProduct({{400}, {300}, {13, 26}, {0, 1}})
    ->ArgsProduct({{1280}, {960}, {13, 26}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {13, 26}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int presented(int count)
{
    if (display::headless()) {
        std::fprintf(stderr, "presented needs a display (set DISPLAY, e.g. under Xvfb)\n");
        return 1;
    }
    BApplication app("application/x-vnd.ruk-drawbench");
    auto* window = new BWindow(BRect(100, 100, 499, 399), "draw_bench", B_DOCUMENT_WINDOW, 0);
    auto* view = new benchtable(BRect(0, 0, 399, 299));
    window->AddChild(view);
    window->Show();
    const auto wait_frame = [](uint64 after) {
        while (display::presented() <= after)
            std::this_thread::yield();
    };
    wait_frame(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<double> times;
    for (int i = 0; i < count; i++) {
        const uint64 before = display::presented();
        const auto start = std::chrono::steady_clock::now();
        BMessenger(view).SendMessage(drawmessage);
        wait_frame(before);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double fraction) {
        return times[std::size_t(fraction * double(times.size() - 1))];
    };
    std::printf("'draw' to presented frame, %d messages, 400 by 300: median %.2f ms, "
                "10th %.2f, 90th %.2f, max %.2f ms\n",
                count, at(0.5), at(0.1), at(0.9), times.back());
    BMessenger(window).SendMessage(B_QUIT_REQUESTED);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "presented") == 0)
        return presented(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 200);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
