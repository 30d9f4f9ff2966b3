#include "port_map_entry.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace PortMapEntry {

namespace {

std::string TemporaryName(const std::string& entry) {
  static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof LETTERS - 2);
  const size_t slash = entry.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : entry.substr(0, slash);
  const std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
  std::string suffix(6, 'x');
  for (char& c : suffix) c = LETTERS[pick(random)];
  return folder + "/." + name + "." + suffix;
}

// renameat2 with flags; EINVAL (or ENOSYS) when the file system or the kernel
// does not know them.
int RenameWith(const std::string& from, const std::string& to, unsigned flags) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) < 0 ? errno : 0;
}

bool FlagsUnsupported(int error) { return error == EINVAL || error == ENOSYS; }

// A new link to `target` under a unique temporary name beside `entry`.
int MakeTemporaryLink(const std::string& entry, const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(entry);
    if (::symlink(target.c_str(), temporary.c_str()) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Moves `entry` to a new unique name without replacing anything there.
int MoveAside(const std::string& entry, std::string& aside) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    aside = TemporaryName(entry);
    const int error = RenameWith(entry, aside, RENAME_NOREPLACE);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Deletes what sits at our temporary name, after checking it is what we
// think: a link (ours, or the accepted old one) or, if accepted, a file.
void DeleteChecked(const std::string& path) {
  TFound found;
  if (Look(path, found) && !found.isFolder) ::unlink(path.c_str());
}

}  // namespace

bool Look(const std::string& path, TFound& found) {
  found = TFound();
  struct stat info;
  if (::lstat(path.c_str(), &info) < 0) return false;
  found.isLink = S_ISLNK(info.st_mode);
  found.isFolder = S_ISDIR(info.st_mode);
  if (found.isLink) {
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (length > 0) found.linkTarget.assign(target.data(), static_cast<size_t>(length));
  }
  return true;
}

TResult Create(const std::string& entry, const std::string& target) {
  TResult result;
  if (::symlink(target.c_str(), entry.c_str()) < 0) result.error = errno;
  return result;
}

TResult Replace(const std::string& entry, const std::string& target, const TAccept& accept) {
  TResult result;
  std::string temporary;
  if ((result.error = MakeTemporaryLink(entry, target, temporary)) != 0) return result;
  int error = RenameWith(temporary, entry, RENAME_EXCHANGE);
  if (error == ENOENT) {
    // Nothing to replace: the new link goes in unless something came meanwhile.
    error = RenameWith(temporary, entry, RENAME_NOREPLACE);
    if (FlagsUnsupported(error)) error = ::link(temporary.c_str(), entry.c_str()) < 0 ? errno : 0;
    DeleteChecked(temporary);  // our link (moved, so gone; or still here after a failure)
    result.error = error;
    return result;
  }
  if (FlagsUnsupported(error)) {
    // No atomic exchange on this file system: look, then rename at once.
    TFound found;
    if (Look(entry, found) && !accept(found)) {
      DeleteChecked(temporary);
      result.error = EEXIST;
      return result;
    }
    result.error = ::rename(temporary.c_str(), entry.c_str()) < 0 ? errno : 0;
    if (result.error) DeleteChecked(temporary);
    return result;
  }
  if (error != 0) {
    DeleteChecked(temporary);
    result.error = error;
    return result;
  }
  // The old entry now sits at the temporary name, ours at the entry.
  TFound old;
  Look(temporary, old);
  if (accept(old)) {
    DeleteChecked(temporary);
    return result;
  }
  // Swapped back: the refused entry is where it was, our link at the temporary name.
  if ((error = RenameWith(temporary, entry, RENAME_EXCHANGE)) != 0) {
    result.error = error;
    result.keptAt = temporary;
    return result;
  }
  DeleteChecked(temporary);
  result.error = EEXIST;
  return result;
}

TResult Remove(const std::string& entry, const TAccept& accept) {
  TResult result;
  std::string aside;
  int error = MoveAside(entry, aside);
  if (error == ENOENT) return result;
  if (FlagsUnsupported(error)) {
    // No atomic move on this file system: look, then unlink at once.
    TFound found;
    if (!Look(entry, found)) return result;
    if (!accept(found)) {
      result.error = EEXIST;
      return result;
    }
    if (::unlink(entry.c_str()) < 0 && errno != ENOENT) result.error = errno;
    return result;
  }
  if (error != 0) {
    result.error = error;
    return result;
  }
  TFound found;
  Look(aside, found);
  if (accept(found)) {
    if (::unlink(aside.c_str()) < 0) result.error = errno;
    return result;
  }
  error = RenameWith(aside, entry, RENAME_NOREPLACE);
  if (error != 0) {
    result.error = error;
    result.keptAt = aside;
    return result;
  }
  result.error = EEXIST;
  return result;
}

}  // namespace PortMapEntry
