#pragma once
// Where players on other machines reach this one: its host name and the addresses of its
// network interfaces, for the line that the server logs once it listens.

#include <string>
#include <vector>

// The addresses of the interfaces that are up, IPv4 ones first: every one that another machine
// can connect to, that is all but loopback and IPv6 link-local (fe80::, which a player would
// have to type with the name of an interface of their own); loopback alone when there is no
// other, so that a machine without a network still names the way it is reached (from itself).
std::vector<std::string> reachableaddresses();

// "Players join at <host>, port <port> (<address>, <address>)\n".
std::string joinline(int port);
