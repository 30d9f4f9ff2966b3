/*
 * Builds and names the origin of a port action: a default object is the panel, and a client origin
 * carries the peer's process and user.
 */
#include "action_origin.h"

#include <utility>

TActionOrigin TActionOrigin::Client(pid_t pid, uid_t uid, std::string user, std::string program) {
  TActionOrigin origin;
  origin.client = true;
  origin.pid = pid;
  origin.uid = uid;
  origin.user = std::move(user);
  origin.program = std::move(program);
  return origin;
}

std::string TActionOrigin::Describe() const {
  if (!client) return "the panel";
  // Without a user name the numeric id stands in, as in "uid 1000".
  const std::string who = user.empty() ? "uid " + std::to_string(uid) : "user " + user;
  return (program.empty() ? std::string("a client") : program) + " (pid " + std::to_string(pid) + ", " + who + ")";
}
