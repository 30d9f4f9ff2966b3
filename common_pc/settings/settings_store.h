// The per-user settings store on Linux: a text settings file in the XDG config
// folder under the vendor and program names ($XDG_CONFIG_HOME/Zarvelin/<program>.conf),
// with the machine-wide file of the same name ($XDG_CONFIG_DIRS, /etc/xdg by
// default) as read-only fallback for values the user's file lacks.
#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

class TSettingsStore {
 public:
  TSettingsStore(const wxString& vendor, const wxString& program);

  // The store, read from both files. Unreadable or missing files read as empty.
  // It writes nothing by itself, not even when destroyed: call Save.
  std::unique_ptr<wxFileConfig> Open() const;
  // Replaces the user's file whole (creating its folders, user-only). The
  // empty text on success, else the system's reason, the old file unchanged.
  wxString Save(wxFileConfig& store) const;

  wxString UserFilePath() const;
  wxString MachineFilePath() const;

  // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
  static wxString UserConfigFolder();

 private:
  wxString vendor;
  wxString program;
};
