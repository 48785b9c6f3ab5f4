#pragma once
// A server as a person types it in the join window's host field, and as the join window hands
// a table found to the program: "host", "host:port", "[IPv6 address]:port" or "[IPv6 address]";
// a bare IPv6 address ("::1", "fe80::2") is a host, its colons no port. Without a port, the
// game's own, 60001.

#include "game/protocol.h"

#include <optional>
#include <string>

struct serveraddress {
    std::string host;
    int port = protocol::port;
};

// The host and port that the text names; none when its port is no number from 1 to 65535
// or a bracket is not closed.
std::optional<serveraddress> readaddress(const std::string& text);
// The text that names host and port: the host alone on the game's port, else "host:port",
// an IPv6 address in brackets.
std::string writeaddress(const std::string& host, int port);
