#include "rukcapp.h"

#include "client/joinwindow.h"
#include "client/moves.h"
#include "client/rukcview.h"
#include "client/rukcwindow.h"
#include "display/display.h"

#include <cstdio>

rukcapp::rukcapp(const clientargs& args, int port)
    : clientapp("application/x-vnd.Kolm-rukc", "ruk_client", aboutthetable, "", args, port)
{
    const BRect frame(100, 100, 499, 399);
    if (args.joinwindow && !choosetable(frame)) {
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
    joinask window(frame, recall());
    while (const std::optional<joinchoice> chosen = window.next()) {
        setjoin(chosen->name, chosen->host);
        setpassword(chosen->password);
        std::string why;
        if (tryseat(why)) {
            remember(*chosen);
            window.close();
            return true;
        }
        window.refused(why);
    }
    return false;
}

void rukcapp::move()
{
    // Taken and cleared at once: a click is either this pass's request or the next one's.
    const int32 asked = request.exchange(requests::none);
    const decision made = decide(state, asked);
    if (made.move >= 0) {
        sendmove(uint8(made.move));
    } else if (made.why == refusal::gameover && asked == requests::draw) {
        sendtext(protocol::againline);
    } else {
        const std::string why = hint(state, made);
        if (!why.empty()) {
            say({{why}});
            teller.interrupted();
        }
    }
}

void rukcapp::tabletaken(const gamestate& before)
{
    say(teller.between(before, state));
}

void rukcapp::listtaken()
{
    say(teller.seated(state));
}

void rukcapp::textline(const char* text)
{
    say(teller.notice(text, state));
}

void rukcapp::say(const std::vector<statusline>& lines)
{
    for (const statusline& line : lines) {
        if (!line.text.empty())
            mprint((line.text + "\n").c_str(), line.replaces);
    }
}
