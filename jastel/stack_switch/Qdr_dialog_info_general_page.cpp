/*
 * Edits the call sign and the switch description as two text fields. Each edit trims the field to
 * its length and stores its text. The Update methods put the configuration's strings back through
 * FieldText: the call sign on a full refresh, and the description on each stack type change.
 */
#include "Qdr_dialog_info_general_page.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Qdr_configuration.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "accessory.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = TInfoGeneralPage_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TInfoGeneralPage_Qdr, TDialogPage_Qdr)
  EVT_TEXT(Ids::ID_TEXT_CALL_SIGN, Page::OnTextCallSign)
  EVT_TEXT(Ids::ID_TEXT_SWITCH_DESCRIPTION, Page::OnTextSwitchDescription)
wxEND_EVENT_TABLE()
// clang-format on

void TInfoGeneralPage_Qdr::Build() {
  // Two columns, label and field, with 5 pixels between rows and 10 between columns.
  auto* grid = new wxFlexGridSizer(2, 5, 10);
  grid->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::CALL_SIGN)), 0, wxALIGN_CENTER_VERTICAL);
  // CALL_SIGN_LENGTH bounds the text, and the same length is used when trimming in OnTextCallSign.
  callSignField = NewTextField(Ids::ID_TEXT_CALL_SIGN, 200, CALL_SIGN_LENGTH, CALL_SIGN_SAMPLE);
  grid->Add(callSignField);
  grid->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::SWITCH_DESCRIPTION)), 0, wxALIGN_CENTER_VERTICAL);
  switchDescriptionField = NewTextField(Ids::ID_TEXT_SWITCH_DESCRIPTION, 200,
                                        SWITCH_DESCRIPTION_LENGTH, DESCRIPTION_SAMPLE);
  grid->Add(switchDescriptionField);
  AddGroup(grid);
}

void TInfoGeneralPage_Qdr::UpdateCallSign() {
  callSignField->SetValue(TDialogValues_Qdr::FieldText(configuration->GetStrCallSign()));
}

void TInfoGeneralPage_Qdr::UpdateSwitchDescription() {
  switchDescriptionField->SetValue(
      TDialogValues_Qdr::FieldText(configuration->GetStrSwitchDescription()));
}

// ---------------------------------------------------------------- handlers

void TInfoGeneralPage_Qdr::OnTextCallSign(wxCommandEvent&) {
  // Trimmed first, so the configuration gets exactly what the field shows.
  TAccessory::TrimExcessSpaces(callSignField, CALL_SIGN_LENGTH);
  configuration->SetCallSign(callSignField->GetValue());
}

void TInfoGeneralPage_Qdr::OnTextSwitchDescription(wxCommandEvent&) {
  // Same order as the call sign: trim to SWITCH_DESCRIPTION_LENGTH, then store.
  TAccessory::TrimExcessSpaces(switchDescriptionField, SWITCH_DESCRIPTION_LENGTH);
  configuration->SetSwitchDescription(switchDescriptionField->GetValue());
}
