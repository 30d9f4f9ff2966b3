// What a port needs from its remote panel. The panels are windows; the engine
// sees them only through this interface, so the ports run without a display.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>

class WXDLLIMPEXP_FWD_BASE wxConfigBase;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class TPomrikPort;

class TRemotePanelView {
 public:
  // Live look: a device of the port's kind is connected.
  virtual void Activate() = 0;
  // Greyed look: no device, or not yet identified.
  virtual void Deactivate() = 0;
  // Refresh the content from the port's device state (while active, on every
  // change the worker tells of and on the main window's timer).
  virtual void UpdateStatus() = 0;
  // The port's condition, shown in the tooltip by the next SetRemotePanelToolTip.
  virtual void SetMessage(const wxString& text) = 0;
  virtual void SetRemotePanelToolTip() = 0;
  // The panel's options, in its own section of the controller's settings store.
  virtual void LoadConfig() = 0;
  virtual void SaveConfig() = 0;
  virtual void LoadConfig(wxConfigBase* store) = 0;
  virtual void SaveConfig(wxConfigBase* store) = 0;
  // Removes the panel (a window destroys itself); gone when this returns.
  virtual void DestroyPanel() = 0;
  // The panel's window, for the main window's layout.
  virtual wxWindow* GetPanelWindow() = 0;

 protected:
  // Only DestroyPanel ends a panel.
  virtual ~TRemotePanelView() = default;
};

// Builds a kind's panel as a child of `parent` for `port`; registered per kind
// by the windows layer (TCtrlDevice::SetRemotePanelFactory).
using TRemotePanelFactory = std::function<TRemotePanelView*(wxWindow* parent, TPomrikPort* port)>;
