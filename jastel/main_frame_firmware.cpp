// The firmware commands: reading the device's version and upgrading its firmware.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <optional>

#include "Nxx_commands.h"
#include "Nxx_const.h"
#include "busy_notice.h"
#include "device_commands.h"
#include "main_frame.h"
#include "version_message.h"
#include "wx_modification.h"

void TMainFrame::OnReadVersion(wxCommandEvent&) {
  // Any device of the family answers, whichever kind is selected.
  TDevice& device = CurrentDevice();
  TVersion version;
  {
    TConnecting notice(TDeviceCommands::CONNECTING_TEXT, this);
    const TDeviceCommands::TOutcome outcome =
        TDeviceCommands::ReadVersion(*device.GetProtocol(), CurrentPort().GetName(), version);
    if (!outcome.Done()) {
      wxMessageBox(outcome.error, "Error", wxOK | wxICON_ERROR, this);
      return;
    }
  }
  wxMessageBox(VersionMessage(version), "Device Version Information", wxOK | wxICON_NONE, this);
}

void TMainFrame::OnUpgradeFirmware(wxCommandEvent&) {
  // The upgrade decides compatibility from the device and the file, not the kind.
  TDevice& device = CurrentDevice();
  const wxString& tag = device.GetShortCaption();
  // GTK matches patterns case-sensitively and "*.*" only names with a dot: the
  // extension is matched in any case and "Any file" is every file. The name's
  // prefix stays as it is, since the upgrade reads the kind from it exactly so.
  const wxString anyCaseCbl = TDevice::AnyCasePattern("cbl");
  const wxString filter =
      MyFormat("%s firmware file (%s*.cbl)|%s%s|Any Zarvelin firmware file (*.cbl)|%s|Any file (*.*)|*",
               device.GetCaption(), tag, tag, anyCaseCbl, anyCaseCbl);
  wxString folder, name;
  if (!device.GetLastFirmwareFileName().empty()) {
    const wxFileName last(device.GetLastFirmwareFileName());
    folder = last.GetPath();
    name = last.GetFullName();
  }
  wxFileDialog dialog(this, "Load firmware file", folder, name, filter,
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString path = ChosenPath(dialog);
  if (path.empty()) return;
  device.SetLastFirmwareFileName(path);

  std::optional<TConnecting> notice;
  notice.emplace(TDeviceCommands::CONNECTING_TEXT, this);
  const TDeviceCommands::TOutcome outcome = TDeviceCommands::UpgradeFirmware(
      *device.GetProtocol(), CurrentPort().GetName(), path,
      [this](int done, int total, const TVersion* bootloader, const TNewVersion* firmware) {
        return UpdateProgressDialog(done, total, bootloader, firmware);
      });
  if (!outcome.Done()) {
    wxMessageBox(outcome.error, "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  notice.reset();
  wxMessageBox(TDeviceCommands::UPGRADED_TEXT, "Information", wxOK | wxICON_INFORMATION, this);
}

bool TMainFrame::UpdateProgressDialog(int done, int total, const TVersion* device,
                                      const TNewVersion* firmware) {
  if (total == 0) {
    if (progressDialog) progressDialog->Destroy();
    progressDialog = nullptr;
    return true;
  }
  if (device && firmware) progressMessage = TDeviceCommands::LoadingFirmwareMessage(*firmware);
  if (!progressDialog)
    progressDialog = new wxProgressDialog(TDeviceCommands::UPGRADE_TITLE, progressMessage, 100, nullptr,
                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT);
  return progressDialog->Update(TDeviceCommands::ProgressPercent(done, total));
}
