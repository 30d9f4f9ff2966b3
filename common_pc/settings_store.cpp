#include "settings_store.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace {

wxString AbsoluteFolderFromEnvironment(const wxString& variable) {
  wxString value;
  if (!wxGetEnv(variable, &value)) return wxString();
  // The XDG rules ignore relative entries.
  return value.StartsWith("/") ? value : wxString();
}

}  // namespace

TSettingsStore::TSettingsStore(const wxString& vendor, const wxString& program)
    : vendor(vendor), program(program) {}

wxString TSettingsStore::UserConfigFolder() {
  const wxString folder = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME");
  if (!folder.empty()) return folder;
  return wxFileName(wxGetHomeDir(), wxString()).GetPath() + "/.config";
}

wxString TSettingsStore::UserFilePath() const {
  return UserConfigFolder() + "/" + vendor + "/" + program + ".conf";
}

wxString TSettingsStore::MachineFilePath() const {
  wxString folder = "/etc/xdg";
  wxString dirs;
  if (wxGetEnv("XDG_CONFIG_DIRS", &dirs)) {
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
