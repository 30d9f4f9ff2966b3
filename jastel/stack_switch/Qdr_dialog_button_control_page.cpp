/*
 * Builds the button mode list and three flag checkboxes. A new button mode is written to the
 * configuration, and the dialog then refreshes the button-mode-dependent controls of this page and
 * of both info pages. Each checkbox writes its one flag and refreshes nothing. The mode list is
 * refilled and reselected on every stack type change.
 */
#include "Qdr_dialog_button_control_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "Qdr_advanced_dialog.h"
#include "Qdr_configuration.h"
#include "Qdr_const_ui.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "list_selection_ui.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = TButtonControlPage_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TButtonControlPage_Qdr, TDialogPage_Qdr)
  EVT_CHOICE(Ids::ID_COMBO_BUTTON_MODE, Page::OnComboButtonMode)
  EVT_CHECKBOX(Ids::ID_CHECK_MEMORY_MODE_AT_POWER_UP, Page::OnCheckMemoryModeAtPowerUp)
  EVT_CHECKBOX(Ids::ID_CHECK_ENABLE_TR_SPLIT, Page::OnCheckEnableTrSplit)
  EVT_CHECKBOX(Ids::ID_CHECK_ALLOW_MODIFY_MEMORIES, Page::OnCheckAllowModifyMemories)
wxEND_EVENT_TABLE()
// clang-format on

void TButtonControlPage_Qdr::Build() {
  // 250 is the list's width; its first captions come from TDialogValues_Qdr, and
  // UpdateButtonModeList refills it later.
  buttonModeList =
      NewList(Ids::ID_COMBO_BUTTON_MODE, 250, TDialogValues_Qdr::ButtonModeCaptions());
  AddGroup(Column({new wxStaticText(this, wxID_ANY, Labels::Text(Labels::BUTTON_MODE)), buttonModeList}));

  memoryModeAtPowerUpBox =
      new wxCheckBox(this, Ids::ID_CHECK_MEMORY_MODE_AT_POWER_UP,
                                          Labels::Text(Labels::MEMORY_MODE_AT_POWER_UP));
  trSplitBox = new wxCheckBox(this, Ids::ID_CHECK_ENABLE_TR_SPLIT, Labels::Text(Labels::ENABLE_TR_SPLIT));
  allowModifyMemoriesBox = new wxCheckBox(this, Ids::ID_CHECK_ALLOW_MODIFY_MEMORIES,
                                          Labels::Text(Labels::ALLOW_MODIFY_MEMORIES));
  AddGroup(Column({memoryModeAtPowerUpBox, trSplitBox, allowModifyMemoriesBox}));
}

void TButtonControlPage_Qdr::UpdateButtonModeList() {
  // Refilling replaces the entries, so the selection is set again from the configuration straight
  // after.
  TConstants_Qdr::FillComboBoxButtonMode(buttonModeList);
  SelectListItem(buttonModeList, configuration->GetIndexOfButtonMode());
}

void TButtonControlPage_Qdr::UpdateButtonModeDependentControls() {
  // Shown from the stored flag, while the other two boxes show their in-effect state.
  trSplitBox->SetValue(configuration->IsTrSplitEnabled());
  // These two only mean something when the buttons switch between both modes;
  // otherwise they show unchecked and the stored flags wait untouched.
  const bool bothModes = configuration->SwitchesBetweenBaseAndMemoryMode();
  memoryModeAtPowerUpBox->Enable(bothModes);
  allowModifyMemoriesBox->Enable(bothModes);
  // The in-effect getters, not the stored flags, decide what these two boxes show.
  memoryModeAtPowerUpBox->SetValue(configuration->IsMemoryModeAtPowerUpInEffect());
  allowModifyMemoriesBox->SetValue(configuration->IsMemoryModificationInEffect());
}

// ---------------------------------------------------------------- handlers

void TButtonControlPage_Qdr::OnComboButtonMode(wxCommandEvent&) {
  const auto* row = SelectedListRow<TButtonModeItem>(buttonModeList);
  if (!row) return;
  configuration->SetButtonModeFlags(row->button_mode_flags);
  // Goes through the dialog, so the exclusive and memory info pages follow the new mode as well as
  // this page.
  dialog->UpdateButtonModeDependentControls();
}

void TButtonControlPage_Qdr::OnCheckMemoryModeAtPowerUp(wxCommandEvent&) {
  configuration->SetMemoryModeAtPowerUp(memoryModeAtPowerUpBox->GetValue());
}

void TButtonControlPage_Qdr::OnCheckEnableTrSplit(wxCommandEvent&) {
  configuration->SetTrSplitEnabled(trSplitBox->GetValue());
}

void TButtonControlPage_Qdr::OnCheckAllowModifyMemories(wxCommandEvent&) {
  configuration->SetAllowMemoryModification(allowModifyMemoriesBox->GetValue());
}
