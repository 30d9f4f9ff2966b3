// Where the controller's control socket lies: $XDG_RUNTIME_DIR/zarvelin/pomrik.sock.
// The runtime folder belongs to the user alone and goes with the session, so
// nobody else can reach the socket and a stale one goes at log-out.
#pragma once

#include <cstddef>
#include <string>

class TControlSocketPath {
 public:
  static constexpr const char* FOLDER_NAME = "zarvelin";
  static constexpr const char* SOCKET_NAME = "pomrik.sock";

  // The folder and the socket's path from $XDG_RUNTIME_DIR; false with the
  // reason in `why` when there is no usable runtime folder or the path would
  // not fit a socket address.
  static bool Resolve(std::string& folder, std::string& socket, std::string& why);
};
