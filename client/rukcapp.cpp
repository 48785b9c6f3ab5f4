/*
 * Runs the person's client: the constructor opens the table window, first taking a seat through
 * the join window when asked to, and then starts the connection. Each game pass takes the last
 * click's request, then sends a move the rules allow, asks for another game, or prints why. Each
 * table, player list and server line becomes status lines through the narrator. The countdown and
 * the narration share the status view, and countdownlast tells whether the last line printed may
 * be overwritten.
 */
#include "rukcapp.h"

#include "client/joinwindow.h"
#include "client/moves.h"
#include "client/rukcview.h"
#include "client/rukcwindow.h"
#include "client/serveraddress.h"
#include "display/display.h"
#include "game/notices.h"

#include <cstdio>

rukcapp::rukcapp(const clientargs& args)
    : clientapp("application/x-vnd.Kolm-rukc", "ruk_client", aboutthetable, "", args)
{
    const BRect frame(100, 100, 499, 399);
    // With -j and no seat taken, the program quits and neither the window nor the client starts.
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
    // A host that cannot be read is refused in the window without trying. Only a choice that took
    // a seat is remembered for the next run. An empty choice (window closed) ends the loop with
    // false.
    while (const std::optional<joinchoice> chosen = window.next()) {
        const std::optional<serveraddress> at = readaddress(chosen->host);
        if (!at) {
            window.refused("that is no host, or no port from 1 to 65535");
            continue;
        }
        setjoin(chosen->name, at->host, at->port);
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
    // One line for the countdown, whose seconds go down in place.
    const std::string left = countdown.tick(system_time());
    if (!left.empty()) {
        // Passing countdownlast as replaces lets each new count overwrite the last one; say clears
        // the flag once any other line is printed.
        mprint((left + "\n").c_str(), countdownlast);
        countdownlast = true;
        teller.interrupted();
    }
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
    countdown.table(state.maymove(), system_time());
    say(teller.between(before, state));
}

void rukcapp::listtaken()
{
    say(teller.seated(state));
}

void rukcapp::textline(const char* text)
{
    int seconds = 0;
    if (notice::readturnclock(text, seconds))
        countdown.setlimit(seconds);
    say(teller.notice(text, state));
}

void rukcapp::say(const std::vector<statusline>& lines)
{
    for (const statusline& line : lines) {
        if (!line.text.empty()) {
            mprint((line.text + "\n").c_str(), line.replaces);
            countdownlast = false;
        }
    }
}
