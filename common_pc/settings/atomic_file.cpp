#include "atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <fstream>
#include <vector>

#include "system_error_text.h"

namespace {

constexpr int MAX_LINK_HOPS = 40;  // as the kernel's own limit

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows `path` through symbolic links to the file they finally lead to
// (which need not exist yet). Sets errno and returns false on a loop or an
// unreadable link.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) < 0) return errno == ENOENT;
    if (!S_ISLNK(info.st_mode)) return true;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::string next(target.data(), static_cast<size_t>(length));
    // A relative target counts from the link's folder.
    if (next.empty() || next[0] != '/') next = FolderOf(path) + "/" + next;
    path = next;
  }
  errno = ELOOP;
  return false;
}

// The process's umask, read without changing it (umask() would set it, which
// races with any other thread that creates a file meanwhile).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      std::string value;
      status >> value;
      return static_cast<mode_t>(std::strtoul(value.c_str(), nullptr, 8) & 0777);
    }
    status.ignore(4096, '\n');
  }
  return 022;
}

bool WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// The rename is on the disk only once the folder is: after a power cut the
// name could otherwise still lead to the old file. A file system that cannot
// sync folders has nothing to sync; the new content is in place either way.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The system's reason for errno after removing our own temporary file.
wxString FailWithout(const std::string& temporary) {
  const int error = errno;
  ::unlink(temporary.c_str());  // the file we created exclusively, under our unique name
  return SystemErrorText(error);
}

}  // namespace

wxString ReplaceFileContents(const wxString& path, const std::string& contents,
                             TNewFileMode newFile) {
  const wxCharBuffer native = path.fn_str();
  std::string target = native.data() ? native.data() : "";
  if (target.empty()) return SystemErrorText(ENOENT);
  if (!FollowLinks(target)) return SystemErrorText(errno);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return SystemErrorText(errno);
  if (exists && S_ISDIR(old.st_mode)) return SystemErrorText(EISDIR);
  // Never rename over a device, a pipe or a socket (think of /dev/null as root).
  if (exists && !S_ISREG(old.st_mode)) return "Not a regular file";

  // Hidden, and with no extension a file dialog's filter would match. The name
  // is shortened so that the temporary name fits where the target's name did.
  const std::string folder = FolderOf(target);
  std::string pattern = folder + "/." + NameOf(target).substr(0, 200) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // exclusive, mode 0600
  if (fd < 0) return SystemErrorText(errno);
  const std::string temporary(name.data());

  const mode_t mode = exists ? (old.st_mode & 07777)
                             : (newFile == TNewFileMode::USER_ONLY ? 0600 : (0666 & ~CurrentUmask()));
  // A file of another owner (root editing a user's file) keeps its owner where
  // the system lets us; where not, it becomes ours, as any saved file would.
  if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
    const int refused = ::fchown(fd, old.st_uid, old.st_gid);
    (void)refused;
  }
  if (!WriteAll(fd, contents) || ::fchmod(fd, mode) < 0 || ::fsync(fd) < 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return FailWithout(temporary);
  }
  // close reports what a network file system could not write back.
  if (::close(fd) < 0) return FailWithout(temporary);
  if (::rename(temporary.c_str(), target.c_str()) < 0) return FailWithout(temporary);
  SyncFolder(folder);
  return wxString();
}

wxString SaveFileConfig(wxFileConfig& store, const wxString& path, TNewFileMode newFile) {
  wxMemoryOutputStream text;
  {
    wxLogNull quiet;  // writing into memory does not fail
    store.Save(text, wxConvUTF8);
  }
  std::string contents(text.GetLength(), '\0');
  text.CopyTo(contents.data(), contents.size());
  return ReplaceFileContents(path, contents, newFile);
}
