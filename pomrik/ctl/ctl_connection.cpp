#include "ctl_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

TCtlConnection::~TCtlConnection() {
  if (fd >= 0) close(fd);
}

bool TCtlConnection::Open(const std::string& path, std::string& why) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    why = "the socket's path " + path + " is too long";
    return false;
  }
  fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = std::string("cannot make a socket: ") + std::strerror(errno);
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  const int error = errno;
  if (error == ENOENT || error == ECONNREFUSED)
    why = "no controller is running (nothing answers at " + path + ")";
  else
    why = "cannot reach the controller at " + path + ": " + std::strerror(error);
  close(fd);
  fd = -1;
  return false;
}

bool TCtlConnection::SendLine(const std::string& line) {
  const std::string bytes = line + "\n";
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return false;
  }
  return true;
}

bool TCtlConnection::ReadLine(std::string& line, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    switch (input.Next(line)) {
      case TLineBuffer::LINE: return true;
      case TLineBuffer::TOO_LONG: return false;
      case TLineBuffer::NO_LINE: break;
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      wait = static_cast<int>(left);
    }
    pollfd ready{fd, POLLIN, 0};
    const int result = poll(&ready, 1, wait);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;
    char chunk[16 * 1024];
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    input.Append(chunk, static_cast<size_t>(n));
  }
}
