/*
 * Builds and runs the "CW && PTT" page: the CW and PTT source list, two hold-off check boxes, and
 * the hot switch protection time with a note for a stored time outside its range. The source
 * list's contents depend on GetRespectCts, so UpdateFullRigInterfaceDependentControls refills and
 * reselects it and then enables the two hold-off boxes for the chosen source. Handlers write each
 * control's value to the shared configuration; a source change re-enables the boxes and a time
 * change shows or hides the note. The Update methods do nothing until Build has created the
 * controls.
 */
#include "Zel_dialog_cw_ptt_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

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
using Page = TCwPttPage_Zel;
using Labels = TDialogLabels_Zel;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TCwPttPage_Zel, TDialogPage_Zel)
  EVT_CHOICE(Ids::ID_COMBO_CW_PTT_SOURCE, Page::OnComboCwPttSource)
  EVT_CHECKBOX(Ids::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS, Page::OnCheckDisabledCwPttOutOfBands)
  EVT_CHECKBOX(Ids::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS,
               Page::OnCheckDisabledCwPttWhenPc2RigFaults)
  EVT_TEXT(Ids::ID_SPIN_HOT_SWITCH_PROT_TIME, Page::OnSpinTextHotSwitchProtTime)
wxEND_EVENT_TABLE()
// clang-format on

void TCwPttPage_Zel::Build() {
  auto* source = new wxBoxSizer(wxHORIZONTAL);
  source->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::CW_PTT_SOURCE)), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  sourceList = new wxChoice(this, Ids::ID_COMBO_CW_PTT_SOURCE, wxDefaultPosition, wxSize(80, -1));
  TAccessory::HighlightControl(sourceList);
  // Wide enough for the widest caption in bold.
  TConstants_Zel::FillComboBoxCwPttSource(sourceList, false);
  // The larger of 80 and the best width plus 8 becomes the minimum, and refilling the list later
  // does not lower it.
  sourceList->SetMinSize(wxSize(std::max(80, sourceList->GetBestSize().x + 8), -1));
  source->Add(sourceList, 0, wxALIGN_CENTER_VERTICAL);
  AddGroup(source);

  auto* boxes = new wxBoxSizer(wxVERTICAL);
  outOfBandsBox = new wxCheckBox(this, Ids::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS,
                                 Labels::Text(Labels::DISABLED_CW_PTT_OUT_OF_BANDS));
  rigFaultsBox = new wxCheckBox(this, Ids::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS,
                                Labels::Text(Labels::DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS));
  boxes->Add(outOfBandsBox);
  boxes->AddSpacer(6);
  boxes->Add(rigFaultsBox);
  AddGroup(boxes);

  auto* time = new wxBoxSizer(wxHORIZONTAL);
  time->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::HOT_SWITCH_PROT_TIME)), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  // The range is HOT_SWITCH_MIN to HOT_SWITCH_MAX and it starts at the minimum; the stored time is
  // put in by UpdateAll.
  hotSwitchSpin =
      new TSpinCtrl(this, Ids::ID_SPIN_HOT_SWITCH_PROT_TIME, wxString(), wxDefaultPosition,
                    wxDefaultSize, wxSP_ARROW_KEYS, TDialogValues_Zel::HOT_SWITCH_MIN,
                    TDialogValues_Zel::HOT_SWITCH_MAX, TDialogValues_Zel::HOT_SWITCH_MIN, 0);
  // The native field with its two arrow buttons needs more than 60 pixels.
  hotSwitchSpin->SetMinSize(wxSize(std::max(60, hotSwitchSpin->GetBestSize().x), -1));
  time->Add(hotSwitchSpin, 0, wxALIGN_CENTER_VERTICAL);
  hotSwitchNote = new wxStaticText(this, wxID_ANY, TDialogValues_Zel::HotSwitchOutsideNote());
  // The note uses the same colour the spin field uses for a value outside its range.
  hotSwitchNote->SetForegroundColour(TSpinCtrl::OutsideRangeColour());
  time->Add(hotSwitchNote, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  AddGroup(time);
}

void TCwPttPage_Zel::UpdateAll() {
  outOfBandsBox->SetValue(configuration->GetDisabledCwPttOutOfBands());
  // The rig-dependent flag and the source list are loaded before the time, in the same order the
  // dialog's own updates use.
  UpdateRigTypeDependentValues();
  UpdateFullRigInterfaceDependentControls();
  // A stored time outside the range (a blank device holds 255) is shown as
  // it is, marked; the record keeps it until the user chooses a time.
  hotSwitchSpin->ShowStoredValue(configuration->GetHotSwitchProtTime());
  UpdateHotSwitchNote();
}

void TCwPttPage_Zel::UpdateHotSwitchNote() {
  const bool shown = !configuration->IsHotSwitchProtTimeInRange();
  // The page is laid out again only when the note's visibility actually changes, not on every edit
  // of the time.
  if (hotSwitchNote->IsShown() == shown) return;
  hotSwitchNote->Show(shown);
  Layout();
}

void TCwPttPage_Zel::UpdateRigTypeDependentValues() {
  if (!IsBuilt()) return;
  // Only the value is loaded here; whether the box is enabled depends on the source and is set in
  // UpdateCwPttSourceDependentControls.
  rigFaultsBox->SetValue(configuration->GetDisabledCwPttWhenPc2RigFaults());
}

void TCwPttPage_Zel::UpdateFullRigInterfaceDependentControls() {
  if (!IsBuilt()) return;
  // The same respectCts value is used for filling the list and for the filtered index, so the
  // index matches the list's positions.
  const bool respectCts = configuration->GetRespectCts();
  TConstants_Zel::FillComboBoxCwPttSource(sourceList, respectCts);
  SelectItem(sourceList, TConstants_Zel::GetFilteredIndexOfThisCwPttSource(
                             configuration->GetCwPttSource(), respectCts));
  // A refilled list can show a different source, so the boxes that depend on it are refreshed
  // last.
  UpdateCwPttSourceDependentControls();
}

void TCwPttPage_Zel::UpdateCwPttSourceDependentControls() {
  if (!IsBuilt()) return;
  outOfBandsBox->Enable(configuration->IsCwPttOutOfBandsApplicable());
  rigFaultsBox->Enable(configuration->IsCwPttWhenPc2RigFaultsApplicable());
}

// ---------------------------------------------------------------- handlers

void TCwPttPage_Zel::OnComboCwPttSource(wxCommandEvent&) {
  const auto* row = SelectedRow<TCodeItem>(sourceList);
  // No selection gives no row and the configuration is left alone.
  if (!row) return;
  configuration->SetCwPttSource(row->code);
  // The source decides which of the two hold-off boxes apply.
  UpdateCwPttSourceDependentControls();
}

void TCwPttPage_Zel::OnCheckDisabledCwPttOutOfBands(wxCommandEvent&) {
  configuration->SetDisabledCwPttOutOfBands(outOfBandsBox->GetValue());
}

void TCwPttPage_Zel::OnCheckDisabledCwPttWhenPc2RigFaults(wxCommandEvent&) {
  configuration->SetDisabledCwPttWhenPc2RigFaults(rigFaultsBox->GetValue());
}

void TCwPttPage_Zel::OnSpinTextHotSwitchProtTime(wxCommandEvent&) {
  // Only the user's edit arrives here; the field's range bounds what is stored.
  configuration->SetHotSwitchProtTime(
      TDialogValues_Zel::HotSwitchFromSpin(hotSwitchSpin->GetValue()));
  // The stored time is now in range, so the note is hidden if it was shown.
  UpdateHotSwitchNote();
}
