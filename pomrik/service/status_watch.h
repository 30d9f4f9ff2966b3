// What the watching clients are told: for every port, a change of its
// connection, and every status the device sends that differs from the one
// told before. Compares snapshots with the last ones looked at.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "port_snapshot.h"

class TStatusWatch {
 public:
  struct TEventLine {
    std::string port;  // the label of the port it concerns
    std::string line;
  };

  // Takes the ports as they are as the starting point, telling nothing.
  void Reset(const std::vector<TPortSnapshot>& ports);
  // The event lines for what changed in `ports` since the last look, in
  // port order; a port connected anew gets its connection event first, then
  // its first status. Ports not in `ports` are left as they were.
  std::vector<TEventLine> Changes(const std::vector<TPortSnapshot>& ports);

 private:
  struct TSeen {
    bool connected = false;
    bool hasStatus = false;
    TStatus_Qdr status;
  };
  static TSeen SeenOf(const TPortSnapshot& port);

  std::map<int, TSeen> seen;  // by port number
};
