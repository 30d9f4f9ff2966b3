// Waiting for a child process to end: on the process itself, through a pidfd,
// rather than looking again and again.
#pragma once

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

// True once `pid` has ended within `timeout`, reaped, with its wait status in
// `status`; false when it still runs then (or cannot be watched).
inline bool WaitForChildEnd(pid_t pid, std::chrono::milliseconds timeout, int& status) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int ready;
  do {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ended{fd, POLLIN, 0};
    ready = poll(&ended, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
  } while (ready < 0 && errno == EINTR);
  close(fd);
  return ready > 0 && waitpid(pid, &status, 0) == pid;
}
