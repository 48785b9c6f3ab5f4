#pragma once
// Strangers at the server's door, from a thread of their own: as many silent connections as
// the server keeps waiting, the oldest closed and a new one opened every renew, so that the
// list of waiting connections stays full.

#include "raw_client.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

namespace ruktest {

class silent_strangers {
public:
    static constexpr std::size_t waiting = 64;  // connections the server keeps waiting

    explicit silent_strangers(std::chrono::milliseconds renew)
        : worker([this, renew] {
              std::deque<int> open;
              while (!stop) {
                  if (open.size() >= waiting) {
                      ::close(open.front());
                      open.pop_front();
                  }
                  const int fd = raw_client::dial();
                  if (fd >= 0) {
                      open.push_back(fd);
                      opened++;
                  }
                  if (open.size() >= waiting)
                      std::this_thread::sleep_for(renew);
              }
              for (int fd : open)
                  ::close(fd);
          })
    {}
    ~silent_strangers()
    {
        stop = true;
        worker.join();
    }
    // Whether the list has been filled once.
    bool filled() const { return opened >= long(waiting); }

    std::atomic<long> opened{0};

private:
    std::atomic<bool> stop{false};
    std::thread worker;
};

}  // namespace ruktest
