/*
 * Opens a pseudo-terminal pair for a simulated device in a fixed order: master, grant, unlock,
 * slave name, non-blocking master, then a kept-open slave descriptor that is switched to raw mode.
 * Any failing step closes what was opened and returns "step: reason", so the object is either
 * fully open or fully closed.
 */
#include "pseudo_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

std::string PseudoTerminal::Open() {
  // Reopening first closes any earlier pair.
  Close();
  auto failure = [this](const char* step) {
    // The errno text is taken before Close, whose close calls could change errno.
    const std::string text = std::string(step) + ": " + strerror(errno);
    Close();
    return text;
  };
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return failure("posix_openpt");
  if (::grantpt(master) < 0) return failure("grantpt");
  if (::unlockpt(master) < 0) return failure("unlockpt");
  char name[128];
  // ptsname_r writes into the caller's buffer instead of a static one, so other threads cannot
  // overwrite it.
  if (::ptsname_r(master, name, sizeof name) != 0) return failure("ptsname");
  slavePath = name;
  const int flags = ::fcntl(master, F_GETFL);
  // The non-blocking flag is added to the existing flags, not put in their place.
  if (flags < 0 || ::fcntl(master, F_SETFL, flags | O_NONBLOCK) < 0) return failure("fcntl");

  slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slaveKeeper < 0) return failure("open slave");
  // Raw from the start: a fresh terminal would echo what the device sends.
  termios tio{};
  if (::tcgetattr(slaveKeeper, &tio) < 0) return failure("tcgetattr");
  ::cfmakeraw(&tio);
  // TCSANOW applies the raw settings at once, before any client can open the slave.
  if (::tcsetattr(slaveKeeper, TCSANOW, &tio) < 0) return failure("tcsetattr");
  return std::string();
}

void PseudoTerminal::Close() {
  if (slaveKeeper >= 0) ::close(slaveKeeper);
  if (master >= 0) ::close(master);
  // Both descriptors are marked closed, so a second Close, as in the destructor after Open failed,
  // does nothing.
  slaveKeeper = master = -1;
}
