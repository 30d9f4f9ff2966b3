// A host of the ports' panels without a window, for the engine's tests and
// benchmarks: the ports find no parent and change nothing on screen, and what
// the panels would ask of a main window does nothing but save the settings.
#pragma once

#include "panel_host.h"
#include "pomrik_settings.h"

class WindowlessPanelHost : public TPanelHost {
 public:
  wxWindow* GetPanelParent() override { return nullptr; }
  void RemoveRemotePanels() override {}
  void AddRemotePanels() override {}
  wxMenu* CreateContextMenu() override { return nullptr; }
  void AppendRightClickMenu(wxMenu*) override {}
  void PopupContextMenu(wxWindow*, wxMenu&) override {}
  void BindDragHandlers(wxWindow*) override {}
  void EndDrag() override {}
  bool IsFrameActive() const override { return false; }
  TRemotePanelView* GetFocusedPanel() const override { return nullptr; }
  void SetFocusedPanel(TRemotePanelView*) override {}
  void ForgetPanel(TRemotePanelView*) override {}
  void NavigatePanels(bool) override {}
  void FitPanels() override {}
  // As the main window does, without its box.
  wxString SaveSettings(wxFileConfig& store) override { return TPomrikSettings::Save(store); }
};
