// The common base of the controller's panels: the part of the main window
// that belongs to one enabled port. It draws the frame that shows which panel
// has the keyboard focus, carries a header with the kind's name and the port,
// shows the port's condition in its tooltip, builds its part of the context
// menu and keeps its options in the settings store, under the device's serial
// number when one is known and under the port otherwise.
#pragma once

#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "remote_panel_view.h"

class TDeviceState;
class TInvisibleFocusableChild;
class TPanelHost;
class TPomrikPort;
class TTStaticText;

class TRemotePanel : public wxPanel, public TRemotePanelView {
 public:
  TRemotePanel(wxWindow* parent, TPomrikPort* port);
  ~TRemotePanel() override;

  // TRemotePanelView.
  void Activate() override;
  void Deactivate() override;
  void UpdateStatus() override = 0;
  void SetMessage(const wxString& text) override;
  void SetRemotePanelToolTip() override;
  void LoadConfig() override;
  void SaveConfig() override;
  void LoadConfig(wxConfigBase* store) override;
  void SaveConfig(wxConfigBase* store) override;
  void DestroyPanel() override { Destroy(); }
  wxWindow* GetPanelWindow() override { return this; }

  // The main window's items, then the panel's own.
  virtual void AppendRightClickMenu(wxMenu* menu);
  virtual void LoadDeviceSpecificConfig(wxConfigBase* store);
  virtual void SaveDeviceSpecificConfig(wxConfigBase* store);

  void ShowFocus(bool flag);
  bool IsFocusShown() const { return focusShown; }
  // A kind's content goes below the header.
  void AddToPanelSizer(wxSizer* sizer);
  wxWindow* GetInvisibleFocusableChild() const;
  // Gives the keyboard focus to the panel's focus holder.
  void TakeFocus();
  bool IsHideHeader() const { return hideHeader; }
  void HideHeader(bool flag);
  // Reads again where the port leads ("COM3 → ..."), for the tooltip.
  void RefreshPortTarget();
  // The panel's section of the settings store.
  wxString GetConfigSection() const;
  // The window that holds the panel (the main window), or null.
  TPanelHost* GetHost() const;

  // Unique among all panels of the run: tells a rebuilt panel from the old one.
  unsigned long GetCreationNumber() const { return creationNumber; }
  TTStaticText* GetDeviceLabel() const { return deviceLabelStaticText; }
  TTStaticText* GetPortLabel() const { return portLabelStaticText; }

 protected:
  // The keyboard focus left the panel: keys held down will not be released here.
  virtual void FocusLeft() {}
  // The kind's rows changed: the window may have to grow.
  void RowsChanged();
  // The panel is going: its children first, while it is still whole, so that
  // none of their last events reaches a half-destroyed panel.
  void DestroyContent();
  // True from the start of the panel's destruction on.
  bool IsClosing() const { return closing; }

  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);

  TDeviceState* baseDeviceState = nullptr;
  TPomrikPort* const port;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnChildFocus(wxChildFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnSetDevice(wxCommandEvent& event);
  void OnRemovePanel(wxCommandEvent& event);
  void OnHideHeader(wxCommandEvent& event);
  void OnRightClick(wxMouseEvent& event);
  // The panel's context menu, from a right click, the Menu key or Shift+F10.
  void ShowContextMenu();
  void OnAssignSerialDevice(wxCommandEvent& event);
  void OnEnterWindow(wxMouseEvent& event);

  const unsigned long creationNumber;
  bool closing = false;
  bool focusShown = false;
  wxString message;
  wxString shownToolTip;
  wxString portTarget;
  // The header or the message changed since the tooltip was last built.
  bool toolTipStale = true;
  bool hideHeader = false;
  TInvisibleFocusableChild* invisibleFocusableChild = nullptr;
  TTStaticText* deviceLabelStaticText = nullptr;
  TTStaticText* portLabelStaticText = nullptr;
  wxBoxSizer* panelSizer = nullptr;
  wxBoxSizer* headerSizer = nullptr;

  wxDECLARE_EVENT_TABLE();
};
