// A client of the controller's control socket for tests: connects, sends
// request lines and reads answer lines, every wait bounded, so that a test
// fails instead of hanging.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "deadline.h"

class SocketClient {
 public:
  using Clock = std::chrono::steady_clock;

  SocketClient() = default;
  ~SocketClient() { Close(); }
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  bool Connect(const std::string& path) {
    Close();
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
    ended = false;
    received.clear();
  }
  int Fd() const { return fd; }

  // Sends all of `bytes` within the time limit.
  bool Send(const std::string& bytes, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + test_time::Scaled(timeout);
    size_t done = 0;
    while (done < bytes.size()) {
      if (!WaitFor(POLLOUT, deadline)) return false;
      const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) done += static_cast<size_t>(n);
      else if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    }
    return true;
  }

  // The next line without its line feed; false when none came in time or the
  // connection ended first.
  bool ReadLine(std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + test_time::Scaled(timeout);
    for (;;) {
      const size_t end = received.find('\n');
      if (end != std::string::npos) {
        line = received.substr(0, end);
        received.erase(0, end + 1);
        return true;
      }
      if (!Receive(deadline)) return false;
    }
  }

  // Sends one request line and reads the answer line.
  std::string Ask(const std::string& request) {
    std::string answer;
    if (!Send(request + "\n") || !ReadLine(answer)) return "(no answer)";
    return answer;
  }

  // True when the server closes the connection in time, without reading
  // anything of it.
  bool WaitForHangUp(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + test_time::Scaled(timeout);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd, 0, 0};
      const int ready = poll(&p, 1, static_cast<int>(left.count()));
      if (ready > 0 && (p.revents & POLLHUP)) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

  // True when the server closes the connection in time; lines still coming
  // before that are read and dropped.
  bool WaitForClose(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + test_time::Scaled(timeout);
    while (!ended) {
      received.clear();
      if (!Receive(deadline) && !ended) return false;
    }
    return true;
  }

 private:
  bool WaitFor(short events, Clock::time_point deadline) {
    for (;;) {
      // Rounded up, and polled once more at the deadline: a wait shorter
      // than a millisecond must still see what has arrived.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      const int wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
      pollfd p{fd, events, 0};
      const int ready = poll(&p, 1, wait);
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
      if (ready == 0 && wait == 0) return false;
    }
  }
  // Appends what arrives next; false at the end of the connection or the deadline.
  bool Receive(Clock::time_point deadline) {
    if (ended || !WaitFor(POLLIN, deadline)) return false;
    char chunk[64 * 1024];
    const ssize_t n = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      received.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    ended = true;  // closed, or reset
    return false;
  }

  int fd = -1;
  bool ended = false;
  std::string received;
};
