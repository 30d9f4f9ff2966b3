/*
 * Derives the control socket's folder and path from XDG_RUNTIME_DIR, and refuses an unset,
 * relative or overlong value.
 */
#include "control_socket_path.h"

#include <sys/un.h>

#include <cstdlib>

bool TControlSocketPath::Resolve(std::string& folder, std::string& socket, std::string& why) {
  // Both outputs stay empty on any failure.
  folder.clear();
  socket.clear();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    why = "XDG_RUNTIME_DIR is not set";
    return false;
  }
  if (*runtime != '/') {
    why = "XDG_RUNTIME_DIR is not an absolute path";
    return false;
  }
  std::string base(runtime);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // Trailing slashes go first: "/run/user/5/" gives "/run/user/5/zarvelin", and "/" alone gives
  // "/zarvelin".
  const std::string folderPath = (base == "/" ? std::string() : base) + "/" + FOLDER_NAME;
  const std::string socketPath = folderPath + "/" + SOCKET_NAME;
  // Equal is refused too, since sun_path needs room for the closing NUL.
  if (socketPath.size() >= sizeof(sockaddr_un::sun_path)) {
    why = "the socket's path " + socketPath + " is too long for a socket";
    return false;
  }
  folder = folderPath;
  socket = socketPath;
  why.clear();
  return true;
}
