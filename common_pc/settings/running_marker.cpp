#include "running_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>

#include "private_folder.h"
#include "settings_store.h"
#include "zarvelin_version.h"

namespace {

// The marker's folder: in the runtime folder when there is one (`inRuntime`),
// where another user could have put a folder or a link of theirs first; else
// in the settings folder.
wxString MarkerFolder(bool& inRuntime) {
  wxString runtime;
  inRuntime = wxGetEnv("XDG_RUNTIME_DIR", &runtime) && runtime.StartsWith("/") && wxFileName::DirExists(runtime);
  if (inRuntime) return runtime + "/" + ZARVELIN_VENDOR;
  return TSettingsStore::UserConfigFolder() + "/" + ZARVELIN_VENDOR;
}

// The marker's folder, made if need be; false when it is not fit to hold it:
// in the runtime folder only a folder of the user's own that nobody else may
// enter, as for the control socket.
bool MarkerFolderFit(const wxString& folder, bool inRuntime) {
  std::string why;
  if (inRuntime) return MakeOwnPrivateFolder(std::string(folder.fn_str()), why);
  wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
  return true;
}

}  // namespace

wxString TRunningMarker::PathOf(const wxString& name) {
  bool inRuntime;
  return MarkerFolder(inRuntime) + "/" + name;
}

TRunningMarker::TRunningMarker(const wxString& name) {
  bool inRuntime;
  const wxString folder = MarkerFolder(inRuntime);
  if (!MarkerFolderFit(folder, inRuntime)) return;
  const wxString path = folder + "/" + name;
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
  bool inRuntime;
  const wxString folder = MarkerFolder(inRuntime);
  // A marker in a folder that is not the user's own tells nothing.
  if (inRuntime && !MarkerFolderFit(folder, inRuntime)) return false;
  const int probe = open((folder + "/" + name).fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (probe < 0) return false;
  const bool held = flock(probe, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
  close(probe);  // also drops the lock if we got it
  return held;
}
