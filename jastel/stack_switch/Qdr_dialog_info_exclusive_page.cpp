/*
 * Shows the base-mode display options and the base-mode button labels. The display-simultaneously
 * box and the labels are enabled only when base mode is enabled, and the two-lines box follows the
 * simultaneous setting. Label edits are matched to their button by control id.
 */
#include "Qdr_dialog_info_exclusive_page.h"

#include <wx/checkbox.h>

#include "Qdr_dialog_labels.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = TInfoExclusiveModePage_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TInfoExclusiveModePage_Qdr, TDialogPage_Qdr)
  EVT_CHECKBOX(Ids::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY, Page::OnCheckDisplayTxRxSimultaneously)
  EVT_CHECKBOX(Ids::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES, Page::OnCheckDisplayTxRxInTwoLines)
  EVT_COMMAND_RANGE(Ids::ID_TEXT_BASE_BUTTON_LABEL_1, Ids::ID_TEXT_BASE_BUTTON_LABEL_LAST,
                    wxEVT_TEXT, Page::OnTextBaseModeButtonLabel)
wxEND_EVENT_TABLE()
// clang-format on

void TInfoExclusiveModePage_Qdr::Build() {
  displaySimultaneouslyBox = new wxCheckBox(this, Ids::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY,
                                            Labels::Text(Labels::DISPLAY_SIMULTANEOUSLY));
  displayInTwoLinesBox = new wxCheckBox(this, Ids::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES,
                                        Labels::Text(Labels::DISPLAY_IN_TWO_LINES));
  AddGroup(Column({displaySimultaneouslyBox, displayInTwoLinesBox}));
  // One field per button, with ids from BASE_BUTTON_LABEL_FIELDS, so IndexOf can map an event back
  // to its button.
  AddGroup(NewButtonLabelRow(Ids::BASE_BUTTON_LABEL_FIELDS, baseButtonLabels));
}

void TInfoExclusiveModePage_Qdr::UpdateButtonModeDependentControls() {
  const bool baseMode = configuration->IsBaseModeEnabled();
  displaySimultaneouslyBox->Enable(baseMode);
  baseButtonLabels.Enable(baseMode);
  displaySimultaneouslyBox->SetValue(configuration->IsDispTxRxSimultan());
  // Runs after the simultaneous box is set, since the two-lines box depends on that setting.
  UpdateTxRxSimultanDependentControls();
  UpdateBaseButtonLabelsControls();
}

void TInfoExclusiveModePage_Qdr::UpdateTxRxSimultanDependentControls() {
  displayInTwoLinesBox->Enable(configuration->IsDispTxRxInTwoLinesApplicable());
  // Shows the in-effect value rather than the stored flag.
  displayInTwoLinesBox->SetValue(configuration->IsDispTxRxInTwoLinesInEffect());
}

void TInfoExclusiveModePage_Qdr::UpdateBaseButtonLabelsControls() {
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b)
    baseButtonLabels.field[b]->SetValue(configuration->GetStripedStrBaseButtonLabel(b));
}

// ---------------------------------------------------------------- handlers

void TInfoExclusiveModePage_Qdr::OnCheckDisplayTxRxSimultaneously(wxCommandEvent&) {
  configuration->SetDispTxRxSimultan(displaySimultaneouslyBox->GetValue());
  // Refreshed at once so the two-lines box follows the new setting.
  UpdateTxRxSimultanDependentControls();
}

void TInfoExclusiveModePage_Qdr::OnCheckDisplayTxRxInTwoLines(wxCommandEvent&) {
  configuration->SetDispTxRxInTwoLines(displayInTwoLinesBox->GetValue());
}

void TInfoExclusiveModePage_Qdr::OnTextBaseModeButtonLabel(wxCommandEvent& event) {
  const int b = IndexOf(Ids::BASE_BUTTON_LABEL_FIELDS, event);
  // An id outside the label fields is ignored.
  if (b < 0) return;
  // Stored stripped and centred, from what TrimTyped keeps of the typed text.
  configuration->SetBaseButtonLabelStripedCentered(b, baseButtonLabels.TrimTyped(b));
}
