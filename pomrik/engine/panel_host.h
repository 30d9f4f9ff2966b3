// What the ports and the panels need from the window that holds the panels
// (the main window). The panels and their controls reach that window only
// through this interface; all of it runs on the user-interface thread.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxFileConfig;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class TRemotePanelView;

class TPanelHost {
 public:
  virtual ~TPanelHost() = default;

  // ---- the ports
  // The parent of the ports' panels.
  virtual wxWindow* GetPanelParent() = 0;
  // Called in pairs around every change of a port's panel: take all panels out
  // of the layout, then put the enabled ports' panels back in port order.
  virtual void RemoveRemotePanels() = 0;
  virtual void AddRemotePanels() = 0;

  // ---- the panels and their controls
  // A new context menu, titled with the window's title.
  virtual wxMenu* CreateContextMenu() = 0;
  // The window's items of the context menu; a panel appends its own after them.
  virtual void AppendRightClickMenu(wxMenu* menu) = 0;
  // Pops `menu` up at the mouse over `owner`. While a context menu is open
  // the ports wait: a panel whose menu is on the stack must not be rebuilt.
  virtual void PopupContextMenu(wxWindow* owner, wxMenu& menu) = 0;
  // Lets the left mouse button drag the window from `window`.
  virtual void BindDragHandlers(wxWindow* window) = 0;
  // The window that holds the mouse goes: the drag ends with it.
  virtual void EndDrag() = 0;
  // The window is the active one of the desktop (the focus frame shows then).
  virtual bool IsFrameActive() const = 0;
  // The panel that holds the keyboard focus inside the window, or null.
  virtual TRemotePanelView* GetFocusedPanel() const = 0;
  virtual void SetFocusedPanel(TRemotePanelView* panel) = 0;
  // A panel is being destroyed: it must not stay the focused one.
  virtual void ForgetPanel(TRemotePanelView* panel) = 0;
  // Gives the keyboard focus to the next (or previous) enabled port's panel.
  virtual void NavigatePanels(bool forward) = 0;
  // A panel's rows changed: the window grows to what the panels need.
  virtual void FitPanels() = 0;
  // Writes the settings store; a failure is told to the user once the event
  // loop is free (a panel saves from the ports' handlers). The empty text
  // when written, else why not.
  virtual wxString SaveSettings(wxFileConfig& store) = 0;
};
