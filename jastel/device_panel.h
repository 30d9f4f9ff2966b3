// The base of the device pages shown in the main window's client area.
#pragma once

#include <wx/panel.h>

class wxBoxSizer;
class wxTextCtrl;

class TConfiguration;
class TDevice;

class TDevicePanel : public wxPanel {
 public:
  TDevicePanel(wxWindow* parent, TDevice* device);

  // A page refreshes every control from its device's configuration, then the
  // status line. The plain page has none.
  virtual void UpdateControls() {}
  // Field 1 of the main window's status bar tells whether the configuration
  // shown is the one just read from or written to the device.
  void UpdateStatusLine(TConfiguration* configuration);

 protected:
  // The layout the device pages share: on the left the device's name and
  // photo above `lists`, a column each page fills with its own lists, then
  // the "Advanced settings..." button; on the right the configuration summary.
  struct TPageLayout {
    wxBoxSizer* page;
    wxBoxSizer* left;
    wxBoxSizer* lists;
  };
  TPageLayout BeginPageLayout(const wxString& photo, const wxSize& photoSize);
  // Adds the button under the lists and the summary beside them; returns the
  // summary's read-only view. The page then sets `layout.page` as its sizer.
  wxTextCtrl* EndPageLayout(const TPageLayout& layout, int advancedButtonId);

  TDevice* device;
};
