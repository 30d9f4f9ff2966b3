#include "settings_store.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "atomic_file.h"
#include "file_config_parse.h"
#include "private_folder.h"
#include "utf8_file_conv.h"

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
      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, TUtf8FileConv());
  // Only Save writes the file (wxFileConfig's own writing deletes the old file
  // before it renames the new one over it).
  store->DisableAutoSave();
  return store;
}

wxString TSettingsStore::Save(wxFileConfig& store) const {
  const wxString path = UserFilePath();
  const wxString folderError = MakePrivateFolders(wxFileName(path).GetPath());
  if (!folderError.empty()) return folderError;
  // The settings hold file paths: a new file is the user's alone.
  return SaveFileConfig(store, path, TNewFileMode::USER_ONLY);
}
