#include "server/options.h"
#include "server/rukapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    serveroptions options;
    std::string why;
    if (!readserveroptions(argc, argv, options, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    rukapp app(options);
    app.Run();
    return 0;
}
