#pragma once
// What each of the three programs is: an application whose whole work (the lobby, the game,
// the end) runs in its constructor on the main thread, with one window that shows a log on a
// thread of its own. The two meet only through quitflag and messages (docs/threads.md).
//
// A program opens its window with open(), logs with mprint() and, when its work is done,
// closes the window with closewindow(); the messengers stay safe after the window is gone.

#include "app/Application.h"
#include "app/Messenger.h"

#include <atomic>
#include <string>

class gamewindow;

class gameapp : public BApplication {
public:
    // The About box: the program's name and version, what it is, who made it, and one
    // button, "Thank you".
    void AboutRequested() override;

    // Set by the window when it closes; every loop of the program ends on it.
    std::atomic<uint8> quitflag{0};

    // The pause at the head of every pass of the programs' loops.
    static constexpr bigtime_t passlength = 10000;

protected:
    // program: the program's name, the About text's first word; what: one line on it.
    gameapp(const char* signature, const char* program, const char* what);

    // Shows the window, once the messages to it and to its view have somewhere to go.
    void open(gamewindow* window);
    // Appends a text to the window's log: a 'prnt' message, queued without a time limit. A
    // line that replaces takes the place of the log's last line.
    void mprint(const char* text, bool replaces = false);
    // Asks the window to close, as its close box would; nothing when it has closed.
    void closewindow();
    // The head of a pass: pauses one pass length; false once the window has closed, when
    // the loop is to end.
    bool nextpass();

    // The window, and its view, where the program's messages go.
    const BMessenger& window() const { return windowtarget; }
    const BMessenger& view() const { return viewtarget; }

private:
    std::string about;
    BMessenger windowtarget;
    BMessenger viewtarget;
};
