#include "running_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>

#include "settings_store.h"
#include "zarvelin_version.h"

namespace {

wxString MarkerFolder() {
  wxString runtime;
  if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && runtime.StartsWith("/") && wxFileName::DirExists(runtime))
    return runtime + "/" + ZARVELIN_VENDOR;
  return TSettingsStore::UserConfigFolder() + "/" + ZARVELIN_VENDOR;
}

}  // namespace

wxString TRunningMarker::PathOf(const wxString& name) { return MarkerFolder() + "/" + name; }

TRunningMarker::TRunningMarker(const wxString& name) {
  const wxString path = PathOf(name);
  wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
  // O_NOFOLLOW: a link planted in place of the marker is not followed.
  fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  int result;
  do result = flock(fd, LOCK_SH); while (result < 0 && errno == EINTR);
  if (result < 0) {
    close(fd);
    fd = -1;
  }
}

TRunningMarker::~TRunningMarker() {
  // The file stays: removing it could race with a copy that just opened it.
  if (fd >= 0) close(fd);
}

bool TRunningMarker::IsRunning(const wxString& name) {
  const int probe = open(PathOf(name).fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (probe < 0) return false;
  const bool held = flock(probe, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
  close(probe);  // also drops the lock if we got it
  return held;
}
