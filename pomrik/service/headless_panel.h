// A port's panel in the program without a display: nothing to show. The
// panel's options stay in the settings as the windowed program saved them.
#pragma once

#include "remote_panel_view.h"

class THeadlessPanel : public TRemotePanelView {
 public:
  void Activate() override {}
  void Deactivate() override {}
  void UpdateStatus() override {}
  void SetMessage(const wxString&) override {}
  void SetRemotePanelToolTip() override {}
  void LoadConfig() override {}
  void SaveConfig() override {}
  void LoadConfig(wxConfigBase*) override {}
  void SaveConfig(wxConfigBase*) override {}
  void DestroyPanel() override { delete this; }
  wxWindow* GetPanelWindow() override { return nullptr; }
};
