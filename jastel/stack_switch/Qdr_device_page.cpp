/*
 * TDevice_Qdr makes the device's panel once and makes the advanced dialog on whatever
 * configuration copy it is handed. TDevicePanel_Qdr lays out the photo, the stack type list and
 * the summary, and reads the device's own configuration. On a new stack type it writes the type,
 * marks the configuration modified and redraws the list, the summary and the status line.
 */
#include "Qdr_device_page.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Qdr_advanced_dialog.h"
#include "Qdr_const_ui.h"
#include "Qdr_device.h"
#include "Qdr_summary.h"
#include "accessory.h"
#include "advanced_settings_dialog.h"
#include "list_selection_ui.h"
#include "pictures.h"

namespace {

constexpr int STACK_TYPE_LIST_WIDTH = 280;

}  // namespace

// ---------------------------------------------------------------- the entry

TDevice_Qdr::TDevice_Qdr() : TDeviceKind(PT_QDR, new TProtocol_Qdr()) {}

TDevicePanel* TDevice_Qdr::CreateDevicePanel(wxWindow* parent) {
  // The panel is made on the first call only; later calls return the same panel and ignore parent.
  if (!GetDevicePanel()) SetDevicePanel(new TDevicePanel_Qdr(parent, this));
  return GetDevicePanel();
}

// The dialog edits the copy passed in, not the device's configuration.
TAdvancedSettingsDialog* TDevice_Qdr::NewAdvancedSettingsDialog(wxWindow* parent,
                                                              TConfiguration_Qdr* copy) {
  return new TAdvancedSettingsDialog_Qdr(parent, this, copy);
}

// ---------------------------------------------------------------- the page

// clang-format off
wxBEGIN_EVENT_TABLE(TDevicePanel_Qdr, TDevicePanel)
  EVT_COMBOBOX(TDevicePanel_Qdr::ID_COMBO_STACK_TYPE, TDevicePanel_Qdr::OnComboStackType)
  EVT_BUTTON(TDevicePanel_Qdr::ID_BUTTON_ADVANCED, TDevicePanel_Qdr::OnButtonAdvancedSettings)
wxEND_EVENT_TABLE()
// clang-format on

TDevicePanel_Qdr::TDevicePanel_Qdr(wxWindow* parent, TDevice_Qdr* device)
    : TDevicePanel(parent, device),
      device_Qdr(device),
      configuration(device->GetConfiguration_Qdr()) {
  const TPageLayout layout = BeginPageLayout("Qdr_photo", wxSize(255, 150));
  auto* label = new wxStaticText(this, wxID_ANY, "Stack switch:");
  TAccessory::HighlightControl(label);
  layout.lists->Add(label, 0, wxALL, 5);
  stackTypeComboBox = new wxComboBox(this, ID_COMBO_STACK_TYPE, wxString(), wxDefaultPosition,
                                     wxSize(STACK_TYPE_LIST_WIDTH, -1), 0, nullptr, wxCB_READONLY);
  TAccessory::HighlightControl(stackTypeComboBox);
  layout.lists->Add(stackTypeComboBox, 0, wxALL, 5);
  summaryControl = EndPageLayout(layout, ID_BUTTON_ADVANCED);

  TConstants_Qdr::FillComboBoxStackType(stackTypeComboBox);
  // Widened after filling, so the longest stack type name fits; STACK_TYPE_LIST_WIDTH is the width
  // it starts from.
  WidenToLongestItem({stackTypeComboBox}, STACK_TYPE_LIST_WIDTH);
  SetSizer(layout.page);
  layout.page->Fit(this);
  UpdateControls();
}

void TDevicePanel_Qdr::UpdateControls() {
  SelectListItem(stackTypeComboBox, configuration->GetIndexOfStackType());
  summaryControl->ChangeValue(SummaryText_Qdr(*configuration));
  UpdateStatusLine(configuration);
}

void TDevicePanel_Qdr::OnComboStackType(wxCommandEvent&) {
  const auto* row = SelectedListRow<TStackTypeItem>(stackTypeComboBox);
  // With nothing selected, the configuration is left as it is.
  if (!row) return;
  configuration->SetStackType(row->stack_type);
  configuration->SetModified();
  // Redrawn so the summary and status line follow the new stack type.
  UpdateControls();
}

void TDevicePanel_Qdr::OnButtonAdvancedSettings(wxCommandEvent&) {
  device_Qdr->PopUpAdvancedSettingsDialog(this);
}
