// A bare pseudo-terminal pair for tests that feed exact bytes to the link code:
// the test writes and reads the master side, the code under test opens the slave.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class PtyPair {
 public:
  PtyPair() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    grantpt(master);
    unlockpt(master);
    slavePath = ptsname(master);
    // Keep one slave descriptor so the master never sees a hang-up between opens.
    keeper = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    tcgetattr(keeper, &raw);
    cfmakeraw(&raw);
    tcsetattr(keeper, TCSANOW, &raw);
  }
  ~PtyPair() {
    if (keeper >= 0) close(keeper);
    if (master >= 0) close(master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& Path() const { return slavePath; }

  void Send(const std::vector<uint8_t>& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
      if (n > 0) done += static_cast<size_t>(n);
    }
  }

  // Everything that arrives until `quiet` passes without a byte.
  std::vector<uint8_t> Drain(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) const {
    std::vector<uint8_t> bytes;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, static_cast<int>(quiet.count())) > 0 && (p.revents & POLLIN)) {
      uint8_t chunk[512];
      const ssize_t n = read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
  }

  // Hang up: the code under test sees its line go away.
  void Unplug() {
    close(keeper);
    close(master);
    keeper = master = -1;
  }

 private:
  int master = -1;
  int keeper = -1;
  std::string slavePath;
};
