// pomrikctl's connection to the controller's control socket: whole lines
// out, whole lines in. Nothing waits longer than it is given: a controller
// that is frozen, or whose queue of new connections is full, costs the
// caller its time limit, not its life.
#pragma once

#include <string>

#include "line_buffer.h"

class TCtlConnection {
 public:
  TCtlConnection() = default;
  ~TCtlConnection();
  TCtlConnection(const TCtlConnection&) = delete;
  TCtlConnection& operator=(const TCtlConnection&) = delete;

  // Connects to the socket at `path`, waiting at most `timeoutMs` (-1: as
  // long as it takes) for the controller to take the connection; false with
  // the reason.
  bool Open(const std::string& path, std::string& why, int timeoutMs = -1);
  // Sends the line and its line feed within `timeoutMs` (-1: no limit).
  bool SendLine(const std::string& line, int timeoutMs = -1);
  // The next line, waiting at most `timeoutMs` (-1: as long as it takes).
  // False when none comes in time, the connection ends or a line is too long.
  bool ReadLine(std::string& line, int timeoutMs);

 private:
  int fd = -1;
  // The controller's lines are not longer than a request may be, and the
  // longest answer is far shorter; anything beyond is no answer.
  TLineBuffer input{1024 * 1024};
};
