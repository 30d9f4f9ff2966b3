/*
 * Builds and runs the "Band plan" page: a default-plan check box above a grid with one row per
 * band, in frequency order, each holding a low, split and high frequency field. The fields are
 * kept in fields[field][band] by band index rather than grid row, and all their text events reach
 * one handler that decodes the field and band from the control id. While the default plan is in
 * use the fields are disabled and show the stored frequencies; clearing the box enables them with
 * the values already shown.
 */
#include "Zel_dialog_band_plan_page.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_values.h"
#include "wx_modification_ui.h"

namespace {
using Ids = TDialogIds_Zel;
using Page = TBandPlanPage_Zel;
using Labels = TDialogLabels_Zel;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TBandPlanPage_Zel, TDialogPage_Zel)
  EVT_CHECKBOX(Ids::ID_CHECK_USE_DEFAULT_BAND_PLAN, Page::OnCheckUseDefaultBandPlan)
  EVT_COMMAND_RANGE(Ids::ID_TEXT_BAND_LOW_FIRST, Ids::ID_TEXT_BAND_PLAN_LAST, wxEVT_TEXT,
                    Page::OnTextBandPlan)
wxEND_EVENT_TABLE()
// clang-format on

void TBandPlanPage_Zel::Build() {
  defaultPlanBox =
      new wxCheckBox(this, Ids::ID_CHECK_USE_DEFAULT_BAND_PLAN, Labels::Text(Labels::USE_DEFAULT_BAND_PLAN));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(defaultPlanBox);
  AddGroup(top);

  // Four columns: the band name and its three fields, under the four headings added just below.
  auto* grid = new wxFlexGridSizer(4, 4, 20);
  for (Labels::TText heading : {Labels::BAND_HEADER, Labels::LOW_FREQUENCY_HEADER,
                                Labels::SPLIT_FREQUENCY_HEADER, Labels::HIGH_FREQUENCY_HEADER})
    grid->Add(new wxStaticText(this, wxID_ANY, Labels::Text(heading), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL),
              0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  const wxString sample = wxString('8', TDialogValues_Zel::FREQUENCY_TEXT_LENGTH);
  for (int k = 0; k < Ids::BANDS; ++k) {
    // Grid row k shows band BandInFrequencyOrder(k); an index outside 0..BANDS-1 adds no row and
    // leaves that band's fields null, which is why the update and the handler skip null fields.
    const int band = TConstants_Zel::BandInFrequencyOrder(k);
    if (band < 0 || band >= Ids::BANDS) continue;
    grid->Add(new wxStaticText(this, wxID_ANY, TConstants_Zel::GetBandName(band)), 0,
              wxALIGN_CENTER_VERTICAL);
    for (Ids::TBandPlanField field : {Ids::BAND_LOW, Ids::BAND_SPLIT, Ids::BAND_HIGH}) {
      fields[field][band] =
          NewNumberField(Ids::BandPlanTextId(field, band), 60,
                         TDialogValues_Zel::FREQUENCY_TEXT_LENGTH, wxFILTER_DIGITS, sample);
      grid->Add(fields[field][band], 0, wxALIGN_CENTER_HORIZONTAL);
    }
  }
  AddGroup(grid);

  auto* note = new wxBoxSizer(wxVERTICAL);
  note->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::FREQUENCIES_IN_KHZ)));
  AddGroup(note);
}

void TBandPlanPage_Zel::UpdateAll() {
  defaultPlanBox->SetValue(configuration->GetUseDefaultBandPlan());
  UpdateBandPlanControls(false);
}

uint32_t TBandPlanPage_Zel::StoredFrequency(Ids::TBandPlanField field, int band) const {
  switch (field) {
    case Ids::BAND_LOW: return configuration->GetLowBandBoundary(band);
    case Ids::BAND_HIGH: return configuration->GetHighBandBoundary(band);
    case Ids::BAND_SPLIT: return configuration->GetSplitFrequency(band);
  }
  // Reached only for a field value outside the three cases.
  return 0;
}

void TBandPlanPage_Zel::UpdateBandPlanControls(bool keepText) {
  if (!IsBuilt()) return;
  // The fields can be edited only while the default plan is off.
  const bool editable = !configuration->GetUseDefaultBandPlan();
  for (int field = 0; field < 3; ++field)
    for (int band = 0; band < Ids::BANDS; ++band) {
      TTextCtrl* text = fields[field][band];
      if (!text) continue;
      // keepText leaves the texts as they are, so only their enabled state changes.
      if (!keepText)
        text->SetValue(TDialogValues_Zel::FrequencyText(
            StoredFrequency(static_cast<Ids::TBandPlanField>(field), band)));
      text->Enable(editable);
    }
}

// ---------------------------------------------------------------- handlers

void TBandPlanPage_Zel::OnCheckUseDefaultBandPlan(wxCommandEvent&) {
  if (defaultPlanBox->GetValue()) {
    // Checking the box writes the default plan into the record, so the fields are reloaded to show
    // it.
    configuration->SetDefaultBandPlan();
    UpdateBandPlanControls(false);
  } else {
    // Unchecking only clears the flag; the fields already show the default values, which the user
    // now starts editing from.
    configuration->ClearDefaultBandPlanFlag();
    UpdateBandPlanControls(true);
  }
}

void TBandPlanPage_Zel::OnTextBandPlan(wxCommandEvent& event) {
  Ids::TBandPlanRef ref{};
  // An id outside the band plan fields decodes to nothing and the event is ignored.
  if (!Ids::DecodeBandPlanTextId(event.GetId(), ref)) return;
  TTextCtrl* text = fields[ref.field][ref.band];
  if (!text) return;
  const TTypedValue typed = TDialogValues_Zel::FrequencyFromText(text->GetValue());
  switch (ref.field) {
    // The typed value goes to the setter for the decoded field; the stored value is then read back
    // through StoredFrequency and handed on with what was typed.
    case Ids::BAND_LOW: configuration->SetLowBandBoundary(ref.band, typed.value); break;
    case Ids::BAND_HIGH: configuration->SetHighBandBoundary(ref.band, typed.value); break;
    case Ids::BAND_SPLIT: configuration->SetSplitFrequency(ref.band, typed.value); break;
  }
  ShowStoredIfClamped(text, typed,
                      TDialogValues_Zel::FrequencyText(StoredFrequency(ref.field, ref.band)));
}
