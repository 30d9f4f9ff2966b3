// The band decoder's catalogue entry and its page: the device's name and
// photo, the three settings used most (band data source, CW and PTT source,
// antenna switch), the advanced-settings button and a plain-language summary
// of the whole configuration.
#pragma once

#include <wx/string.h>

#include <initializer_list>

#include "Zel_configuration.h"
#include "device.h"
#include "device_panel.h"
#include "lazy_combo_box.h"

class TAdvancedSettingsDialog;
class wxTextCtrl;

class TDevice_Zel : public TDeviceKind<TConfiguration_Zel> {
 public:
  TDevice_Zel();

  TDevicePanel* CreateDevicePanel(wxWindow* parent) override;

  TConfiguration_Zel* GetConfiguration_Zel() const { return GetKindConfiguration(); }

 protected:
  TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent,
                                                     TConfiguration_Zel* copy) override;
};

class TDevicePanel_Zel : public TDevicePanel {
 public:
  enum TControlId_Zel : int {
    ID_BUTTON_ADVANCED = 3001,
    ID_COMBO_RIG_TYPE = 3002,
    ID_COMBO_CW_PTT_SOURCE = 3011,
    ID_COMBO_ANTENNA_SWITCH = 3049,
  };

  TDevicePanel_Zel(wxWindow* parent, TDevice_Zel* device);

  void UpdateControls() override;

  wxComboBox* GetRigTypeComboBox() const { return rigTypeComboBox; }
  wxComboBox* GetCwPttSourceComboBox() const { return cwPttSourceComboBox; }
  wxComboBox* GetAntennaSwitchComboBox() const { return antennaSwitchComboBox; }
  wxTextCtrl* GetSummaryControl() const { return summaryControl; }

 private:
  void OnComboRigType(wxCommandEvent& event);
  void OnComboCwPttSource(wxCommandEvent& event);
  void OnComboAntennaSwitch(wxCommandEvent& event);
  void OnButtonAdvancedSettings(wxCommandEvent& event);

  static constexpr int LIST_WIDTH = 280;

  // A read-only list for the page's left column, with its label above it.
  TLazyComboBox* AddList(wxSizer* column, int id, const wxString& label);
  // The table row behind the selected item, or null.
  template <typename Item>
  static const Item* SelectedRow(wxComboBox* list);
  // Selects item `index` when the list has it; otherwise leaves no selection.
  static void SelectItem(wxComboBox* list, int index);
  // Marks the configuration changed by the user and shows it again.
  void Changed();

  TDevice_Zel* device_Zel;
  TConfiguration_Zel* configuration;
  TLazyComboBox* rigTypeComboBox = nullptr;
  TLazyComboBox* cwPttSourceComboBox = nullptr;
  TLazyComboBox* antennaSwitchComboBox = nullptr;
  wxTextCtrl* summaryControl = nullptr;

  wxDECLARE_EVENT_TABLE();
};
