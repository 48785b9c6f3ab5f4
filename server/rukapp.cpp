#include "rukapp.h"

#include "display/display.h"
#include "game/notices.h"
#include "game/text.h"
#include "server/rukwindow.h"
#include "server/whereabouts.h"

#include <cstdio>
#include <cstring>
#include <ctime>

rukapp::rukapp(const serveroptions& options)
    : gameapp("application/x-vnd.Kolm-ruk", "ruk_server",
              "The table of a card game for four players."),
      door(seated, [this](const char* text) { mprint(text); }), dealer(door, seated, options),
      guessed([this](const char* text) { mprint(text); }), port(options.port),
      privatetable(!options.password.empty())
{
    std::memset(buf, 0, sizeof buf);
    open(new rukwindow(BRect(50, 50, 449, 349)));
    server();
}

void rukapp::server()
{
    if (!listen()) {
        // Nobody can join: the person reads why in the window, until closing it.
        if (!display::headless()) {
            while (nextpass()) {
            }
        }
    } else if (standby()) {
        do {
            gamestart();
            gamemain();
        } while (gameend());
    }
    closewindow();
}

bool rukapp::listen()
{
    if (!door.listen(port)) {
        notice::text line;
        notice::writecannotlisten(line, port);
        door.log(line);
        listening = false;
        return false;
    }
    door.log(joinline(port).c_str());
    announced.rules(game::rulewords(dealer.game().table.rules));
    if (!announced.start(port, privatetable))
        // Said once, beside the log: the table is played as well without being announced.
        std::fputs("No Avahi daemon answers: this table is not announced on the local network."
                   "\n",
                   stderr);
    return true;
}

// The lobby: four players join, chat is relayed meanwhile, and a player who is lost before
// the game starts gives the seat up. The game starts only with four live players: a loss
// found while the fourth joined gives that seat up, and the lobby goes on.
bool rukapp::standby()
{
    notice::text waiting;
    notice::writewaiting(waiting);
    door.log(waiting);
    while (dealer.players() < protocol::maxplayers) {
        if (!pass(stage::lobby))
            return false;
    }
    return true;
}

// The game: the deal and the turns, until the game is over. From the deal on, new connections
// are still taken in every pass, without waiting, so that a lost seat can be taken back.
void rukapp::gamestart()
{
    dealer.tellall(notice::gamestart);
    dealer.deal(unsigned(std::time(nullptr)));  // at a game night's table, the rules line first
    dealer.tellclock();
}

void rukapp::gamemain()
{
    while (pass(stage::game) && !dealer.game().over()) {
    }
}

// After the game: chat is relayed until every seat asks for another game. With no player
// connected the table waits, playing for nobody, until a player comes back.
bool rukapp::gameend()
{
    dealer.tellall(notice::gameover);
    dealer.gameover(system_time());
    bool emptytold = false;
    while (pass(stage::after)) {
        dealer.afterpass(system_time());
        if (!dealer.everyoneasked())
            continue;
        if (!dealer.nobodyleft())
            return true;
        if (!emptytold)
            door.log(notice::tableempty);
        emptytold = true;
    }
    return false;
}

bool rukapp::pass(stage at)
{
    if (!nextpass())
        return false;
    const bigtime_t now = system_time();
    // In a game the dealer's pass comes first: the table states of a turn that begins, then
    // the moves; the blocks are read only while the game goes on.
    const bool playing = at == stage::game && dealer.pass(now);
    if (at != stage::game || playing) {
        for (int i = 0; i < dealer.players(); i++) {
            if (door.receive(i, buf))
                dealer.receive(i, buf, now);
        }
    }
    dealer.summarise(now);
    guessed.forget(now);
    // A loss is told before the arrivals are read, so that a player who closes and joins
    // again at once finds its old seat given up in the lobby, and takes it back in the same
    // pass from the deal on.
    telllosses();
    arrive(at == stage::lobby ? lobbywait : 0);
    telllosses();
    door.notifylater();
    announced.update(dealer.players(), playing);
    return true;
}

void rukapp::arrive(int32 wait)
{
    door.arrive(wait,
                [this](std::unique_ptr<BNetEndpoint>& e, protocol::constblock first, bool last) {
                    return dealer.started() ? readmit(e, first, last) : admit(e, first);
                });
}

bool rukapp::slowed(const BNetEndpoint& e, protocol::constblock first)
{
    char name[protocol::namesize];
    return protocol::readjoin(first, name) && !guessed.answer(peerof(e), system_time());
}

bool rukapp::keptout(const BNetEndpoint& e, protocol::constblock first, protocol::block answer)
{
    if (!dealer.keepsout(first, answer))
        return false;
    guessed.wrong(peerof(e), system_time());
    return true;
}

arrivals::verdict rukapp::admit(std::unique_ptr<BNetEndpoint>& e, protocol::constblock first)
{
    if (seated.full())
        return arrivals::verdict::later;  // answered once the game has started
    char answer[protocol::blocksize];
    if (slowed(*e, first))
        return arrivals::verdict::taken;
    if (keptout(*e, first, answer)) {
        connections::answer(std::move(e), answer);
        return arrivals::verdict::taken;
    }
    connections::prepare(*e);
    dealer.join(first, std::move(e));
    return seated.full() ? arrivals::verdict::enough : arrivals::verdict::taken;
}

arrivals::verdict rukapp::readmit(std::unique_ptr<BNetEndpoint>& e, protocol::constblock first,
                                  bool last)
{
    char answer[protocol::blocksize];
    const seats::claimed claim = dealer.claimfor(first);
    if (!last && claim.what == seats::claim::wait && !dealer.keepsout(first, answer))
        return arrivals::verdict::later;
    if (slowed(*e, first))
        return arrivals::verdict::taken;
    if (keptout(*e, first, answer)) {
        connections::answer(std::move(e), answer);
        return arrivals::verdict::taken;
    }
    if (claim.what == seats::claim::take || claim.what == seats::claim::replace) {
        connections::prepare(*e);
        dealer.comeback(claim.player, std::move(e));
        return arrivals::verdict::taken;
    }
    if (dealer.refusal(first, answer))
        connections::answer(std::move(e), answer);
    return arrivals::verdict::taken;
}

void rukapp::telllosses()
{
    // The dealer closes each connection it is told of, and a notice may find another one lost;
    // in the lobby the later seats move up: look again from the first seat after every loss.
    for (int p = door.lost(); p >= 0; p = door.lost())
        dealer.lose(p, system_time());
}

bool rukapp::QuitRequested()
{
    char block[protocol::blocksize];
    protocol::writequit(block);
    door.send(-1, block);
    return true;
}
