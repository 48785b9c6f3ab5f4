#pragma once
// The computer player's command line: the clients' -n, -s and -p (client/commandline.h), and
// "-l LEVEL", how well it plays (random by default), also written as one argument ("-lgood").

#include "client/commandline.h"
#include "strategy/level.h"

// Its options, whose values go into args and level as the arguments are read.
commandline computercommandline(clientargs& args, strategy::level& level);
