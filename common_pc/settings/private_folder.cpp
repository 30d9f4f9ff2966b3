/*
 * Makes folders with mode 0700 through raw POSIX calls and turns failures into text.
 * MakePrivateFolders builds a whole path level by level. MakeOwnPrivateFolder makes one folder and
 * then checks its type, owner and permission bits.
 */
#include "private_folder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "system_error_text.h"

wxString MakePrivateFolders(const wxString& folder) {
  const wxCharBuffer native = folder.fn_str();
  const std::string path = native.data() ? native.data() : "";
  if (path.empty()) return SystemErrorText(ENOENT);
  // Each level in turn, from the top: mkdir's mode applies to the new folder only.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string level = path.substr(0, end);
    // A level ending in '/', which a doubled or trailing slash produces, is skipped. EEXIST is
    // accepted here because the final stat decides.
    if (!level.empty() && level.back() != '/' && ::mkdir(level.c_str(), 0700) < 0 &&
        errno != EEXIST)
      return SystemErrorText(errno);
    if (end == std::string::npos) break;
  }
  struct stat info;
  if (::stat(path.c_str(), &info) < 0) return SystemErrorText(errno);
  if (!S_ISDIR(info.st_mode)) return SystemErrorText(ENOTDIR);
  return wxString();
}

namespace {

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

bool MakeOwnPrivateFolder(const std::string& folder, std::string& why) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = SystemError("cannot make the folder " + folder, errno);
    return false;
  }
  struct stat info {};
  // lstat rather than stat, so a symbolic link at the path fails the S_ISDIR test below.
  if (::lstat(folder.c_str(), &info) != 0) {
    why = SystemError("cannot examine the folder " + folder, errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    why = folder + " is not a folder";
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    why = "the folder " + folder + " belongs to another user";
    return false;
  }
  // 077 covers all group and other bits; mode 0750, for example, is refused and reported as
  // "0750".
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    why = "the folder " + folder + " is open to group or others (mode " + mode + ", it must be 0700)";
    return false;
  }
  return true;
}
