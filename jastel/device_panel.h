// The base of the device pages shown in the main window's client area.
#pragma once

#include <wx/panel.h>

class TConfiguration;
class TDevice;

class TDevicePanel : public wxPanel {
 public:
  TDevicePanel(wxWindow* parent, TDevice* device);

  // A page refreshes every control from its device's configuration, then the
  // status line; a page without controls only sets or clears the status line.
  virtual void UpdateControls();
  // Field 1 of the main window's status bar tells whether the configuration
  // shown is the one just read from or written to the device.
  void UpdateStatusLine(TConfiguration* configuration);

  TDevice* GetDevice() const { return device; }

 protected:
  TDevice* device;
};
