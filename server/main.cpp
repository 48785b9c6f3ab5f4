/*
 * Reads the command line, prints the recorded standings and ends when they are asked for, and
 * otherwise runs the table and returns its status.
 */
#include "program/userfiles.h"
#include "server/options.h"
#include "server/records.h"
#include "server/rukapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    userfiles::usestatedirectory();
    serveroptions options;
    const commandline::outcome read = servercommandline(options).read(argc, argv);
    if (read.ends)
        return read.tell();
    if (options.standings) {
        std::string out, problems;
        const int status = standingsof(recordfile(), out, problems);
        std::fputs(out.c_str(), stdout);
        std::fputs(problems.c_str(), stderr);
        return status;
    }
    // Line-buffered stdout lets each log line appear as soon as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukapp app(options);
    app.Run();
    return app.status();
}
