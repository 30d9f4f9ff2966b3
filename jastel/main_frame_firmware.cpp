// The firmware commands: reading the device's version and upgrading its firmware.
#include <wx/msgdlg.h>

#include "main_frame.h"

namespace {

void TellNotAvailableYet(wxWindow* parent) {
  wxMessageBox("This command is not available in this version of the configurator yet.",
               "Information", wxOK | wxICON_INFORMATION, parent);
}

}  // namespace

void TMainFrame::OnReadVersion(wxCommandEvent&) {
  if (!CheckDeviceAvailable()) return;
  TellNotAvailableYet(this);
}

void TMainFrame::OnUpgradeFirmware(wxCommandEvent&) {
  if (!CheckDeviceAvailable()) return;
  TellNotAvailableYet(this);
}
