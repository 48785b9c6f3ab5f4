#include "fuzzclient.h"

#include "client/moves.h"
#include "client/narration.h"
#include "client/rukcwindow.h"
#include "fuzzinput.h"
#include "game/table.h"
#include "interface/TextView.h"
#include "strategy/pacing.h"

#include <cstdlib>
#include <cstring>

namespace fuzz {

namespace {

constexpr uint32 catchupmessage = fourcc("fzst");
constexpr uint32 wipemessage = fourcc("fzwp");

bool inhand(const gamestate& state, uint8 card)
{
    for (int i = 0; i < state.ownhandcount(); i++) {
        if (state.hand[i] == card)
            return true;
    }
    return false;
}

// A move byte the client may send: a draw, a colour choice or a card it holds.
void checkmove(const gamestate& state, uint8 m)
{
    const bool colour = m > protocol::colourchoice && m <= protocol::colourchoice + 4;
    require(m == protocol::draw || colour || inhand(state, m), "a move the table allows");
}

}  // namespace

fuzzclient::fuzzclient()
    : clientapp("application/x-vnd.Kolm-rukc-fuzz", "fuzzclient", "", "", clientargs{})
{
    auto* window = new rukcwindow(BRect(100, 100, 499, 399));
    inwindow.log = window->FindView("ruk_stt");
    require(inwindow.log != nullptr, "the client's status view");
    window->AddHandler(&inwindow);
    towindow = BMessenger(&inwindow);
    open(window);
}

void fuzzclient::restart()
{
    catchup();
    state = gamestate{};  // the window thread is idle: it has caught up and draws nothing now
    teller = narrator{};
    std::memset(held, 0, sizeof held);
    BMessage wipe(wipemessage);
    towindow.SendMessage(&wipe);
}

bool fuzzclient::gamepass(const char* block)
{
    pendingtable(held);
    std::memcpy(held, block, sizeof held);
    if (!gameblock(held))
        return false;
    move();
    return true;
}

void fuzzclient::lastpass()
{
    pendingtable(held);
    move();
}

void fuzzclient::catchup()
{
    BMessage fence(catchupmessage);
    towindow.SendMessage(&fence);
    inwindow.wait();
}

void fuzzclient::move()
{
    // Every request the view can make: none, the draw pile, the four colours, every card
    // position and two beyond the hand.
    require(state.ownhandcount() <= protocol::handsize, "a hand within the deck");
    for (int32 asked = requests::colour(4); asked <= requests::card(state.ownhandcount() + 1);
         asked++) {
        const decision made = decide(state, asked);
        if (made.move >= 0)
            checkmove(state, uint8(made.move));
        else
            hint(state, made);  // any table, any click: told without a fault
    }
    // The computer player, moving at once whenever it may.
    int32 aiwait = 1;
    if (strategy::countdown(state, state.myno, aiwait)) {
        uint8 moves[protocol::handsize];
        const int n = game::legalmoves(state, state.myno, moves);
        require(n >= 1 && n <= protocol::handsize, "the computer player has a move");
        checkmove(state, moves[std::rand() % n]);
    }
}

void fuzzclient::windowside::MessageReceived(BMessage* message)
{
    if (message->what == wipemessage) {
        static_cast<BTextView*>(log)->SetText("");
        return;
    }
    if (message->what != catchupmessage)
        return BHandler::MessageReceived(message);
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    reached.notify_one();
}

void fuzzclient::windowside::wait()
{
    std::unique_lock<std::mutex> hold(lock);
    reached.wait(hold, [this] { return done; });
    done = false;
}

}  // namespace fuzz
