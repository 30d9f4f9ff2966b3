#include "control_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "private_folder.h"

namespace {

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

bool TControlSocket::Open(const std::string& folder, const std::string& path, std::string& why) {
  Close();
  taken = false;
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    why = "the socket's path " + path + " is too long";
    return false;
  }
  if (!MakeOwnPrivateFolder(folder, why)) return false;

  const std::string lockPath = folder + "/" + LOCK_NAME;
  lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) {
    why = SystemError("cannot open " + lockPath, errno);
    return false;
  }
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    taken = errno == EWOULDBLOCK;
    why = taken ? "another copy of the program serves " + path : SystemError("cannot lock " + lockPath, errno);
    Close();
    return false;
  }

  // With the lock held, a socket file there was left by a copy that ended
  // without removing it.
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) {
      why = path + " exists and is not a socket";
      Close();
      return false;
    }
    if (unlink(path.c_str()) != 0) {
      why = SystemError("cannot replace " + path, errno);
      Close();
      return false;
    }
  }

  listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd < 0) {
    why = SystemError("cannot make a socket", errno);
    Close();
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (bind(listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    why = SystemError("cannot make the socket " + path, errno);
    Close();
    return false;
  }
  socketPath = path;
  // The folder keeps others out already; the socket itself says so too.
  if (chmod(path.c_str(), 0600) != 0 || listen(listenFd, BACKLOG) != 0) {
    why = SystemError("cannot listen on " + path, errno);
    Close();
    return false;
  }
  why.clear();
  return true;
}

void TControlSocket::Close() {
  if (listenFd >= 0) {
    close(listenFd);
    listenFd = -1;
  }
  // Only while the lock is ours: then the file is ours too.
  if (!socketPath.empty() && lockFd >= 0) unlink(socketPath.c_str());
  socketPath.clear();
  if (lockFd >= 0) {
    // The lock file stays: removing it could race with a copy that just opened it.
    close(lockFd);
    lockFd = -1;
  }
}
