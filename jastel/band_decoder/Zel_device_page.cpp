/*
 * Builds the band decoder's device page: three read-only lists (rig, CW and PTT source, antenna
 * switch) over a summary, with an Advanced button that opens the kind's dialog. A pick in any list
 * writes the row's code into the device configuration, marks the configuration modified and
 * re-reads the whole page. The lists, summary and status line therefore follow the configuration.
 * The CW and PTT list is refilled on every update, since its rows depend on whether RTS/CTS is
 * respected.
 */
#include "Zel_device_page.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Zel_advanced_dialog.h"
#include "Zel_const_ui.h"
#include "Zel_device.h"
#include "Zel_summary.h"
#include "accessory.h"
#include "advanced_settings_dialog.h"
#include "pictures.h"

// ---------------------------------------------------------------- the entry

TDevice_Zel::TDevice_Zel() : TDeviceKind(PT_ZEL, new TProtocol_Zel()) {}

TDevicePanel* TDevice_Zel::CreateDevicePanel(wxWindow* parent) {
  // The panel is made on the first call only; later calls return that panel.
  if (!GetDevicePanel()) SetDevicePanel(new TDevicePanel_Zel(parent, this));
  return GetDevicePanel();
}

TAdvancedSettingsDialog* TDevice_Zel::NewAdvancedSettingsDialog(wxWindow* parent,
                                                                TConfiguration_Zel* copy) {
  return new TAdvancedSettingsDialog_Zel(parent, this, copy);
}

// ---------------------------------------------------------------- the page

// clang-format off
wxBEGIN_EVENT_TABLE(TDevicePanel_Zel, TDevicePanel)
  EVT_COMBOBOX(TDevicePanel_Zel::ID_COMBO_RIG_TYPE, TDevicePanel_Zel::OnComboRigType)
  EVT_COMBOBOX(TDevicePanel_Zel::ID_COMBO_CW_PTT_SOURCE, TDevicePanel_Zel::OnComboCwPttSource)
  EVT_COMBOBOX(TDevicePanel_Zel::ID_COMBO_ANTENNA_SWITCH, TDevicePanel_Zel::OnComboAntennaSwitch)
  EVT_BUTTON(TDevicePanel_Zel::ID_BUTTON_ADVANCED, TDevicePanel_Zel::OnButtonAdvancedSettings)
wxEND_EVENT_TABLE()
// clang-format on

TDevicePanel_Zel::TDevicePanel_Zel(wxWindow* parent, TDevice_Zel* device)
    : TDevicePanel(parent, device),
      device_Zel(device),
      configuration(device->GetConfiguration_Zel()) {
  const TPageLayout layout = BeginPageLayout("Zel_photo", wxSize(254, 106));
  rigTypeComboBox = AddList(layout.lists, ID_COMBO_RIG_TYPE, "RIG (band data source):");
  cwPttSourceComboBox = AddList(layout.lists, ID_COMBO_CW_PTT_SOURCE, "CW and PTT source:");
  antennaSwitchComboBox = AddList(layout.lists, ID_COMBO_ANTENNA_SWITCH, "Antenna switch:");
  summaryControl = EndPageLayout(layout, ID_BUTTON_ADVANCED);

  // These two lists never change; the CW and PTT list depends on RTS/CTS.
  // The toolkit gets their rows after the first paint.
  rigTypeComboBox->SetChoices(TConstants_Zel::BuildRigTypeChoices());
  antennaSwitchComboBox->SetChoices(TConstants_Zel::BuildAntennaSwitchTypeChoices());
  WidenToLongestItem({rigTypeComboBox, cwPttSourceComboBox, antennaSwitchComboBox}, LIST_WIDTH);
  SetSizer(layout.page);
  layout.page->Fit(this);
  // UpdateControls also fills the CW and PTT list, which is still empty at this point.
  UpdateControls();
}

// Adds a label and a read-only lazy list of width LIST_WIDTH to the column, highlights the list
// and returns it.
TLazyComboBox* TDevicePanel_Zel::AddList(wxSizer* column, int id, const wxString& label) {
  auto* text = new wxStaticText(this, wxID_ANY, label);
  column->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  auto* list = new TLazyComboBox(this, id, wxDefaultPosition, wxSize(LIST_WIDTH, -1), wxCB_READONLY);
  TAccessory::HighlightControl(list);
  column->Add(list, 0, wxALL, 5);
  return list;
}

void TDevicePanel_Zel::UpdateControls() {
  // The list is refilled first, so the selection below indexes the rows valid for the current
  // RTS/CTS setting.
  TConstants_Zel::FillComboBoxCwPttSource(cwPttSourceComboBox, configuration->GetRespectCts());
  // An unknown rig shows the "(custom settings)" row; a stored code that a
  // list does not offer (COM under RTS/CTS, a switch without a row) shows no
  // selection rather than some other entry.
  SelectItem(rigTypeComboBox, configuration->GetIndexOfRigType());
  SelectItem(cwPttSourceComboBox,
             TConstants_Zel::GetFilteredIndexOfThisCwPttSource(configuration->GetCwPttSource(),
                                                               configuration->GetRespectCts()));
  SelectItem(antennaSwitchComboBox, configuration->GetSelectionOfAntennaSwitchType());
  summaryControl->ChangeValue(SummaryText_Zel(*configuration));
  UpdateStatusLine(configuration);
}

void TDevicePanel_Zel::SelectItem(wxComboBox* list, int index) {
  if (index >= 0 && static_cast<unsigned>(index) < list->GetCount())
    list->SetSelection(index);
  else
    list->SetSelection(wxNOT_FOUND);
}

template <typename Item>
const Item* TDevicePanel_Zel::SelectedRow(wxComboBox* list) {
  // Returns the selected row's client data cast to Item, or null when no row, or an out-of-range
  // row, is selected. The caller must name the item type that the list was filled with.
  const int selection = list->GetSelection();
  if (selection == wxNOT_FOUND || static_cast<unsigned>(selection) >= list->GetCount())
    return nullptr;
  return static_cast<const Item*>(list->GetClientData(static_cast<unsigned>(selection)));
}

// Every list handler ends here: the configuration is marked modified and the whole page re-read,
// so any settings the setter changed alongside show at once.
void TDevicePanel_Zel::Changed() {
  configuration->SetModified();
  UpdateControls();
}

void TDevicePanel_Zel::OnComboRigType(wxCommandEvent&) {
  const auto* row = SelectedRow<TRigTypeItem>(rigTypeComboBox);
  // A pick without row data changes nothing.
  if (!row) return;
  configuration->SetRigType(row->rig_type);
  Changed();
}

void TDevicePanel_Zel::OnComboCwPttSource(wxCommandEvent&) {
  const auto* row = SelectedRow<TCodeItem>(cwPttSourceComboBox);
  if (!row) return;
  configuration->SetCwPttSource(row->code);
  Changed();
}

void TDevicePanel_Zel::OnComboAntennaSwitch(wxCommandEvent&) {
  const auto* row = SelectedRow<TAntennaSwitchTypeItem>(antennaSwitchComboBox);
  if (!row) return;
  configuration->SetAntenaSwitchType(row->switch_type);
  Changed();
}

void TDevicePanel_Zel::OnButtonAdvancedSettings(wxCommandEvent&) {
  device_Zel->PopUpAdvancedSettingsDialog(this);
}
