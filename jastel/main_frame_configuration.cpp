// The configuration commands: reset, file load and save, device read and write,
// and the advanced-settings dialog of the selected device kind.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "busy_notice.h"
#include "device_commands.h"
#include "main_frame.h"
#include "wx_modification.h"

namespace {

// The folder and name of the last file: the next file dialog proposes them.
void SplitLastFile(const wxString& lastFile, wxString& folder, wxString& name) {
  if (lastFile.empty()) return;
  const wxFileName file(lastFile);
  folder = file.GetPath();
  name = file.GetFullName();
}

// Whether `name` ends in the kind's extension, in any letter case.
bool HasKindExtension(const wxString& name, const wxString& extension) {
  return wxFileName(name).GetExt().IsSameAs(extension, false);
}

// GTK may append the filter's pattern to a name without extension: such an
// "extension" is never a real one.
bool IsPattern(const wxString& extension) {
  return extension.find_first_of("*?[]") != wxString::npos;
}

}  // namespace

wxString TMainFrame::ChosenPath(const wxFileDialog& dialog) {
  const wxString path = dialog.GetPath();
  if (!path.empty() || dialog.GetFilename().empty()) return path;
  return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

void TMainFrame::OnResetCfg(wxCommandEvent&) {
  TDevice& device = CurrentDevice();
  device.GetConfiguration()->ResetToDefault();
  device.UpdateControls();
}

void TMainFrame::OnLoadCfg(wxCommandEvent&) {
  TDevice& device = CurrentDevice();
  wxString folder, name;
  SplitLastFile(device.GetLastCfgFileName(), folder, name);
  wxFileDialog dialog(this, "Load configuration file", folder, name, device.GetFileFilter(),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // The kind's filter would hide (and so not preselect) a remembered file
  // under another name: show every file then.
  if (!name.empty() && !HasKindExtension(name, device.GetDefaultExtension()))
    dialog.SetFilterIndex(1);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString path = ChosenPath(dialog);
  if (path.empty()) return;
  device.SetLastCfgFileName(path);
  if (!device.GetConfiguration()->LoadFromFile(path)) {
    wxMessageBox(MyFormat("Cannot read the configuration file\n%s", path), "Error",
                 wxOK | wxICON_ERROR, this);
    return;
  }
  device.UpdateControls();
}

void TMainFrame::OnSaveCfg(wxCommandEvent&) {
  TDevice& device = CurrentDevice();
  wxString folder, name;
  SplitLastFile(device.GetLastCfgFileName(), folder, name);
  // Proposed without extension, the name would get the filter's pattern.
  if (!name.empty() && !wxFileName(name).HasExt()) name += "." + device.GetDefaultExtension();
  wxFileDialog dialog(this, "Save configuration file", folder, name, device.GetFileFilter(),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString chosen = ChosenPath(dialog);
  if (chosen.empty()) return;
  wxFileName file(chosen);
  // A name typed without extension gets the kind's one, as the filter promises;
  // so does a name that came back with the filter's pattern as its extension.
  if (IsPattern(file.GetExt()) || (!file.HasExt() && dialog.GetFilterIndex() == 0)) {
    file.SetExt(device.GetDefaultExtension());
    // The dialog only asked about the name as typed.
    if (file.FileExists() &&
        wxMessageBox(MyFormat("The file %s already exists.\nDo you want to replace it?",
                              file.GetFullPath()),
                     "Save configuration file", wxYES_NO | wxICON_QUESTION, this) != wxYES)
      return;
  }
  const wxString path = file.GetFullPath();
  device.SetLastCfgFileName(path);
  wxString reason;
  if (!device.GetConfiguration()->SaveToFile(path, &reason))
    wxMessageBox(MyFormat("Cannot write the configuration file\n%s\n%s", path, reason), "Error",
                 wxOK | wxICON_ERROR, this);
}

void TMainFrame::OnReadCfg(wxCommandEvent&) {
  TDevice& device = CurrentDevice();
  {
    TConnecting notice(TDeviceCommands::CONNECTING_TEXT, this);
    const TDeviceCommands::TOutcome outcome = TDeviceCommands::ReadConfiguration(
        *device.GetProtocol(), CurrentPort().GetName(), *device.GetConfiguration());
    if (!outcome.Done()) {
      wxMessageBox(outcome.error, "Error", wxOK | wxICON_ERROR, this);
      return;
    }
  }
  device.UpdateControls();
  wxMessageBox(TDeviceCommands::READ_DONE_TEXT, "Information", wxOK | wxICON_INFORMATION, this);
}

void TMainFrame::OnWriteCfg(wxCommandEvent&) {
  TDevice& device = CurrentDevice();
  {
    TConnecting notice(TDeviceCommands::CONNECTING_TEXT, this);
    const TDeviceCommands::TOutcome outcome = TDeviceCommands::WriteConfiguration(
        *device.GetProtocol(), CurrentPort().GetName(), *device.GetConfiguration());
    if (!outcome.Done()) {
      wxMessageBox(outcome.error, "Error", wxOK | wxICON_ERROR, this);
      return;
    }
  }
  device.UpdateControls();
  wxMessageBox(TDeviceCommands::WRITTEN_TEXT, "Information", wxOK | wxICON_INFORMATION, this);
}

void TMainFrame::OnAdvancedCfg(wxCommandEvent&) {
  CurrentDevice().PopUpAdvancedSettingsDialog(this);
}
