/*
 * Implements pomrikctl's end of the control socket over a Unix stream socket that is non-blocking
 * from its creation. Open connects and retries with a growing pause while the controller's queue
 * is full. SendLine and ReadLine loop over send and recv and wait in poll for readiness. Each of
 * these calls builds one TDeadline, which limits the whole call. Open must succeed before the
 * other two are used; the descriptor is closed by the destructor, or by Open itself when it fails.
 */
#include "ctl_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A time limit in milliseconds from now; none for a negative one.
class TDeadline {
 public:
  // A negative limit is clamped to 0 for `at`, which is then never read because `limited` is
  // false.
  explicit TDeadline(int timeoutMs)
      : limited(timeoutMs >= 0), at(Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0))) {}
  // For poll(): what is left (0 once passed), -1 without a limit.
  int Left() const {
    if (!limited) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count();
    // The time left is rounded down to whole milliseconds. With 0.7 ms left, poll gets 0 and
    // returns at once.
    return left <= 0 ? 0 : static_cast<int>(left);
  }
  bool Passed() const { return limited && Clock::now() >= at; }

 private:
  bool limited;
  Clock::time_point at;
};

// Waits until `fd` is ready for `events`; false at the deadline or on an error.
bool WaitFor(int fd, short events, const TDeadline& deadline) {
  for (;;) {
    pollfd ready{fd, events, 0};
    const int result = poll(&ready, 1, deadline.Left());
    if (result > 0) return true;
    // After EINTR the loop polls again with the time left recomputed, so a signal does not stretch
    // the limit. A timeout or any other poll error gives false.
    if (result == 0 || errno != EINTR) return false;
  }
}

std::string Unreached(const std::string& path, int error) {
  struct stat info {};
  // ECONNREFUSED on a path that is gone or is still a socket means nothing listens there; on any
  // other entry it means the path is no socket.
  if (error == ENOENT || (error == ECONNREFUSED && (lstat(path.c_str(), &info) != 0 || S_ISSOCK(info.st_mode))))
    return "no controller is running (nothing answers at " + path + ")";
  if (error == ECONNREFUSED) return path + " is not a socket";
  return "cannot reach the controller at " + path + ": " + std::strerror(error);
}

}  // namespace

TCtlConnection::~TCtlConnection() {
  if (fd >= 0) close(fd);
}

bool TCtlConnection::Open(const std::string& path, std::string& why, int timeoutMs) {
  sockaddr_un address{};
  // sun_path must hold the path and its terminating zero, hence >=; the memcpy below copies that
  // zero as well.
  if (path.size() >= sizeof address.sun_path) {
    why = "the socket's path " + path + " is too long";
    return false;
  }
  // Non-blocking: a controller whose queue of connections is full refuses at
  // once instead of holding us in connect().
  fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    why = std::string("cannot make a socket: ") + std::strerror(errno);
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const TDeadline deadline(timeoutMs);
  auto pause = std::chrono::milliseconds(1);
  int error = 0;
  for (;;) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    error = errno;
    if (error == EINTR) continue;
    // On a non-blocking socket connect may answer EINPROGRESS. Writability, followed by an
    // SO_ERROR of 0, then tells that the connection was made.
    if (error == EINPROGRESS) {
      socklen_t length = sizeof error;
      if (WaitFor(fd, POLLOUT, deadline) && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
          error == 0)
        return true;
      // A wait that ran out or failed, or a failed getsockopt, leaves EINPROGRESS, and that is
      // reported as a timeout. An error the socket itself reports goes to Unreached.
      if (error == EINPROGRESS || error == 0) error = ETIMEDOUT;
      break;
    }
    // The controller's queue of new connections is full: it may still take
    // ours before the time is up. Nothing to wait on but the clock.
    if (error != EAGAIN) break;
    if (deadline.Passed()) {
      error = ETIMEDOUT;
      break;
    }
    const int left = deadline.Left();
    std::this_thread::sleep_for(left < 0 ? pause : std::min(pause, std::chrono::milliseconds(left)));
    // The pauses run 1, 2, 4 and so on, up to 50 ms, each cut to the time left. With no limit,
    // Open retries for as long as the queue stays full.
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  why = error == ETIMEDOUT ? "the controller at " + path + " does not take the connection" : Unreached(path, error);
  // On failure the socket is closed and fd goes back to -1, so the destructor has nothing left to
  // close.
  close(fd);
  fd = -1;
  return false;
}

bool TCtlConnection::SendLine(const std::string& line, int timeoutMs) {
  const std::string bytes = line + "\n";
  const TDeadline deadline(timeoutMs);
  size_t done = 0;
  while (done < bytes.size()) {
    // With MSG_NOSIGNAL, a controller that has closed its end gives EPIPE here instead of a
    // SIGPIPE that would end pomrikctl.
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else
      return false;
  }
  return true;
}

// Lines already in the buffer are handed out first without touching the socket, so one chunk that
// holds several lines serves several calls.
bool TCtlConnection::ReadLine(std::string& line, int timeoutMs) {
  const TDeadline deadline(timeoutMs);
  for (;;) {
    switch (input.Next(line)) {
      case TLineBuffer::LINE: return true;
      case TLineBuffer::TOO_LONG: return false;
      case TLineBuffer::NO_LINE: break;
    }
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    char chunk[16 * 1024];
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // recv returning 0 means the controller closed the connection. A part line still in the buffer
    // is not returned.
    if (n <= 0) return false;
    input.Append(chunk, static_cast<size_t>(n));
  }
}
