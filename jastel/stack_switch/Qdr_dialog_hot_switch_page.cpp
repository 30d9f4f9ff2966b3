/*
 * Builds the inhibit time spin field and two PTT checkboxes. Every edit of the field stores its
 * value through InhibitTimeWhileTyping. When OK is pressed, the dialog calls StoreInhibitTimeOnOk,
 * which stores the value again through InhibitTimeOnOk. UpdateAll shows all three settings from
 * the configuration and runs on each stack type change.
 */
#include "Qdr_dialog_hot_switch_page.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Qdr_configuration.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Qdr;
using Page = THotSwitchProtectionPage_Qdr;
using Labels = TDialogLabels_Qdr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(THotSwitchProtectionPage_Qdr, TDialogPage_Qdr)
  EVT_TEXT(Ids::ID_SPIN_INHIBIT_TIME, Page::OnSpinTextInhibitTime)
  EVT_CHECKBOX(Ids::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, Page::OnCheckPttOutInsteadOfInh)
  EVT_CHECKBOX(Ids::ID_CHECK_DISABLE_PTT_CONNECTION_TEST, Page::OnCheckDisablePttConnectionTest)
wxEND_EVENT_TABLE()
// clang-format on

void THotSwitchProtectionPage_Qdr::Build() {
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  time->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::INHIBIT_TIME)), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  // The range comes from the configuration's limits, and the field starts at the minimum until
  // UpdateAll puts in the stored time.
  inhibitTimeSpin = new TSpinCtrl(this, Ids::ID_SPIN_INHIBIT_TIME, wxString(), wxDefaultPosition,
                                  wxDefaultSize, wxSP_ARROW_KEYS,
                                  TConfiguration_Qdr::GetMinInhibitTime(),
                                  TConfiguration_Qdr::GetMaxInhibitTime(),
                                  TConfiguration_Qdr::GetMinInhibitTime(), 0);
  // The native field with its two arrow buttons needs more than 60 pixels.
  inhibitTimeSpin->SetMinSize(wxSize(std::max(60, inhibitTimeSpin->GetBestSize().x), -1));
  time->Add(inhibitTimeSpin, 0, wxALIGN_CENTER_VERTICAL);
  AddGroup(time);

  pttOutInsteadOfInhBox =
      new wxCheckBox(this, Ids::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, Labels::Text(Labels::PTT_OUT_INSTEAD_OF_INH));
  disablePttTestBox = new wxCheckBox(this, Ids::ID_CHECK_DISABLE_PTT_CONNECTION_TEST,
                                     Labels::Text(Labels::DISABLE_PTT_CONNECTION_TEST));
  AddGroup(Column({pttOutInsteadOfInhBox, disablePttTestBox}));
}

void THotSwitchProtectionPage_Qdr::UpdateAll() {
  inhibitTimeSpin->SetValue(configuration->GetInhibitTime());
  pttOutInsteadOfInhBox->SetValue(configuration->IsPttOutInsteadOfInh());
  disablePttTestBox->SetValue(configuration->IsPttConnectionTestDisabled());
}

void THotSwitchProtectionPage_Qdr::StoreInhibitTimeOnOk() {
  // Called from the dialog's OK handler, before the dialog closes.
  configuration->SetInhibitTime(TDialogValues_Qdr::InhibitTimeOnOk(inhibitTimeSpin->GetValue()));
}

// ---------------------------------------------------------------- handlers

void THotSwitchProtectionPage_Qdr::OnSpinTextInhibitTime(wxCommandEvent&) {
  // Stored as it stands while typing; OK brings it into the field's range.
  configuration->SetInhibitTime(
      TDialogValues_Qdr::InhibitTimeWhileTyping(inhibitTimeSpin->GetValue()));
}

void THotSwitchProtectionPage_Qdr::OnCheckPttOutInsteadOfInh(wxCommandEvent&) {
  // Each checkbox writes only its own setting and refreshes no other control.
  configuration->SetPttOutInsteadOfInh(pttOutInsteadOfInhBox->GetValue());
}

void THotSwitchProtectionPage_Qdr::OnCheckDisablePttConnectionTest(wxCommandEvent&) {
  // Checked means the test is disabled: the box's value goes straight to DisablePttConnectionTest.
  configuration->DisablePttConnectionTest(disablePttTestBox->GetValue());
}
