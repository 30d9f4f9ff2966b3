#include "running_controller.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t MAX_COMMAND_LINE = 200;

// The peer's credentials of a connection to `path`; false when none answers.
bool PeerOf(const std::string& path, ucred& peer) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // A listening socket takes the connection into its backlog at once, or
  // refuses it: nothing to wait for.
  socklen_t length = sizeof peer;
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
                  peer.pid > 0;
  close(fd);
  return ok;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The NUL-separated arguments as one printable line, bounded.
std::string CommandLine(pid_t pid) {
  std::string text = ReadAll("/proc/" + std::to_string(pid) + "/cmdline");
  while (!text.empty() && text.back() == '\0') text.pop_back();
  for (char& c : text) {
    if (c == '\0') c = ' ';
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  if (text.size() > MAX_COMMAND_LINE) text = text.substr(0, MAX_COMMAND_LINE) + "...";
  return text;
}

// The service unit whose control group holds the process, if any: the last
// part of its path in the unified hierarchy ("0::/user.slice/.../pomrik.service").
std::string ServiceUnit(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cgroup");
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("0::", 0) != 0) continue;
    const std::string last = line.substr(line.rfind('/') + 1);
    const std::string suffix = ".service";
    if (last.size() > suffix.size() && last.compare(last.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        last.rfind("user@", 0) != 0)
      return last;
  }
  return std::string();
}

int PidFdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

int PidFdSendSignal(int pidFd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidFd, signal, nullptr, 0));
}

}  // namespace

TRunningController TRunningController::Find(const std::string& path) {
  TRunningController running;
  ucred peer{};
  if (!PeerOf(path, peer) || peer.uid != getuid()) return running;
  running.found = true;
  running.pid = peer.pid;
  running.commandLine = CommandLine(peer.pid);
  running.unit = ServiceUnit(peer.pid);
  return running;
}

std::string TRunningController::Describe() const {
  std::string text = (commandLine.empty() ? std::string("a controller") : commandLine) + ", pid " + std::to_string(pid);
  if (!unit.empty()) text += ", the service " + unit;
  return text;
}

bool TRunningController::Stop(std::chrono::milliseconds patience, std::string& why) const {
  if (!found) {
    why = "no controller answers at the control socket";
    return false;
  }
  // Held from now on, the descriptor stands for this process and no other
  // that might take its number once it has ended.
  const int pidFd = PidFdOpen(pid);
  if (pidFd < 0) {
    const int error = errno;
    if (error == ESRCH) return true;  // ended already
    why = "cannot watch process " + std::to_string(pid) + ": " + std::strerror(error);
    return false;
  }
  if (PidFdSendSignal(pidFd, SIGTERM) != 0 && errno != ESRCH) {
    why = "cannot end process " + std::to_string(pid) + ": " + std::strerror(errno);
    close(pidFd);
    return false;
  }
  // The descriptor becomes readable when the process has ended.
  pollfd ended{pidFd, POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int result = 0;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    result = poll(&ended, 1, static_cast<int>(left > 0 ? left : 0));
    if (result >= 0 || errno != EINTR) break;
  }
  close(pidFd);
  if (result > 0) return true;
  why = "process " + std::to_string(pid) + " has not ended within " +
        std::to_string((patience.count() + 999) / 1000) + " s";
  return false;
}
