/*
 * Reads a connection's peer credentials through SO_PEERCRED into a client origin. The user's name
 * comes later from the password database and the program's name from the process table; each is
 * left empty when its look-up fails.
 */
#include "peer_origin.h"

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string UserName(uid_t uid) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system sets no bound, and then 16384 bytes serve as the buffer.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  // Both a failed look-up and a uid with no entry give an empty name.
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::string();
  return found->pw_name;
}

// The program's name as the process table keeps it (15 bytes at most), made
// printable: it is whatever the client chose.
std::string ProgramName(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return name;
}

}  // namespace

TActionOrigin PeerOrigin(int fd) {
  ucred peer {};
  socklen_t length = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
    return TActionOrigin::Client(0, 0, std::string(), std::string());
  return TActionOrigin::Client(peer.pid, peer.uid, std::string(), std::string());
}

void NamePeer(TActionOrigin& origin) {
  // Panel origins and peers read as process 0 get no names.
  if (!origin.client || origin.pid <= 0) return;
  origin.user = UserName(origin.uid);
  origin.program = ProgramName(origin.pid);
}
