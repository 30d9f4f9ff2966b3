// The per-user port map: "\\.\COMn" names to device paths.
#include "port_map.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include <atomic>

#include "settings_store.h"
#include "wx_modification.h"
#include "zarvelin_version.h"

namespace PortMap {

namespace {

const char PORT_NAME_PREFIX[] = "\\\\.\\";  // backslash backslash dot backslash
const char PORT_LABEL_PREFIX[] = "COM";

std::atomic<const char*> assignCommandHint{
    "\"Assign serial device...\" (in the configurator's Port menu, or in a controller "
    "panel's context menu)"};

wxString FromFileSystem(const char* text) { return wxString(text, *wxConvFileName); }

}  // namespace

void SetAssignCommandHint(const char* hint) { assignCommandHint = hint; }

const char* AssignCommandHint() { return assignCommandHint; }

wxString PortLabel(int number) { return MyFormat("%s%d", PORT_LABEL_PREFIX, number); }

wxString PortName(int number) { return PORT_NAME_PREFIX + PortLabel(number); }

wxString Folder() { return TSettingsStore::UserConfigFolder() + "/" ZARVELIN_VENDOR "/ports"; }

bool ParsePortName(const wxString& path, int& number) {
  const wxString prefix = wxString(PORT_NAME_PREFIX) + PORT_LABEL_PREFIX;
  if (path.length() <= prefix.length() || !path.Left(prefix.length()).IsSameAs(prefix, false))
    return false;
  const wxString digits = path.Mid(prefix.length());
  if (digits.length() > 3 || digits[0] == '0') return false;
  int value = 0;
  for (size_t i = 0; i < digits.length(); ++i) {
    const auto c = digits[i].GetValue();
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<int>(c - '0');
  }
  if (value < 1 || value > 255) return false;
  number = value;
  return true;
}

wxString PathToOpen(const wxString& path) {
  int number = 0;
  if (!ParsePortName(path, number)) return path;
  const wxString entry = Folder() + "/" + PortLabel(number);
  struct stat info;
  // lstat: a link counts even when its target is missing, so the open fails
  // on the mapped device and the message names it.
  if (::lstat(entry.fn_str(), &info) == 0) return entry;
  return MyFormat("/dev/ttyS%d", number - 1);
}

wxString ResolvedDevice(const wxString& path) {
  const wxCharBuffer name = path.fn_str();
  char resolved[PATH_MAX];
  if (::realpath(name, resolved)) return FromFileSystem(resolved);
  char target[PATH_MAX];
  const ssize_t length = ::readlink(name, target, sizeof target - 1);
  if (length > 0) {
    target[length] = '\0';
    wxString result = FromFileSystem(target);
    // A relative target is relative to the folder of the link.
    if (!result.StartsWith("/")) result = wxFileName(path).GetPath() + "/" + result;
    return result;
  }
  return path;
}

}  // namespace PortMap
