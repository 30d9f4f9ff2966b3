// Port menu: which serial device each port leads to.
#include <wx/combobox.h>
#include <wx/menu.h>

#include "assign_serial_device_dialog_ui.h"
#include "main_frame.h"
#include "port_assignment.h"

// The dialog takes the current port counted from one, so the 0-based port number gets + 1.
void TMainFrame::OnAssignSerialDevice(wxCommandEvent&) {
  TAssignSerialDeviceDialog dialog(this, CurrentPort().GetPortNumber() + 1);
  dialog.ShowModal();
  // The result of ShowModal is not checked, so the labels are refreshed after Cancel as well as
  // after OK.
  UpdatePortDestinations();
}

void TMainFrame::UpdatePortDestinations() {
  UpdatePortMenuLabels();
  UpdatePortToolTip();
}

void TMainFrame::UpdatePortMenuLabels() {
  // There is nothing to relabel before the port menu exists.
  if (portMenu == nullptr) return;
  const TSerialDeviceLister lister;
  for (size_t i = 0; i < ports.GetCount(); ++i) {
    const int id = ID_SELECT_PORT + static_cast<int>(i);
    const TPortAssignment assignment(ports[i].GetPortNumber() + 1);
    const wxString label = assignment.MenuLabel(ports[i].GetLabelWithShortCut(), lister);
    // A label is set only when its text differs, so an unchanged item is left alone.
    if (portMenu->GetLabel(id) != label) portMenu->SetLabel(id, label);
  }
}

void TMainFrame::UpdatePortToolTip() {
  if (portComboBox == nullptr) return;
  const TPortAssignment assignment(CurrentPort().GetPortNumber() + 1);
  portComboBox->SetToolTip(wxString(SELECT_PORT_HELP) + "\n" + assignment.Describe(TSerialDeviceLister()));
}
