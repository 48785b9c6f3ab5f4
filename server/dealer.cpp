/*
 * Turns each first block, later block and pass into calls on the seats, the rules engine, the
 * computer players and the turn clock. Every notice and table state leaves through the outlet.
 * Whether a join takes a new seat or reclaims one depends on dealt. deal() must come before
 * pass(), and gameover() and afterpass() follow once the rules say the game is over. The
 * computer's choices during a game use the deal's seed plus the count of games dealt.
 */
#include "dealer.h"

#include "game/notices.h"
#include "game/text.h"
#include "server/records.h"

#include <ctime>

#include <utility>

bool dealer::keepsout(protocol::constblock first, protocol::block answer) const
{
    char name[protocol::namesize];
    protocol::joinextras extras;
    // The block passes when the table has no password, when it is not a readable join request, or
    // when its password matches. Only a readable join with a different password is kept out.
    if (password.empty() || !protocol::readjoin(first, name, extras) || extras.password == password)
        return false;
    protocol::writetext(answer, "%s", notice::needspassword);
    return true;
}

bool dealer::join(protocol::constblock block, std::unique_ptr<BNetEndpoint> connection)
{
    char name[protocol::namesize];
    protocol::joinextras extras;
    if (dealt || !protocol::readjoin(block, name, extras))
        return false;
    // A join carrying the key of a seat that is already held goes to comeback(), so the player
    // keeps that number instead of taking a new seat.
    const int owned = extras.key ? seated.keyed(*extras.key) : -1;
    if (owned >= 0) {
        comeback(owned, std::move(connection));
        return true;
    }
    const int n = seated.join(name, std::move(connection), extras.key);
    if (n < 0)
        return false;

    // The newcomer hears its number first. The join notice leaves out its own seat, and then every
    // live seat gets a fresh list.
    tellnumber(n);
    tellseat(notice::event::join, n, false);
    sendlists();
    return true;
}

void dealer::sendlist(int player)
{
    char block[protocol::blocksize];
    protocol::writelist(block, seated.listfor(player));
    out.send(player, block);
}

void dealer::sendlists()
{
    for (int i = 0; i < seated.count(); i++) {
        if (seated.live(i))
            sendlist(i);
    }
}

void dealer::chat(int player, protocol::constblock block, bigtime_t now)
{
    char text[protocol::blocksize];
    if (!protocol::readtext(block, text))
        return;
    // Both commands are checked before the rate gate, so they are never held back. In any other
    // stage the same text is relayed as ordinary chat.
    if (!dealt && protocol::readcommand(text, protocol::fillline)) {
        fill();
        return;
    }
    if (dealt && judge.over() && protocol::readcommand(text, protocol::againline)) {
        ask(player);
        return;
    }
    if (!seated.chat(player).let(now))
        return;
    // The text is marked once, so the log line and the relayed line both carry the same marked
    // text.
    markcontrols(text, true);
    notice::text line;
    notice::writechatlog(line, player, seated.name(player), text);
    out.log(line);
    char relayed[protocol::blocksize];
    // line is reused: the log form has already gone out, and it is now overwritten with the form
    // that is relayed.
    notice::writechat(line, seated.name(player), text);
    protocol::writetext(relayed, "%s", line);
    out.relay(relayed);
}

void dealer::summarise(bigtime_t now)
{
    for (int p = 0; p < seated.count(); p++) {
        // heldback() is 0 until a second has passed since the first held line, so most passes log
        // nothing.
        if (const int held = seated.chat(p).heldback(now)) {
            notice::text line;
            notice::writenotrelayed(line, held, seated.name(p));
            out.log(line);
        }
    }
}

void dealer::receive(int player, protocol::constblock block, bigtime_t now)
{
    uint8 move;
    // Anything that is not a move is tried as chat, and chat() drops whatever is not text either.
    if (!protocol::readmove(block, move)) {
        chat(player, block, now);
        return;
    }
    // Whether the move changes the table shows when the rules examine it, in the next pass.
    if (!seated.kept(player) && judge.accept(player, move))
        ownmove = player;
}

void dealer::lose(int player, bigtime_t now)
{
    // A seat that is not live has already had its loss told, which keeps the loss notice to one
    // per loss.
    if (!seated.live(player))
        return;
    if (dealt) {
        computer.lose(player, now, clock.turn());
        tellseat(notice::event::lost, player);
        if (judge.over())
            ask(player);  // a seat nobody plays does not hold up another game
        return;
    }
    // Before the deal nobody holds cards yet: the seat goes, and the numbers stay 1..n in
    // the order of joining, so the next to join takes the next number.
    notice::text text;
    // The notice is written before leave(), while name(player) still names the seat that is
    // leaving.
    notice::writeseat(text, notice::event::left, player, seated.name(player));
    seated.leave(player);
    tellall(text);
    sendlists();
}

seats::claimed dealer::claimfor(protocol::constblock first) const
{
    char name[protocol::namesize];
    protocol::joinextras extras;
    // In the lobby nothing is claimed; joins there go through join().
    if (!dealt || !protocol::readjoin(first, name, extras))
        return {};
    return seated.claimfor(name, extras.key);
}

void dealer::comeback(int player, std::unique_ptr<BNetEndpoint> connection)
{
    const bool wasplaying = seated.live(player);
    // A live seat has its connection replaced, and a lost one is taken back. If either fails,
    // nobody is told anything.
    if (wasplaying ? !seated.replace(player, std::move(connection))
                   : !seated.takeback(player, std::move(connection)))
        return;
    tellnumber(player);
    sendlist(player);
    if (night && dealt) {
        // A new program at the seat knows the rules only from this line.
        notice::text line;
        notice::writerules(line, judge.table.rules);
        tell(player, line);
    }
    if (dealt)
        sendtable(player);
    tellseat(notice::event::back, player, false);
}

bool dealer::refusal(protocol::constblock first, protocol::block answer) const
{
    char name[protocol::namesize];
    // Only a readable join request is told that the table is full.
    if (!protocol::readjoin(first, name))
        return false;
    protocol::writetext(answer, "%s", notice::tablefull);
    return true;
}

void dealer::tell(int whom, const char* text)
{
    char block[protocol::blocksize];
    protocol::writetext(block, "%s", text);
    out.send(whom, block);
}

void dealer::tellall(const char* text)
{
    out.log(text);
    tell(-1, text);
}

void dealer::tellclock()
{
    // A time of 0 means the server runs no turn clock.
    if (clock.time() == 0)
        return;
    notice::text text;
    // Integer division drops any part of a second.
    notice::writeturnclock(text, int(clock.time() / microsecondspersecond));
    tellall(text);
}

// The notice goes to the log as it goes to the players: a seat's notices are merged for both
// alike (server/outlet.h).
void dealer::tellseat(notice::event what, int player, bool toself)
{
    notice::text text;
    notice::writeseat(text, what, player, seated.name(player));
    char block[protocol::blocksize];
    protocol::writetext(block, "%s", text);
    out.notify(player, block, toself);
}

void dealer::tellnumber(int player)
{
    notice::text text;
    notice::writeyouare(text, player);
    tell(player, text);
}

void dealer::deal(unsigned seed)
{
    if (night) {
        notice::text line;
        notice::writerules(line, judge.table.rules);
        tellall(line);
        scores.newgame(seated);
    }
    judge.deal(seed, seated.count());
    // The turn is set before games is incremented. With 4 seats, the first game (games 0) starts
    // at seat 0, and the third game (games 2) starts at seat 2.
    judge.table.turn = games % seated.count();
    this->seed = seed;
    seated.newgame();
    computer.newgame(seed);
    clock.newgame();
    // This clears a move left over from the previous game, so it cannot end a standing-in in the
    // new one.
    ownmove = -1;
    games++;
    dealt = true;
}

bool dealer::pass(bigtime_t now)
{
    if (judge.phase == rules::announce) {
        const bool going = judge.begin();
        // The table states go out even when begin() ends the game, so the last states still reach
        // the players.
        sendtables();
        if (!going)
            return false;
    }
    // The clock's move is accepted before the computer seats move in this pass.
    if (const auto due = clock.pass(judge, now))
        timeout(due->player, due->first);
    computer.pass(judge, seed + std::uint64_t(games), now,
                  [this](int p) { tellseat(notice::event::computer, p); });
    // ownmove is taken and cleared before proceed(), and the move count is compared across it. If
    // moves goes from 12 to 13, the rules applied a move in this pass.
    const int mover = ownmove;
    ownmove = -1;
    const int before = judge.moves;
    judge.proceed();
    if (mover >= 0 && judge.moves > before && seated.moved(mover))
        tellseat(notice::event::back, mover);
    return true;
}

void dealer::timeout(int player, bool first)
{
    // This is the same seed that pass() gives the computer seats.
    const std::uint64_t chosen = seed + std::uint64_t(games);
    judge.accept(player, computer.choose(judge, chosen));
    // Only the first move of a turn counts as a timeout and is told.
    if (!first)
        return;
    tellseat(notice::event::timeout, player);
    const seats::timedout follows = seated.timeout(player);
    if (follows == seats::timedout::once)
        return;
    const bool kept = follows == seats::timedout::kept;
    // The clock tells whether the computer stands in while the player is away or keeps the seat to
    // the game's end.
    computer.standin(player, judge, chosen, kept ? sitin::kept : sitin::away);
    tellseat(notice::event::computer, player);
    if (kept && seated.live(player)) {
        notice::text why;
        notice::writekept(why, seats::timeoutskept);
        tell(player, why);
    }
}

// A seat the server plays takes the table state in as its player would.
void dealer::sendtable(int player)
{
    const protocol::tablestate state = judge.table.seenby(player);
    // true only when the computer plays the seat with no player of its own. Otherwise the block
    // still goes to the connection.
    if (computer.show(player, judge.players(), state))
        return;
    char block[protocol::blocksize];
    protocol::writetable(block, state, judge.players(), player);
    out.send(player, block);
}

void dealer::sendtables()
{
    for (int p = 0; p < judge.players(); p++) {
        // Lost seats get no block here. Computer seats take theirs in through show().
        if (seated.state(p) != seat_state::lost)
            sendtable(p);
    }
}

void dealer::fill()
{
    // Names run "computer 1", "computer 2" and so on. The loop ends when full() holds.
    for (int k = 1; !seated.full(); k++) {
        tellseat(notice::event::join, computer.join(k));
        sendlists();
    }
}

void dealer::gameover(bigtime_t now)
{
    if (!judge.over())
        return;  // the server quits in the middle of the game
    // Rows past the seat count stay empty strings.
    char names[protocol::maxplayers][protocol::namesize] = {};
    for (int p = 0; p < seated.count(); p++)
        format(names[p], protocol::namesize, "%s", seated.name(p));
    notice::text line;
    notice::writeresult(line, judge.table.place, names, seated.count());
    out.log(line);
    if (night)
        score();
    // Seats without a live player ask at once, so they never hold up another game.
    for (int p = 0; p < seated.count(); p++) {
        if (!seated.live(p))
            ask(p);
    }
    clock.gameover(now);
}

void dealer::afterpass(bigtime_t now)
{
    // after() holds once the clock's time has passed since the end, and then every seat is asked.
    // ask() tells each seat only once per game.
    if (!clock.after(now))
        return;
    for (int p = 0; p < seated.count(); p++)
        ask(p);
}

void dealer::score()
{
    gamerecord record;
    record.ended = std::time(nullptr);
    record.rules = game::rulewords(judge.table.rules);
    record.moves = judge.moves;
    for (int p = 0; p < seated.count(); p++) {
        const int place = judge.table.place[p];
        record.names.push_back(seated.name(p));
        // A place that is 0 or less is recorded as last: with 4 seats it becomes 4. The points are
        // still taken from the raw place.
        record.places.push_back(place > 0 ? place : seated.count());
        record.points.push_back(match::pointsfor(place));
    }
    appendrecord(recordfile(), record);

    // score() gives the seat that won the match, or a negative number when nobody has.
    const int winner = scores.score(seated, judge.table.place);
    notice::text line;
    match::standings(line, seated);
    tellall(line);
    if (winner >= 0) {
        notice::writematch(line, seated.name(winner), seated.at(winner).points);
        tellall(line);
    }
}

void dealer::ask(int player)
{
    // seats::ask() is true only the first time a seat asks in a game.
    if (seated.ask(player))
        tellseat(notice::event::again, player);
}

bool dealer::nobodyleft() const
{
    for (int p = 0; p < seated.count(); p++) {
        if (seated.live(p))
            return false;
    }
    return true;
}

bool dealer::everyoneasked() const
{
    for (int p = 0; p < seated.count(); p++) {
        if (!seated.at(p).asked)
            return false;
    }
    return true;
}
