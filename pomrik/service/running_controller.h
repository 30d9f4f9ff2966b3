// The controller that serves the control socket when this one cannot take
// it: which process it is, what program (a window, or the program without a
// display, perhaps as the user service), and, when the user wants it, its
// end, so that this one can take over its serial lines. Two controllers on
// the same lines would take turns failing to open them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

struct TRunningController {
  bool found = false;
  pid_t pid = 0;
  // Its command line, made printable ("pomrik --headless").
  std::string commandLine;
  // The systemd unit it runs in, when it is a service ("pomrik.service").
  std::string unit;

  // Asks the process that listens at the socket `path` who it is (the
  // kernel's credentials of the socket's peer); not found when nothing
  // answers there, or the answer is not of this user.
  static TRunningController Find(const std::string& path);

  // "pomrik --headless, pid 1234, the service pomrik.service".
  std::string Describe() const;

  // Asks it to end (SIGTERM: it saves its settings and closes its lines) and
  // waits until it has, at most `patience`. False, with the reason, when it
  // could not be asked or has not ended in time.
  bool Stop(std::chrono::milliseconds patience, std::string& why) const;
};
