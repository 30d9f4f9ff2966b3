// The stack switch controller's catalogue entry and its page: the device's
// name and photo, the stack type list, the advanced-settings button and a
// plain-language summary of the whole configuration.
#pragma once

#include <wx/string.h>

#include "Qdr_configuration.h"
#include "device.h"
#include "device_panel.h"

class TAdvancedSettingsDialog;
class wxComboBox;
class wxTextCtrl;

class TDevice_Qdr : public TDeviceKind<TConfiguration_Qdr> {
 public:
  TDevice_Qdr();

  TDevicePanel* CreateDevicePanel(wxWindow* parent) override;

  TConfiguration_Qdr* GetConfiguration_Qdr() const { return GetKindConfiguration(); }

 protected:
  TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent, TConfiguration_Qdr* copy) override;
};

class TDevicePanel_Qdr : public TDevicePanel {
 public:
  enum TControlId_Qdr : int { ID_BUTTON_ADVANCED = 3001, ID_COMBO_STACK_TYPE = 3002 };

  TDevicePanel_Qdr(wxWindow* parent, TDevice_Qdr* device);

  void UpdateControls() override;

  wxComboBox* GetStackTypeComboBox() const { return stackTypeComboBox; }
  wxTextCtrl* GetSummaryControl() const { return summaryControl; }

 private:
  void OnComboStackType(wxCommandEvent& event);
  void OnButtonAdvancedSettings(wxCommandEvent& event);

  TDevice_Qdr* device_Qdr;
  TConfiguration_Qdr* configuration;
  wxComboBox* stackTypeComboBox = nullptr;
  wxTextCtrl* summaryControl = nullptr;

  wxDECLARE_EVENT_TABLE();
};
