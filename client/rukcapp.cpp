#include "rukcapp.h"

#include "client/moves.h"
#include "client/joinwindow.h"
#include "client/narration.h"
#include "client/rukcwindow.h"
#include "display/display.h"

#include <cstdio>

rukcapp::rukcapp(int argc, char** argv, int port)
    : clientapp("application/x-vnd.Kolm-rukc", "ruk_client",
                "A card game for four players over the network.", "", argc, argv, port)
{
    const BRect frame(100, 100, 499, 399);
    if (asksjoinwindow(argc, argv) && !choosetable(frame)) {
        PostMessage(B_QUIT_REQUESTED);
        return;
    }
    open(new rukcwindow(frame));
    client();
}

bool rukcapp::choosetable(BRect frame)
{
    if (display::headless()) {
        std::fputs("The join window needs a display.\n", stderr);
        giveup();
        return false;
    }
    const std::optional<joinchoice> chosen = askjoin(frame, recall());
    if (!chosen)
        return false;
    remember(*chosen);
    setjoin(chosen->name, chosen->host);
    return true;
}

void rukcapp::move()
{
    // Taken and cleared at once: a click is either this pass's request or the next one's.
    const int32 asked = request.exchange(requests::none);
    const decision made = decide(state, asked);
    if (made.move >= 0)
        sendmove(uint8(made.move));
    else
        say(hint(state, made));
}

void rukcapp::tabletaken(const gamestate& before)
{
    for (const std::string& line : narrate(before, state))
        say(line);
}

void rukcapp::say(const std::string& line)
{
    if (!line.empty())
        mprint((line + "\n").c_str());
}
