#include "assign_serial_device_command.h"

#include "assign_serial_device_dialog_ui.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "port_commands.h"
#include "remote_panel.h"

void ShowAssignSerialDeviceDialog(wxWindow* parent, TPomrikPort* port) {
  if (port == nullptr) return;
  TAssignSerialDeviceDialog dialog(parent, port->GetPortNumber() + 1);
  if (dialog.ShowModal() == wxID_OK && dialog.IsChanged() && port->GetPortArray()) {
    // Logged as the socket's assign is; the worker holds the line to the old
    // device: a new one goes where the port leads now.
    TPortCommands(*port->GetPortArray()).Assigned(*port, TActionOrigin::Panel());
  }
  // The panel may be another one than the menu's by now.
  if (auto* panel = dynamic_cast<TRemotePanel*>(port->GetRemotePanel())) {
    panel->RefreshPortTarget();
    panel->SetRemotePanelToolTip();
  }
}
