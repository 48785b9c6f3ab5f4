/*
 * Reads the command line, which may end the program at once, then runs the client application and
 * returns its exit status.
 */
#include "client/rukcapp.h"
#include "client/tablesettings.h"

#include <cstdio>

int main(int argc, char** argv)
{
    clientargs args;
    const commandline::outcome read = personcommandline(args).read(argc, argv);
    if (read.ends)
        return read.tell();
    if (args.marks)
        askmarks();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukcapp app(args);
    app.Run();
    return app.exitstatus();
}
