// What a port needs from the window that holds the panels (the main window).
#pragma once

#include <wx/defs.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

class TPanelHost {
 public:
  virtual ~TPanelHost() = default;

  // The parent of the ports' panels.
  virtual wxWindow* GetPanelParent() = 0;
  // Called in pairs around every change of a port's panel: take all panels out
  // of the layout, then put the enabled ports' panels back in port order.
  virtual void RemoveRemotePanels() = 0;
  virtual void AddRemotePanels() = 0;
};
