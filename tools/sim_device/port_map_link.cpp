#include "port_map_link.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "port_map.h"

namespace {

// A new link beside the entry, renamed over it: readers never see it missing.
std::string ReplaceLink(const std::string& entry, const std::string& target) {
  const std::string temporary = entry + ".new." + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  if (::symlink(target.c_str(), temporary.c_str()) < 0)
    return "symlink " + temporary + ": " + strerror(errno);
  if (::rename(temporary.c_str(), entry.c_str()) < 0) {
    const std::string text = "rename " + entry + ": " + strerror(errno);
    ::unlink(temporary.c_str());
    return text;
  }
  return std::string();
}

}  // namespace

std::string PortMapLink::Create(int number, const std::string& target) {
  Remove();
  if (number < 1 || number > 255) return "port number out of range";
  const std::string folder(PortMap::Folder().fn_str());
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "create " + folder + ": " + error.message();
  const std::string entry = folder + "/COM" + std::to_string(number);
  const std::string result = ReplaceLink(entry, target);
  if (!result.empty()) return result;
  portNumber = number;
  entryPath = entry;
  return std::string();
}

std::string PortMapLink::Retarget(const std::string& target) {
  if (!IsLinked()) return "not linked";
  return ReplaceLink(entryPath, target);
}

void PortMapLink::Remove() {
  if (!IsLinked()) return;
  ::unlink(entryPath.c_str());
  portNumber = 0;
  entryPath.clear();
}
