/*
 * Builds the switch operation page: the stack type list, a grid of antenna boxes with an AUX row
 * beneath, and a column holding the bypass and BOP boxes. Handlers write to the record and then
 * ask the dialog to refresh, not this page alone. The update methods only read the record,
 * showing, enabling and setting controls from it. The stack type list is left empty in Build and
 * filled by FillStackTypeList.
 */
#include "Qdr_dialog_switch_operation_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Qdr_advanced_dialog.h"
#include "Qdr_const_ui.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "accessory.h"
#include "list_selection_ui.h"
#include "wx_modification.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = TSwitchOperationPage_Qdr;
using Values = TDialogValues_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TSwitchOperationPage_Qdr, TDialogPage_Qdr)
  EVT_CHOICE(Ids::ID_COMBO_STACK_TYPE, Page::OnComboStackType)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_ANTENNA_1, Ids::ID_CHECK_ANTENNA_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckConnectedAntenas)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_ENABLE_AUX_ON_1, Ids::ID_CHECK_ENABLE_AUX_ON_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckEnableAuxOn)
  EVT_CHECKBOX(Ids::ID_CHECK_ENABLE_AUX, Page::OnCheckEnableAux)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_ENABLE_BOP_1, Ids::ID_CHECK_ENABLE_BOP_2, wxEVT_CHECKBOX,
                    Page::OnCheckEnableBop)
wxEND_EVENT_TABLE()
// clang-format on

void TSwitchOperationPage_Qdr::Build() {
  // One column with 5 px between rows, so the label stands above the list.
  auto* stackType = new wxFlexGridSizer(1, 5, 0);
  auto* stackTypeLabel = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::STACK_SWITCH));
  TAccessory::HighlightControl(stackTypeLabel);
  stackType->Add(stackTypeLabel);
  // 280 is a minimum. FitListWidth widens the list for the longest stack type caption and leaves
  // it empty.
  stackTypeList = new wxChoice(this, Ids::ID_COMBO_STACK_TYPE, wxDefaultPosition, wxSize(280, -1));
  TAccessory::HighlightControl(stackTypeList);
  FitListWidth(stackTypeList, 280, Values::StackTypeCaptions());
  stackType->Add(stackTypeList);
  AddGroup(stackType);

  // A column for the row labels, then one per antenna, with 8 px between rows and 10 px between
  // columns.
  auto* antennas = new wxFlexGridSizer(NUMB_OF_ANTENNAS_8 + 1, 8, 10);
  antennaNumberLabel = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::ANTENNA_NUMBER));
  antennas->Add(antennaNumberLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    antennaNumber[n] = new wxStaticText(this, wxID_ANY, Labels::Numbered(Labels::ANTENNA_NUMBER_N, n));
    antennas->Add(antennaNumber[n], 0, wxALIGN_CENTER);
  }
  // The longer of its two texts, so the column is wide enough for both.
  antennaRowLabel = new wxStaticText(this, wxID_ANY, Values::WIDEST_ANTENNA_ROW_LABEL);
  antennas->Add(antennaRowLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    antennaBox[n] = new wxCheckBox(this, Ids::Id(Ids::ANTENNA_BOXES, n), wxString());
    antennas->Add(antennaBox[n], 0, wxALIGN_CENTER);
  }
  auxRowLabel = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::SUBRADIO_FEED));
  antennas->Add(auxRowLabel, 0, wxALIGN_CENTER_VERTICAL);
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j) {
    auxBox[j] = new wxCheckBox(this, Ids::Id(Ids::AUX_BOXES, j), wxString());
    antennas->Add(auxBox[j], 0, wxALIGN_CENTER);
  }
  // The AUX row has fewer boxes than there are antenna columns. Empty cells fill the rest, so the
  // grid keeps whole rows.
  for (int j = NUMB_OF_ANTENNAS; j < NUMB_OF_ANTENNAS_8; ++j) antennas->Add(0, 0);
  AddGroup(antennas);

  bypassAuxBox = new wxCheckBox(this, Ids::ID_CHECK_ENABLE_AUX, Labels::Text(Labels::BYPASS_AUX));
  bopBox[0] = new wxCheckBox(this, Ids::ID_CHECK_ENABLE_BOP_1, Values::WIDEST_FIRST_BOP_BOX_LABEL);
  bopBox[1] = new wxCheckBox(this, Ids::ID_CHECK_ENABLE_BOP_2, Labels::Text(Labels::BOP_ON_2_AND_3));
  AddGroup(Column({bypassAuxBox, bopBox[0], bopBox[1]}));
}

void TSwitchOperationPage_Qdr::FillStackTypeList() {
  TConstants_Qdr::FillComboBoxStackType(stackTypeList);
}

void TSwitchOperationPage_Qdr::UpdateStackTypeSelection() {
  SelectListItem(stackTypeList, configuration->GetIndexOfStackType());
}

void TSwitchOperationPage_Qdr::UpdateStackTypeDependentControls() {
  const bool antennaSelection = configuration->HasAntennaSelection();
  antennaNumberLabel->Show(antennaSelection);
  antennaRowLabel->Show(antennaSelection);
  // The label changes with the record's stack type, even while it is hidden.
  antennaRowLabel->SetLabel(Values::AntennaRowLabel(*configuration));
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n) {
    const bool possible = configuration->IsAntennaPossible(n);
    antennaNumber[n]->Show(possible);
    antennaBox[n]->Show(possible);
    // Only visible boxes get a new value; hidden ones keep their last value.
    if (possible) antennaBox[n]->SetValue(configuration->IsAntennaOrMainRadioFeedEnabled(n));
  }

  auxRowLabel->Show(configuration->IsPossibleSubradioFeedAux());
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j)
    auxBox[j]->Show(configuration->IsAuxOnAntennaPossible(j));

  bypassAuxBox->Show(configuration->IsPossibleBypassAux());
  bypassAuxBox->SetValue(configuration->IsEnabledBypassAux());

  for (int k = 0; k < NUMB_OF_BOP_CHOICES; ++k)
    bopBox[k]->Show(k < configuration->GetBopChoiceCount());
  bopBox[0]->SetLabel(Values::FirstBopBoxLabel(*configuration));
}

void TSwitchOperationPage_Qdr::UpdateAntennasDependentControls() {
  for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n)
    antennaBox[n]->Enable(configuration->CanChangeAntennaOrMainRadioFeed(n));
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j)
    auxBox[j]->Enable(configuration->CanChangeAuxOnAntenna(j));
  for (int k = 0; k < NUMB_OF_BOP_CHOICES; ++k)
    bopBox[k]->Enable(configuration->IsBopChoicePossible(k));
  // The values are read again after the enable states, so the boxes match the record after a
  // change.
  UpdateValuesOfAuxBopControls();
}

void TSwitchOperationPage_Qdr::UpdateValuesOfAuxBopControls() {
  for (int j = 0; j < NUMB_OF_ANTENNAS; ++j)
    auxBox[j]->SetValue(configuration->IsEnabledAuxOnAntenna(j));
  for (int k = 0; k < NUMB_OF_BOP_CHOICES; ++k)
    bopBox[k]->SetValue(configuration->IsBopChoiceEnabled(k));
}

// ---------------------------------------------------------------- handlers

void TSwitchOperationPage_Qdr::OnComboStackType(wxCommandEvent&) {
  // Nothing selected leaves the record unchanged.
  const auto* row = SelectedListRow<TStackTypeItem>(stackTypeList);
  if (!row) return;
  configuration->SetStackType(row->stack_type);
  // A new stack type changes what the whole dialog shows, so the dialog refreshes itself.
  dialog->UpdateStackTypeDependentControls();
}

void TSwitchOperationPage_Qdr::OnCheckConnectedAntenas(wxCommandEvent& event) {
  const int n = IndexOf(Ids::ANTENNA_BOXES, event);
  if (n < 0) return;
  // IndexOf has limited n to the antenna row, so antennaBox[n] exists.
  configuration->SetAntennaOrMainRadioFeed(n, antennaBox[n]->GetValue());
  dialog->UpdateAntennasDependentControls();
}

void TSwitchOperationPage_Qdr::OnCheckEnableAuxOn(wxCommandEvent& event) {
  const int n = IndexOf(Ids::AUX_BOXES, event);
  if (n < 0) return;
  // The record's setter takes the feeds into account; the dialog-wide refresh then shows what it
  // decided.
  configuration->SetAuxOnAntennaFollowingFeeds(n, auxBox[n]->GetValue());
  dialog->UpdateAntennasDependentControls();
}

void TSwitchOperationPage_Qdr::OnCheckEnableAux(wxCommandEvent&) {
  configuration->SetEnabledBypassAux(bypassAuxBox->GetValue());
  dialog->UpdateAntennasDependentControls();
}

void TSwitchOperationPage_Qdr::OnCheckEnableBop(wxCommandEvent& event) {
  // The event table covers both BOP ids, and IndexOf turns them into 0 or 1 for bopBox.
  const int k = IndexOf(Ids::BOP_BOXES, event);
  if (k < 0) return;
  configuration->SetBopChoiceEnabled(k, bopBox[k]->GetValue());
  dialog->UpdateAntennasDependentControls();
}
