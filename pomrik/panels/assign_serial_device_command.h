// "Assign serial device..." from a panel's context menu: the dialog for the
// panel's port, and a fresh start of the port when it now leads elsewhere.
#pragma once

class TPomrikPort;
class wxWindow;

void ShowAssignSerialDeviceDialog(wxWindow* parent, TPomrikPort* port);
