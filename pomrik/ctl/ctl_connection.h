// pomrikctl's connection to the controller's control socket: whole lines
// out, whole lines in.
#pragma once

#include <string>

#include "line_buffer.h"

class TCtlConnection {
 public:
  TCtlConnection() = default;
  ~TCtlConnection();
  TCtlConnection(const TCtlConnection&) = delete;
  TCtlConnection& operator=(const TCtlConnection&) = delete;

  // Connects to the socket at `path`; false with the reason.
  bool Open(const std::string& path, std::string& why);
  // Sends the line and its line feed.
  bool SendLine(const std::string& line);
  // The next line, waiting at most `timeoutMs` (-1: as long as it takes).
  // False when none comes in time, the connection ends or a line is too long.
  bool ReadLine(std::string& line, int timeoutMs);

 private:
  int fd = -1;
  // The controller's lines are not longer than a request may be, and the
  // longest answer is far shorter; anything beyond is no answer.
  TLineBuffer input{1024 * 1024};
};
