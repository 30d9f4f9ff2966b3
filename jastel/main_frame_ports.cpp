// Port menu: which serial device the selected port leads to.
#include <wx/combobox.h>

#include "assign_serial_device_dialog_ui.h"
#include "main_frame.h"
#include "port_assignment.h"

void TMainFrame::OnAssignSerialDevice(wxCommandEvent&) {
  TAssignSerialDeviceDialog dialog(this, CurrentPort().GetPortNumber() + 1);
  dialog.ShowModal();
  UpdatePortToolTip();
}

void TMainFrame::UpdatePortToolTip() {
  if (portComboBox == nullptr) return;
  const TPortAssignment assignment(CurrentPort().GetPortNumber() + 1);
  portComboBox->SetToolTip(wxString(SELECT_PORT_HELP) + "\n" + assignment.Describe(TSerialDeviceLister()));
}
