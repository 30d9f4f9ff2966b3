// Who asked for an action on a port: the panel (the window's buttons, keys
// and menus, the operator at the station), or a client of the control
// socket, named by what the kernel says of the peer of its connection.
#pragma once

#include <sys/types.h>

#include <string>

struct TActionOrigin {
  bool client = false;
  // A client's process, user id, user name and program name (as the
  // process table has it); empty names when they could not be found.
  pid_t pid = 0;
  uid_t uid = 0;
  std::string user;
  std::string program;

  static TActionOrigin Panel() { return TActionOrigin(); }
  static TActionOrigin Client(pid_t pid, uid_t uid, std::string user, std::string program);

  // "the panel", "pomrikctl (pid 4242, user bob)".
  std::string Describe() const;
};
