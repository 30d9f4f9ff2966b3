#include "private_folder.h"

#include <errno.h>
#include <sys/stat.h>

#include <string>

#include "system_error_text.h"

wxString MakePrivateFolders(const wxString& folder) {
  const wxCharBuffer native = folder.fn_str();
  const std::string path = native.data() ? native.data() : "";
  if (path.empty()) return SystemErrorText(ENOENT);
  // Each level in turn, from the top: mkdir's mode applies to the new folder only.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string level = path.substr(0, end);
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
