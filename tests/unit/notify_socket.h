// The notification socket a service manager gives its services
// (NOTIFY_SOCKET): tests and benchmarks read what the controller tells it.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

class NotifySocket {
 public:
  explicit NotifySocket(std::string socketPath) : path(std::move(socketPath)) {
    unlink(path.c_str());
    fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ok = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~NotifySocket() {
    if (fd >= 0) close(fd);
    unlink(path.c_str());
  }
  NotifySocket(const NotifySocket&) = delete;
  NotifySocket& operator=(const NotifySocket&) = delete;

  // The next message; empty when none came in time.
  std::string Next(std::chrono::milliseconds timeout) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return std::string();
    char message[4096];
    const ssize_t n = recv(fd, message, sizeof message, 0);
    return n > 0 ? std::string(message, static_cast<size_t>(n)) : std::string();
  }

  // Reads messages until one starts with `prefix`; false when none came in time.
  bool WaitFor(const std::string& prefix, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      if (Next(left).rfind(prefix, 0) == 0) return true;
    }
  }

  // This process's environment, with NOTIFY_SOCKET naming this socket: for
  // the program started as its manager would start it.
  std::vector<std::string> Environment() const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back("NOTIFY_SOCKET=" + path);
    return environment;
  }

  bool ok = false;
  std::string path;

 private:
  int fd = -1;
};
