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

namespace {

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The folder exists (made now or before) and is fit to hold the socket.
bool CheckFolder(const std::string& folder, std::string& why) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = SystemError("cannot make the folder " + folder, errno);
    return false;
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    why = SystemError("cannot examine the folder " + folder, errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    why = folder + " is not a folder";
    return false;
  }
  if (info.st_uid != geteuid()) {
    why = "the folder " + folder + " belongs to another user";
    return false;
  }
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    why = "the folder " + folder + " is open to group or others (mode " + mode + ", it must be 0700)";
    return false;
  }
  return true;
}

}  // namespace

bool TControlSocket::Open(const std::string& folder, const std::string& path, std::string& why) {
  Close();
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    why = "the socket's path " + path + " is too long";
    return false;
  }
  if (!CheckFolder(folder, why)) return false;

  const std::string lockPath = folder + "/" + LOCK_NAME;
  lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) {
    why = SystemError("cannot open " + lockPath, errno);
    return false;
  }
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    why = errno == EWOULDBLOCK ? "another copy of the program serves " + path
                               : SystemError("cannot lock " + lockPath, errno);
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
