// What a program started by a test writes: read from its pipes (or its
// terminal) until it closes them, under a deadline.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "deadline.h"

// Appends what comes on each of `fds` to the text of the same index until
// every one is closed or `timeout` (stretched by the time scale) has passed;
// after each read `seen` may act on that text so far (answer a question, send
// a signal). Closes the descriptors. False when the time ran out first.
inline bool ReadUntilClosed(const std::vector<int>& fds, const std::vector<std::string*>& texts,
                            std::chrono::milliseconds timeout,
                            const std::function<void(const std::string&)>& seen = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + test_time::Scaled(timeout);
  std::vector<pollfd> polls;
  for (int fd : fds) polls.push_back({fd, POLLIN, 0});
  size_t open = polls.size();
  while (open > 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(polls.data(), polls.size(), static_cast<int>(left.count())) <= 0) break;
    for (size_t i = 0; i < polls.size(); ++i) {
      if (polls[i].fd < 0 || polls[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(polls[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<size_t>(count));
        if (seen) seen(*texts[i]);
      } else {
        close(polls[i].fd);
        polls[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& p : polls)
    if (p.fd >= 0) close(p.fd);
  return open == 0;
}
