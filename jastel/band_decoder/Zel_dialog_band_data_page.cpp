/*
 * Builds and runs the "Band data source" page of the advanced dialog: a rig list, a two-column
 * grid of CAT link lists (interface, baud rate, protocol) with the Icom address field and its
 * autodetect box, and the CAT option boxes. Each handler writes its control's value into the
 * shared configuration record and then refreshes whatever depends on that value. Refreshes cascade
 * downward: UpdateAll selects the rig, UpdateRigTypeDependentControls refills and selects the
 * three CAT lists for that rig, and it ends in UpdateCatProtocolDependentControls. The Update
 * methods do nothing until Build has created the controls.
 */
#include "Zel_dialog_band_data_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>

#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_const_ui.h"
#include "Zel_dialog_ids.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_values.h"
#include "accessory.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Zel;
using Page = TBandDataPage_Zel;
using Labels = TDialogLabels_Zel;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TBandDataPage_Zel, TDialogPage_Zel)
  EVT_CHOICE(Ids::ID_COMBO_RIG_TYPE, Page::OnComboRigType)
  EVT_CHOICE(Ids::ID_COMBO_RIG_INTERFACE, Page::OnComboRigInterface)
  EVT_CHOICE(Ids::ID_COMBO_CAT_BAUD_RATE, Page::OnComboCatBaudRate)
  EVT_CHOICE(Ids::ID_COMBO_CAT_PROTOCOL, Page::OnComboCatProtocol)
  EVT_TEXT(Ids::ID_TEXT_ICOM_ADDRESS, Page::OnTextIcomAddress)
  EVT_CHECKBOX(Ids::ID_CHECK_AUTODETECT_ICOM_ADDRESS, Page::OnCheckAutodetectIcomAddress)
  EVT_CHECKBOX(Ids::ID_CHECK_FORCE_AUTO_ANSWERS_MODE, Page::OnCheckForceAutoAnswersMode)
  EVT_CHECKBOX(Ids::ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER,
               Page::OnCheckAcceptFrequencyFromController)
  EVT_CHECKBOX(Ids::ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT,
               Page::OnCheckEnableCatSubstitutionByYaesu4Bit)
wxEND_EVENT_TABLE()
// clang-format on

void TBandDataPage_Zel::Build() {
  auto* rig = new wxBoxSizer(wxHORIZONTAL);
  rig->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::RIG_TYPE)), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  rigList = new wxChoice(this, Ids::ID_COMBO_RIG_TYPE, wxDefaultPosition, wxSize(280, -1));
  TAccessory::HighlightControl(rigList);
  rig->Add(rigList, 0, wxALIGN_CENTER_VERTICAL);
  AddGroup(rig);
  // The list never changes: filled here, before anything is shown in it,
  // and wide enough for its longest caption in bold.
  TConstants_Zel::FillComboBoxRigType(rigList);
  // The minimum width is the larger of 280 and the best width plus 8, so a best width of 310 gives
  // 318 and one of 200 keeps 280.
  rigList->SetMinSize(wxSize(std::max(280, rigList->GetBestSize().x + 8), -1));

  auto* cat = new wxBoxSizer(wxVERTICAL);
  cat->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::CAT_PARAMETERS)));
  // Two columns with a 6-pixel row gap and a 10-pixel column gap: each row is a caption followed
  // by its control.
  auto* grid = new wxFlexGridSizer(2, 6, 10);
  // The label and list are taken by reference so that each call stores the new controls in the
  // page's own members.
  auto addRow = [this, grid](Labels::TText caption, int id, wxStaticText*& label, wxChoice*& list) {
    label = new wxStaticText(this, wxID_ANY, Labels::Text(caption));
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    list = new wxChoice(this, id, wxDefaultPosition, wxSize(200, -1));
    grid->Add(list);
  };
  addRow(Labels::RIG_INTERFACE, Ids::ID_COMBO_RIG_INTERFACE, interfaceLabel, interfaceList);
  addRow(Labels::CAT_BAUD_RATE, Ids::ID_COMBO_CAT_BAUD_RATE, baudRateLabel, baudRateList);
  addRow(Labels::CAT_PROTOCOL, Ids::ID_COMBO_CAT_PROTOCOL, protocolLabel, protocolList);
  icomAddressLabel = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::ICOM_ADDRESS));
  grid->Add(icomAddressLabel, 0, wxALIGN_CENTER_VERTICAL);
  auto* address = new wxBoxSizer(wxHORIZONTAL);
  // The filter lets letters through as well as digits; the text becomes a number only in
  // OnTextIcomAddress.
  icomAddressField =
      NewNumberField(Ids::ID_TEXT_ICOM_ADDRESS, 30, TDialogValues_Zel::ADDRESS_TEXT_LENGTH,
                     wxFILTER_ALPHANUMERIC, "MM");
  address->Add(icomAddressField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  autodetectBox = new wxCheckBox(this, Ids::ID_CHECK_AUTODETECT_ICOM_ADDRESS,
                                 Labels::Text(Labels::AUTODETECT_ICOM_ADDRESS));
  address->Add(autodetectBox, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(address);
  cat->Add(grid, 0, wxLEFT | wxTOP, 20);
  cat->AddSpacer(0);
  AddGroup(cat);

  auto* options = new wxBoxSizer(wxVERTICAL);
  stopPollingBox = new wxCheckBox(this, Ids::ID_CHECK_FORCE_AUTO_ANSWERS_MODE,
                                  Labels::Text(Labels::FORCE_AUTO_ANSWERS_MODE));
  acceptFrequencyBox = new wxCheckBox(this, Ids::ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER,
                                      Labels::Text(Labels::ACCEPT_FREQUENCY_FROM_CONTROLLER));
  options->Add(stopPollingBox);
  options->AddSpacer(6);
  options->Add(acceptFrequencyBox);
  AddGroup(options, 20);

  catSubstitutionBox = new wxCheckBox(this, Ids::ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT,
                                      Labels::Text(Labels::CAT_SUBSTITUTION_BY_YAESU_4BIT));
  auto* substitution = new wxBoxSizer(wxVERTICAL);
  substitution->Add(catSubstitutionBox);
  AddGroup(substitution);
}

void TBandDataPage_Zel::UpdateAll() {
  SelectItem(rigList, configuration->GetIndexOfRigType());
  UpdateRigTypeDependentControls();
}

void TBandDataPage_Zel::UpdateRigTypeDependentControls() {
  // The dialog can call this before Build has run, while every control member is still null.
  if (!IsBuilt()) return;
  // The dependent lists come from the row the rig list shows, so an unknown
  // code shows the lists of "(custom settings)" beside that caption.
  const TRigTypeItem& row = configuration->GetRigTypeItem();
  // Each list is filled for the rig before its selection is set, because the filtered index
  // computed below counts positions in the list filled for that same rig.
  TConstants_Zel::FillComboBoxCatBaudRate(baudRateList, row.rig_type);
  TConstants_Zel::FillComboBoxCatProtocol(protocolList, row.rig_type);
  TConstants_Zel::FillComboBoxFullRigInterface(interfaceList, row.rig_type);
  // A stored code the list does not offer shows as no selection.
  SelectItem(interfaceList, TConstants_Zel::GetFilteredIndexOfThisFullRigInterface(
                                configuration->GetFullRigInterface(), row.rig_type));
  SelectItem(baudRateList, TConstants_Zel::GetFilteredIndexOfThisCatBaudRate(
                               configuration->GetCatBaudRate(), row.rig_type));
  SelectItem(protocolList, TConstants_Zel::GetFilteredIndexOfThisCatProtocol(
                               configuration->GetCatProtocol(), row.rig_type));
  EnableList(interfaceList, interfaceLabel);
  EnableList(baudRateList, baudRateLabel);
  EnableList(protocolList, protocolLabel);

  // The box is enabled only for a CAT rig, but its stored value is shown either way.
  catSubstitutionBox->Enable(configuration->IsCatRig());
  catSubstitutionBox->SetValue(configuration->GetEnabledCatSubstitutionByYaesu4Bit());
  // A new rig can change which protocol is shown, so the controls that depend on the protocol are
  // refreshed last.
  UpdateCatProtocolDependentControls();
}

void TBandDataPage_Zel::UpdateCatProtocolDependentControls() {
  if (!IsBuilt()) return;
  // One test governs the address label, the address field, the autodetect box and the
  // accept-frequency box.
  const bool icom = configuration->IsIcomControlApplicable();
  icomAddressLabel->Enable(icom);
  icomAddressField->Enable(icom);
  // When Icom control does not apply, the field is blanked rather than showing the stored address.
  icomAddressField->SetValue(icom ? TDialogValues_Zel::AddressText(configuration->GetIcomAddress())
                                  : wxString());
  autodetectBox->Enable(icom);
  // The stored flags are shown even while their boxes are disabled.
  autodetectBox->SetValue(configuration->GetAutodetectIcomAddress());
  stopPollingBox->Enable(configuration->IsStopPollingEditable());
  stopPollingBox->SetValue(configuration->GetForceAutoAnswersMode());
  acceptFrequencyBox->Enable(icom);
  acceptFrequencyBox->SetValue(configuration->GetAcceptFrequencyFromController());
}

// ---------------------------------------------------------------- handlers

void TBandDataPage_Zel::OnComboRigType(wxCommandEvent&) {
  const auto* row = SelectedRow<TRigTypeItem>(rigList);
  // Nothing selected gives no row, and the configuration is left as it was.
  if (!row) return;
  configuration->SetRigType(row->rig_type);
  // Routed through the dialog rather than this page alone, since the dialog's update also reaches
  // controls outside this page that depend on the rig.
  dialog->UpdateRigTypeDependentControls();
}

void TBandDataPage_Zel::OnComboRigInterface(wxCommandEvent&) {
  const auto* row = SelectedRow<TFullRigInterfaceItem>(interfaceList);
  if (!row) return;
  configuration->SetFullRigInterface(row->full);
  // The list is refreshed again after the configuration accepts the new interface.
  EnableList(interfaceList, interfaceLabel);
  // The interface decides, among other things, the CW and PTT source list on the other page, so
  // the dialog carries the update.
  dialog->UpdateFullRigInterfaceDependentControls();
}

void TBandDataPage_Zel::OnComboCatBaudRate(wxCommandEvent&) {
  const auto* row = SelectedRow<TBaudRateItem>(baudRateList);
  if (!row) return;
  configuration->SetCatBaudRate(row->code);
  EnableList(baudRateList, baudRateLabel);
}

void TBandDataPage_Zel::OnComboCatProtocol(wxCommandEvent&) {
  const auto* row = SelectedRow<TCatProtocolItem>(protocolList);
  if (!row) return;
  configuration->SetCatProtocol(row->code);
  EnableList(protocolList, protocolLabel);
  // The protocol decides which Icom and stop-polling controls are enabled.
  UpdateCatProtocolDependentControls();
}

void TBandDataPage_Zel::OnTextIcomAddress(wxCommandEvent&) {
  const TTypedValue typed = TDialogValues_Zel::AddressFromText(icomAddressField->GetValue());
  // The setter gets the typed value as uint8_t, and the stored address is read back right after
  // it.
  configuration->SetIcomAddress(static_cast<uint8_t>(typed.value));
  // Both the typed value and the text of the value actually stored are passed on, so the field can
  // be brought in line with what the record holds.
  ShowStoredIfClamped(icomAddressField, typed,
                      TDialogValues_Zel::AddressText(configuration->GetIcomAddress()));
}

void TBandDataPage_Zel::OnCheckAutodetectIcomAddress(wxCommandEvent&) {
  configuration->SetAutodetectIcomAddress(autodetectBox->GetValue());
}

void TBandDataPage_Zel::OnCheckForceAutoAnswersMode(wxCommandEvent&) {
  configuration->SetForceAutoAnswersMode(stopPollingBox->GetValue());
  // Cleared under a protocol that has no use for it: nothing left to choose.
  stopPollingBox->Enable(configuration->IsStopPollingEditable());
}

void TBandDataPage_Zel::OnCheckAcceptFrequencyFromController(wxCommandEvent&) {
  configuration->SetAcceptFrequencyFromController(acceptFrequencyBox->GetValue());
}

void TBandDataPage_Zel::OnCheckEnableCatSubstitutionByYaesu4Bit(wxCommandEvent&) {
  configuration->SetEnabledCatSubstitutionByYaesu4Bit(catSubstitutionBox->GetValue());
}
