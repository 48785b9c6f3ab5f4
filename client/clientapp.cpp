#include "clientapp.h"

#include "client/requests.h"
#include "client/tableview.h"
#include "display/display.h"
#include "interface/Alert.h"
#include "program/errors.h"

#include <cstring>

namespace {

// How the table ended, for people.
constexpr const char* closedline = "The server has closed the table.";
constexpr const char* lostline = "The connection to the server was lost.";

}  // namespace

clientapp::clientapp(const char* signature, const char* program, const char* what,
                     const char* defaultname, const clientargs& args)
    : gameapp(signature, program, what), given(args), host(args.host), password(args.password),
      port(args.port)
{
    cutname(state.myname, args.name.value_or(defaultname).c_str());
    askedname = state.myname;
}

void clientapp::client()
{
    end = play();
    while (end == ending::lost && hadseat && resume())
        end = play();
    tellend(end);
    closewindow();
}

void clientapp::tellend(ending how)
{
    if (how != ending::serverquit && how != ending::lost)
        return;
    const char* sentence = how == ending::serverquit ? closedline : lostline;
    mprint((std::string(sentence) + "\n").c_str());
    const farewell way = display::headless() ? farewell::close : parting(how);
    if (way == farewell::alert) {
        // Its button, or its close box, closes the window, and the program ends.
        auto* box =
            new BAlert("ruk", sentence, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
        box->Go(window(), BMessage(B_QUIT_REQUESTED));
    }
    if (way != farewell::close) {
        while (nextpass()) {
        }
    }
}

int clientapp::exitstatus() const
{
    const bool untold = end == ending::lost && display::headless();
    return end == ending::gaveup || untold ? 1 : 0;
}

void clientapp::setjoin(const std::string& name, const std::string& server, int serverport)
{
    cutname(state.myname, name.c_str());
    askedname = state.myname;
    host = server;
    port = serverport;
    keyknown = false;
}

void clientapp::writejoin(protocol::block block)
{
    if (!keyknown) {
        key = keys.keyfor(host, port, askedname);
        keyknown = true;
    }
    protocol::joinextras extras{key, std::nullopt};
    if (!password.empty())
        extras.password = password;
    protocol::writejoin(block, askedname.c_str(), extras);
}

void clientapp::gamestart()
{
    request = requests::none;
}

// A block the connection does not take (it is broken, or the server has stopped reading and
// the outgoing buffer is full) is reported with the line the server prints for the same
// failure; a broken connection then ends the table at the pass's read (lost()).
bool clientapp::send(protocol::constblock block)
{
    if (endpoint.Send(block.data(), block.size(), 0) == int32(block.size()))
        return true;
    errors::report(errors::send);
    return false;
}

void clientapp::sendmove(uint8 m)
{
    char block[protocol::blocksize];
    protocol::writemove(block, m);
    send(block);
}

void clientapp::sendtext(const char* line)
{
    char block[protocol::blocksize];
    protocol::writetext(block, "%s\n", line);
    send(block);
}

void clientapp::sendchat()
{
    char line[protocol::blocksize];
    if (sb.take(line))
        send(line);
}

void clientapp::showline(protocol::constblock block)
{
    char text[protocol::blocksize];
    if (!protocol::readtext(block, text))
        return;
    bool taken;
    {
        std::lock_guard<std::mutex> hold(statelock);
        taken = state.applyline(text);
    }
    if (taken)
        view().SendMessage(drawmessage);
    textline(text);
}

// The list gives this player's name: the one it asked for, or another when a seat had that
// name already ("sam (2)") or it asked for none ("player3"). Each new name is told once.
void clientapp::takelist(protocol::constblock block)
{
    const std::string asked = state.myname;
    bool taken;
    {
        std::lock_guard<std::mutex> hold(statelock);
        taken = state.applylist(block);
    }
    if (!taken)
        return;
    hadseat = true;
    if (asked != state.myname)
        mprint((std::string("you play as ") + state.myname + "\n").c_str());
    listtaken();
}

void clientapp::taketable(protocol::constblock block)
{
    const gamestate before = state;
    bool taken;
    {
        std::lock_guard<std::mutex> hold(statelock);
        taken = state.applytable(block);
    }
    if (taken) {
        view().SendMessage(drawmessage);
        tabletaken(before);
    }
}

gamestate clientapp::table() const
{
    std::lock_guard<std::mutex> hold(statelock);
    return state;
}
