#include "settings_store.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "file_config_parse.h"

namespace {

// The controller's workers reach these through the port map. wxGetEnv and
// wxGetHomeDir keep their result in one unlocked static buffer, so two
// threads asking at once corrupt the heap: read the environment directly.
wxString Environment(const char* variable) {
  const char* value = ::getenv(variable);
  return value ? wxString(value, *wxConvFileName) : wxString();
}

wxString AbsoluteFolderFromEnvironment(const char* variable) {
  const wxString value = Environment(variable);
  // The XDG rules ignore relative entries.
  return value.StartsWith("/") ? value : wxString();
}

// $HOME, or the user's home folder from the password database.
wxString HomeFolder() {
  const wxString home = Environment("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return wxString(found->pw_dir, *wxConvFileName);
  return "/";
}

}  // namespace

TSettingsStore::TSettingsStore(const wxString& vendor, const wxString& program)
    : vendor(vendor), program(program) {}

wxString TSettingsStore::UserConfigFolder() {
  const wxString folder = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME");
  if (!folder.empty()) return folder;
  wxString home = HomeFolder();
  while (home.EndsWith("/")) home.RemoveLast();
  return home + "/.config";
}

wxString TSettingsStore::UserFilePath() const {
  return UserConfigFolder() + "/" + vendor + "/" + program + ".conf";
}

wxString TSettingsStore::MachineFilePath() const {
  wxString folder = "/etc/xdg";
  const wxString dirs = Environment("XDG_CONFIG_DIRS");
  if (!dirs.empty()) {
    // The first absolute entry is the most important machine-wide folder.
    wxStringTokenizer entries(dirs, ":");
    while (entries.HasMoreTokens()) {
      const wxString entry = entries.GetNextToken();
      if (entry.StartsWith("/")) {
        folder = entry;
        break;
      }
    }
  }
  return folder + "/" + vendor + "/" + program + ".conf";
}

std::unique_ptr<wxFileConfig> TSettingsStore::Open() const {
  wxLogNull quiet;  // a missing or damaged file reads as empty, not as a pop-up
  const TFileConfigParse tolerant;
  auto store = std::make_unique<wxFileConfig>(
      program, vendor, UserFilePath(), MachineFilePath(),
      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, wxConvUTF8);
  store->SetUmask(077);  // the settings hold file paths: keep them private to the user
  return store;
}

bool TSettingsStore::Flush(wxFileConfig& store) const {
  wxLogNull quiet;  // the caller reports a failure in its own words
  const wxFileName file(UserFilePath());
  // wxFileConfig writes a temporary file and renames it over the old one, so a
  // failed write never leaves a half-written store behind.
  if ((file.DirExists() || wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL)) &&
      store.Flush())
    return true;
  store.DisableAutoSave();  // or its destructor would try again, noisily
  return false;
}
