/*
 * Passes one outgoing text line between threads under a mutex: put overwrites the cell, take
 * copies it out and marks it empty.
 */
#include "chatline.h"

#include <cstring>

void chatline::put(const char* block)
{
    std::lock_guard<std::mutex> hold(mutex);
    // Zeroing the whole cell first means take copies no bytes left over from a longer earlier
    // line.
    std::memset(text, 0, sizeof text);
    std::strncpy(text, block, sizeof text - 1);
}

bool chatline::take(char (&out)[protocol::blocksize])
{
    std::lock_guard<std::mutex> hold(mutex);
    if (text[0] == 0)
        return false;
    std::memcpy(out, text, sizeof text);
    // Clearing the first byte alone marks the cell empty, because take checks only that byte.
    text[0] = 0;
    return true;
}
