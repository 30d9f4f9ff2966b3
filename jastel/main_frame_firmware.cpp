// The firmware commands: reading the device's version and upgrading its firmware.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <optional>

#include "Nxx_commands.h"
#include "Nxx_const.h"
#include "Nxx_version_rules.h"
#include "busy_notice.h"
#include "main_frame.h"
#include "version_message.h"
#include "wx_modification.h"

void TMainFrame::OnReadVersion(wxCommandEvent&) {
  // Any device of the family answers, whichever kind is selected.
  TDevice& device = CurrentDevice();
  TVersion version;
  {
    TConnecting notice(TConnecting::CONNECTING_TEXT, this);
    const wxString error = device.GetProtocol()->ReadVersion(CurrentPort().GetName(), version);
    if (!error.empty()) {
      wxMessageBox(error, "Error", wxOK | wxICON_ERROR, this);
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
  notice.emplace(TConnecting::CONNECTING_TEXT, this);
  const wxString error = device.GetProtocol()->UpgradeFirmware(
      CurrentPort().GetName(), path,
      [this](int done, int total, const TVersion* bootloader, const TNewVersion* firmware) {
        return UpdateProgressDialog(done, total, bootloader, firmware);
      });
  if (!error.empty()) {
    wxMessageBox(error, "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  notice.reset();
  wxMessageBox("Firmware was successfuly upgraded", "Information", wxOK | wxICON_INFORMATION, this);
}

bool TMainFrame::UpdateProgressDialog(int done, int total, const TVersion* device,
                                      const TNewVersion* firmware) {
  if (total == 0) {
    if (progressDialog) progressDialog->Destroy();
    progressDialog = nullptr;
    return true;
  }
  if (device && firmware) {
    progressMessage =
        MyFormat("Loading firmware %s", TVersionRules::ShortCaption(firmware->appl_product_type));
    if (firmware->appl_ver_major || firmware->appl_ver_minor)
      progressMessage += MyFormat(" v%d.%d %s", static_cast<int>(firmware->appl_ver_major),
                                  TVersionRules::Minor(firmware->appl_ver_minor),
                                  TVersionRules::BetaText(firmware->appl_ver_minor));
    progressMessage += " ...";
  }
  if (!progressDialog)
    progressDialog = new wxProgressDialog("Firmware upgrade", progressMessage, 100, nullptr,
                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT);
  return progressDialog->Update(done * 100 / total);
}
