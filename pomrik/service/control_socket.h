// The listening end of the control socket: a Unix stream socket in a folder
// of the user's runtime folder that only the user may enter.
//
// The folder is made with mode 0700; an existing one must be a real folder
// of this user, closed to group and others, or the socket is not made. A
// lock file beside the socket, held while the socket is open, tells a second
// copy of the program that the socket is taken: it leaves it alone. A socket
// file left by a copy that was killed is replaced.
#pragma once

#include <string>

class TControlSocket {
 public:
  TControlSocket() = default;
  ~TControlSocket() { Close(); }
  TControlSocket(const TControlSocket&) = delete;
  TControlSocket& operator=(const TControlSocket&) = delete;

  // Listens on `path` in `folder` (TControlSocketPath); false with the reason.
  bool Open(const std::string& folder, const std::string& path, std::string& why);
  // Stops listening, removes the socket file and lets the lock go.
  void Close();

  bool IsOpen() const { return listenFd >= 0; }
  // The last Open failed because another copy holds the lock.
  bool IsTakenByAnother() const { return taken; }
  // Non-blocking, close-on-exec.
  int Fd() const { return listenFd; }
  const std::string& Path() const { return socketPath; }

  static constexpr const char* LOCK_NAME = "pomrik.lock";
  static constexpr int BACKLOG = 64;

 private:
  int listenFd = -1;
  int lockFd = -1;
  bool taken = false;
  std::string socketPath;
};
