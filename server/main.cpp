#include "server/options.h"
#include "server/rukapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    serveroptions options;
    const commandline::outcome read = servercommandline(options).read(argc, argv);
    if (read.ends)
        return read.tell();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukapp app(options);
    app.Run();
    return app.status();
}
