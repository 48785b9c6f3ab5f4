#pragma once
// The lines that failed network calls print on standard output, the only thing the programs
// print there; scripts and people read them, so they stay exactly as they are spelled here
// (the capital P of "EndPoint" in the Receive line included).

#include <cstdio>

namespace errors {

constexpr const char* initcheck = "error : BNetEndpoint : InitCheck()\n";
constexpr const char* bind = "error : BNetEndpoint : Bind()\n";
constexpr const char* listen = "error : BNetEndpoint : Listen()\n";
constexpr const char* connect = "error : BNetEndpoint : Connect()\n";
constexpr const char* receive = "error : BNetEndPoint : Receive()\n";
constexpr const char* send = "error : BNetEndpoint : Send\n";
constexpr const char* nonblocking = "error : BNetEndpoint : SetNonBlocking\n";

inline void report(const char* line)
{
    std::fputs(line, stdout);
}

}  // namespace errors
