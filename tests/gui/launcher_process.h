#pragma once
// The table launcher (scripts/table, or an installed ruk) as a child process. Whatever
// happens, the table is closed in order at the end: SIGTERM makes the launcher close the
// server, which ends every client, so that nothing is left on the game port.

#include "child_process.h"

#include <csignal>

namespace ruktest {

class launcher_process : public child_process {
public:
    ~launcher_process()
    {
        if (running() && signal(SIGTERM))
            wait_exit(15s);
    }
};

}  // namespace ruktest
