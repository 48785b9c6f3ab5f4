#include "ai/options.h"
#include "ai/rukaiapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    clientargs args;
    strategy::level level = strategy::level::random;
    const commandline::outcome read = computercommandline(args, level).read(argc, argv);
    if (read.ends)
        return read.tell();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukaiapp app(args, level);
    app.Run();
    return app.exitstatus();
}
