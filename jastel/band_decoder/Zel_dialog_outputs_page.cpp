/*
 * Builds and runs the outputs page: the antenna switch list, three option boxes and a jumper
 * picture across the top, and below them a 17-column grid. The grid holds three wiring rows and a
 * cable colour row over the twelve pins, then one row per band with split labels, a 2x2 cell of
 * check boxes per output, two empty pin cells and three split radio buttons. Build leaves
 * placeholder spaces in the band cells; CompleteOnView creates the check boxes and radio buttons
 * once, sets `complete`, and only then do the updates touch them. `arrangement` remembers the
 * split each band was laid out for, so ArrangeBand runs only for bands whose split changed.
 */
#include "Zel_dialog_outputs_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_const_ui.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_values.h"
#include "accessory.h"
#include "pictures.h"

namespace {

using Ids = TDialogIds_Zel;
using Page = TOutputsPage_Zel;
using Labels = TDialogLabels_Zel;

const wxSize JUMPER_SIZE(12, 36);
const wxSize SWATCH_SIZE(20, 8);

// Bits outside 0 to 15 count as unset, so a pin index past the mask's width never shifts out of
// range.
bool HasBit(unsigned mask, int bit) { return bit >= 0 && bit < 16 && ((mask >> bit) & 1) != 0; }

// The widest text any switch row puts in a wiring label, so no label is cut.
int WiringLabelWidth(wxWindow* window) {
  // The width starts at 30 and each text adds a 4-pixel margin to its measured width; the switch
  // list ends at the row whose caption is null.
  int widest = 30;
  for (const TAntennaSwitchTypeItem* row = TConstants_Zel::ANTENNA_SWITCH_LIST; row->caption; ++row)
    for (int p = 0; p < Page::PINS; ++p)
      for (const char* text : {row->port_labels[p], row->terminal_labels[p]})
        if (text) widest = std::max(widest, window->GetTextExtent(text).x + 4);
  for (int p = 0; p < Page::PINS; ++p)
    widest = std::max(widest, window->GetTextExtent(TConstants_Zel::BAND_DECODER_OUT_PIN[p]).x + 4);
  return widest;
}

// Turns a split into three flags: split at all, split by an external switch (on ACC or not), and
// on ACC. BAND_SPLIT_BY_FREQUENCY gives true, false, false; BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC
// gives true, true, true.
TBandCellLayout_Zel LayoutOf(TBandSplit_Zel split) {
  return TBandCellLayout_Zel::For(
      split != BAND_NOT_SPLIT,
      split == BAND_SPLIT_BY_EXTERNAL_SWITCH || split == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC,
      split == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TOutputsPage_Zel, TDialogPage_Zel)
  EVT_CHOICE(Ids::ID_COMBO_ANTENNA_SWITCH, Page::OnComboAntennaSwitch)
  EVT_COMMAND_RANGE(Ids::ID_CHECK_OUT_FIRST, Ids::ID_CHECK_OUT_LAST, wxEVT_CHECKBOX,
                    Page::OnCheckOut)
  EVT_COMMAND_RANGE(Ids::ID_RADIO_SPLIT_FIRST, Ids::ID_RADIO_SPLIT_LAST, wxEVT_RADIOBUTTON,
                    Page::OnRadioSplit)
  EVT_CHECKBOX(Ids::ID_CHECK_ONLY_ONE_OUT_ACTIVE, Page::OnCheckOnlyOneOutActive)
  EVT_CHECKBOX(Ids::ID_CHECK_ALLOW_EXTERNAL_SWITCH, Page::OnCheckAllowExternalSwitch)
  EVT_CHECKBOX(Ids::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, Page::OnCheckExternalSwitchOnAcc)
wxEND_EVENT_TABLE()
// clang-format on

void TOutputsPage_Zel::Build() {
  // Both jumper pictures are loaded once; UpdateAntennaSwitchDependentControls only switches
  // between them.
  jumperGnd = TPictures::Bundle("Zel_jumpergnd", JUMPER_SIZE);
  jumperPlus = TPictures::Bundle("Zel_jumperplus", JUMPER_SIZE);
  BuildTopRow();
  BuildGrid();
}

void TOutputsPage_Zel::BuildTopRow() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);

  auto* switchColumn = new wxBoxSizer(wxVERTICAL);
  switchColumn->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::ANTENNA_SWITCH)));
  switchColumn->AddSpacer(4);
  switchList = new wxChoice(this, Ids::ID_COMBO_ANTENNA_SWITCH, wxDefaultPosition, wxSize(250, -1));
  TAccessory::HighlightControl(switchList);
  // The list never changes: filled here, before anything is shown in it.
  TConstants_Zel::FillComboBoxAntennaSwitchType(switchList);
  // The larger of 250 and the best width plus 8 becomes the minimum width.
  switchList->SetMinSize(wxSize(std::max(250, switchList->GetBestSize().x + 8), -1));
  switchColumn->Add(switchList);
  top->Add(switchColumn, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);

  auto* boxes = new wxBoxSizer(wxVERTICAL);
  oneOutBox = new wxCheckBox(this, Ids::ID_CHECK_ONLY_ONE_OUT_ACTIVE, Labels::Text(Labels::ONLY_ONE_OUT_ACTIVE));
  allowExternalBox =
      new wxCheckBox(this, Ids::ID_CHECK_ALLOW_EXTERNAL_SWITCH, Labels::Text(Labels::ALLOW_EXTERNAL_SWITCH));
  onAccBox = new wxCheckBox(this, Ids::ID_CHECK_EXTERNAL_SWITCH_ON_ACC,
                            Labels::Text(Labels::EXTERNAL_SWITCH_ON_ACC));
  boxes->Add(oneOutBox);
  boxes->AddSpacer(4);
  boxes->Add(allowExternalBox);
  boxes->AddSpacer(4);
  boxes->Add(onAccBox);
  top->Add(boxes, 0, wxALIGN_CENTER_VERTICAL);
  top->AddSpacer(15);
  // The stretch spacer pushes the jumper caption, picture and pins to the right edge.
  top->AddStretchSpacer(1);

  jumperLabel = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::JUMPER_SETTINGS), wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_RIGHT);
  top->Add(jumperLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // The picture starts as the plus jumper until a switch type selects one.
  jumperPicture = new wxStaticBitmap(this, wxID_ANY, jumperPlus, wxDefaultPosition, JUMPER_SIZE);
  jumperPicture->SetMinSize(JUMPER_SIZE);
  top->Add(jumperPicture, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  jumperPins = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::JUMPER_PINS));
  top->Add(jumperPins, 0, wxALIGN_CENTER_VERTICAL);

  Content()->Add(top, 0, wxEXPAND);
  Content()->AddSpacer(12);
}

void TOutputsPage_Zel::BuildGrid() {
  // Band rows fill the same 17 columns with name, split labels, ten output cells, two pin spacers
  // and three radios, so OUTPUTS is 10 here.
  constexpr int COLUMNS = 2 + PINS + Ids::SPLIT_CHOICES;  // 17
  auto* grid = new wxFlexGridSizer(COLUMNS, 5, 6);
  const int labelWidth = WiringLabelWidth(this);
  // wxST_NO_AUTORESIZE keeps the wiring labels at the width set below when their text changes with
  // the switch type.
  const long centred = wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE;

  // The three wiring rows: a title, an empty split-label cell, twelve pins,
  // and three empty cells under the radio columns.
  auto wiringRow = [&](Labels::TText title, wxStaticText** labels) {
    grid->Add(new wxStaticText(this, wxID_ANY, Labels::Text(title)), 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    for (int p = 0; p < PINS; ++p) {
      labels[p] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxSize(labelWidth, -1), centred);
      grid->Add(labels[p], 0, wxALIGN_CENTER);
    }
    for (int k = 0; k < Ids::SPLIT_CHOICES; ++k) grid->AddSpacer(0);
  };
  wiringRow(Labels::ANTENNA_PORT_ROW, portLabel);
  wiringRow(Labels::TERMINAL_ROW, terminalLabel);
  wiringRow(Labels::PIN_ROW, pinLabel);

  // The colour row uses the last three columns for the split headings instead of empty cells.
  grid->Add(new wxStaticText(this, wxID_ANY, Labels::Text(Labels::CABLE_COLOR_ROW)), 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  for (int p = 0; p < PINS; ++p) {
    swatch[p] = new wxWindow(this, wxID_ANY, wxDefaultPosition, SWATCH_SIZE, wxBORDER_SIMPLE);
    swatch[p]->SetMinSize(SWATCH_SIZE);
    grid->Add(swatch[p], 0, wxALIGN_CENTER);
  }
  auto heading = [&](Labels::TText text) {
    auto* label = new wxStaticText(this, wxID_ANY, Labels::Text(text), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL);
    grid->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    return label;
  };
  heading(Labels::SPLIT_NONE_HEADER);
  byFrequencyHeading = heading(Labels::SPLIT_BY_FREQUENCY_HEADER);
  externalSwitchHeading = heading(Labels::SPLIT_BY_EXTERNAL_SWITCH_HEADER);

  // Spaces the size of a full 2x2 cell and of a radio button stand in for
  // the controls until the page comes on view.
  wxSize boxSize, radioSize;
  {
    // The two sample controls exist only to be measured, and are destroyed at once.
    auto* sampleBox = new wxCheckBox(this, wxID_ANY, wxString());
    auto* sampleRadio = new wxRadioButton(this, wxID_ANY, wxString());
    boxSize = sampleBox->GetBestSize();
    radioSize = sampleRadio->GetBestSize();
    sampleBox->Destroy();
    sampleRadio->Destroy();
  }
  // Grid rows follow frequency order; a band index outside range adds no row.
  for (int k = 0; k < BANDS; ++k) {
    const int band = TConstants_Zel::BandInFrequencyOrder(k);
    if (band < 0 || band >= BANDS) continue;
    grid->Add(new wxStaticText(this, wxID_ANY, TConstants_Zel::GetBandName(band)), 0,
              wxALIGN_CENTER_VERTICAL);

    auto* labels = new wxBoxSizer(wxVERTICAL);
    // The sample texts only give the label column its size; ArrangeBand sets the real text.
    upperSplitLabel[band] = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::UPPER_SPLIT_SAMPLE));
    lowerSplitLabel[band] = new wxStaticText(this, wxID_ANY, Labels::Text(Labels::LOWER_SPLIT_SAMPLE));
    labels->Add(upperSplitLabel[band], 1, wxALIGN_CENTER_HORIZONTAL);
    labels->Add(lowerSplitLabel[band], 1, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(labels, 0, wxEXPAND);

    for (int out = 0; out < OUTPUTS; ++out) {
      cell[band][out] = new wxBoxSizer(wxVERTICAL);
      // The placeholder is twice a check box in each direction, the size of the 2x2 cell that will
      // hold the boxes.
      cell[band][out]->Add(2 * boxSize.x, 2 * boxSize.y);
      grid->Add(cell[band][out], 0, wxALIGN_CENTER);
    }
    grid->AddSpacer(0);  // ground pin
    grid->AddSpacer(0);  // supply pin
    for (int choice = 0; choice < Ids::SPLIT_CHOICES; ++choice) {
      radioCell[band][choice] = new wxBoxSizer(wxVERTICAL);
      radioCell[band][choice]->Add(radioSize.x, radioSize.y);
      grid->Add(radioCell[band][choice], 0, wxALIGN_CENTER);
    }
  }
  Content()->Add(grid);
}

void TOutputsPage_Zel::CompleteOnView() {
  // Runs once: later calls find `complete` set and return.
  if (!IsBuilt() || complete) return;
  // Freeze and Thaw keep the page from repainting while every band's controls are created and laid
  // out.
  Freeze();
  CreateCellControls();
  // Set before UpdateAll so that the updates, which skip the cell controls while `complete` is
  // false, now include them.
  complete = true;
  UpdateAll();
  Layout();
  Thaw();
}

void TOutputsPage_Zel::CreateCellControls() {
  for (int band = 0; band < BANDS; ++band) {
    for (int out = 0; out < OUTPUTS; ++out) {
      wxBoxSizer* box = cell[band][out];
      // Clearing with true deletes the placeholder, and the two row sizers take its place.
      box->Clear(true);
      for (int row = 0; row < 2; ++row) {
        cellRow[band][out][row] = new wxBoxSizer(wxHORIZONTAL);
        box->Add(cellRow[band][out][row], 0, wxALIGN_CENTER_HORIZONTAL);
      }
      for (int sub = 0; sub < SUBS; ++sub) {
        // Each output cell gets one box per sub-band, all hidden at first.
        outBox[band][sub][out] =
            new wxCheckBox(this, Ids::OutCheckBoxId(band, sub, out), wxString());
        outBox[band][sub][out]->Hide();  // ArrangeBand shows the ones the band uses
      }
    }
    for (int choice = 0; choice < Ids::SPLIT_CHOICES; ++choice) {
      splitRadio[band][choice] = new wxRadioButton(
          this, Ids::SplitRadioId(band, static_cast<Ids::TSplitChoice>(choice)), wxString(),
          wxDefaultPosition, wxDefaultSize, choice == 0 ? wxRB_GROUP : 0);
      radioCell[band][choice]->Clear(true);
      radioCell[band][choice]->Add(splitRadio[band][choice]);
    }
    // -1 marks the band as not yet arranged for any split.
    arrangement[band] = -1;
  }
}

// ---------------------------------------------------------------- updates

void TOutputsPage_Zel::UpdateAll() {
  SelectItem(switchList, configuration->GetSelectionOfAntennaSwitchType());
  // The switch type changes which outputs are settable and the split options, so it is applied
  // before the external switch flag is shown.
  UpdateAntennaSwitchDependentControls();
  allowExternalBox->SetValue(configuration->GetAllowExternalSwitch());
  UpdateSplitDependentControls();
}

void TOutputsPage_Zel::UpdateAntennaSwitchDependentControls() {
  if (!IsBuilt()) return;
  Freeze();
  // An unknown code, which the list shows as no selection, is wired as custom.
  const TAntennaSwitchTypeItem& row = configuration->GetAntennaSwitchItem();
  for (int p = 0; p < PINS; ++p) {
    // A pin the switch does not wire gets blank labels and no swatch.
    const bool wired = HasBit(row.pin_mask, p);
    portLabel[p]->SetLabel(wired && row.port_labels[p] ? row.port_labels[p] : "");
    terminalLabel[p]->SetLabel(wired && row.terminal_labels[p] ? row.terminal_labels[p] : "");
    pinLabel[p]->SetLabel(wired ? TConstants_Zel::BAND_DECODER_OUT_PIN[p] : "");
    // A swatch shows only when the row asks for colours and has a colour for that pin.
    const bool coloured =
        wired && row.show_colours != 0 && row.cable_colours && row.cable_colours[p];
    if (coloured) swatch[p]->SetBackgroundColour(wxColour(row.cable_colours[p]));
    swatch[p]->Show(coloured);
  }
  // Before `complete` the check boxes do not exist, so this loop does not run.
  for (int out = 0; out < OUTPUTS && complete; ++out) {
    const bool settable = configuration->IsOutputSettable(out);
    for (int band = 0; band < BANDS; ++band)
      for (int sub = 0; sub < SUBS; ++sub) outBox[band][sub][out]->Enable(settable);
  }
  UpdateSplitDependentControls();
  UpdateOutCheckBoxes();

  oneOutBox->Enable(configuration->IsOnlyOneOutActiveEditable());
  oneOutBox->SetValue(configuration->GetOnlyOneOutActive());

  const bool jumper = configuration->IsJumperShown();
  jumperLabel->Show(jumper);
  jumperPicture->Show(jumper);
  jumperPins->Show(jumper);
  // A jumper_plus of 1 picks the plus picture and any other value the ground picture; a picture
  // that failed to load leaves the current one.
  const wxBitmapBundle& picture = row.jumper_plus == 1 ? jumperPlus : jumperGnd;
  if (picture.IsOk()) jumperPicture->SetBitmap(picture);
  Layout();
  Thaw();
}

void TOutputsPage_Zel::UpdateSplitDependentControls() {
  if (!IsBuilt()) return;
  // The box, the grid (GetBandSplit) and the summary follow one rule.
  onAccBox->Enable(configuration->IsExternalSwitchOnAccApplicable());
  onAccBox->SetValue(configuration->GetExternalSwitchOnAcc());
  allowExternalBox->SetValue(configuration->GetAllowExternalSwitch());

  // The headings are updated even before the cell controls exist; the per-band part below needs
  // them.
  const bool byFrequency = configuration->IsSplitByFrequencyPossible();
  const bool byExternalSwitch = configuration->IsSplitByExternalSwitchPossible();
  byFrequencyHeading->Enable(byFrequency);
  externalSwitchHeading->Enable(byExternalSwitch);
  if (!complete) return;
  bool moved = false;
  for (int band = 0; band < BANDS; ++band) {
    // A band is rearranged only when its split differs from the one it was laid out for, and the
    // page is laid out once at the end if any moved.
    if (arrangement[band] != configuration->GetBandSplit(band)) {
      ArrangeBand(band);
      moved = true;
    }
    const TBandSplit_Zel split = configuration->GetBandSplit(band);
    splitRadio[band][Ids::SPLIT_BY_FREQUENCY]->Enable(byFrequency);
    splitRadio[band][Ids::SPLIT_BY_EXTERNAL_SWITCH]->Enable(byExternalSwitch);
    // Both external switch splits select the external switch radio, so
    // BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC shows the third radio just as
    // BAND_SPLIT_BY_EXTERNAL_SWITCH does.
    const int choice = split == BAND_NOT_SPLIT            ? Ids::SPLIT_NONE
                       : split == BAND_SPLIT_BY_FREQUENCY ? Ids::SPLIT_BY_FREQUENCY
                                                          : Ids::SPLIT_BY_EXTERNAL_SWITCH;
    splitRadio[band][choice]->SetValue(true);
  }
  if (moved) Layout();
}

void TOutputsPage_Zel::ArrangeBand(int band) {
  const TBandSplit_Zel split = configuration->GetBandSplit(band);
  const TBandCellLayout_Zel layout = LayoutOf(split);
  upperSplitLabel[band]->SetLabel(layout.upperLabel);
  lowerSplitLabel[band]->SetLabel(layout.lowerLabel);
  upperSplitLabel[band]->Show(layout.labelsShown);
  lowerSplitLabel[band]->Show(layout.labelsShown);
  for (int out = 0; out < OUTPUTS; ++out) {
    // Clearing with false only detaches the check boxes from the rows; they are added back below
    // in their new places.
    for (int row = 0; row < 2; ++row) cellRow[band][out][row]->Clear(false);
    // Boxes are added row by row and, within a row, column 0 before column 1, so the left box
    // comes first.
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column)
        for (int sub = 0; sub < SUBS; ++sub)
          if (layout.place[sub].row == row && layout.place[sub].column == column)
            cellRow[band][out][row]->Add(outBox[band][sub][out]);
    // A sub-band whose place has a negative row is not used by this layout and is hidden.
    for (int sub = 0; sub < SUBS; ++sub) outBox[band][sub][out]->Show(layout.place[sub].row >= 0);
  }
  arrangement[band] = split;
}

void TOutputsPage_Zel::UpdateOutCheckBoxes(int band) {
  // A band outside range, or any call before the cell controls exist, changes nothing.
  if (!complete || band < 0 || band >= BANDS) return;
  for (int sub = 0; sub < SUBS; ++sub)
    for (int out = 0; out < OUTPUTS; ++out)
      outBox[band][sub][out]->SetValue(configuration->GetOut(band, sub, out));
}

void TOutputsPage_Zel::UpdateOutCheckBoxes() {
  for (int band = 0; band < BANDS; ++band) UpdateOutCheckBoxes(band);
}

// ---------------------------------------------------------------- handlers

void TOutputsPage_Zel::OnComboAntennaSwitch(wxCommandEvent&) {
  const auto* row = SelectedRow<TAntennaSwitchTypeItem>(switchList);
  if (!row) return;
  configuration->SetAntenaSwitchType(row->switch_type);
  UpdateAntennaSwitchDependentControls();
}

void TOutputsPage_Zel::OnCheckOut(wxCommandEvent& event) {
  Ids::TOutRef ref{};
  if (!Ids::DecodeOutCheckBoxId(event.GetId(), ref)) return;
  // The whole band is then read back from the configuration, so any box the setter changed besides
  // this one shows it too.
  configuration->SetOut(ref.band, ref.sub, ref.output, event.IsChecked());
  UpdateOutCheckBoxes(ref.band);
}

void TOutputsPage_Zel::OnRadioSplit(wxCommandEvent& event) {
  Ids::TSplitRef ref{};
  if (!Ids::DecodeSplitRadioId(event.GetId(), ref)) return;
  // The radio choice maps back to a split; the third radio gives BAND_SPLIT_BY_EXTERNAL_SWITCH.
  const TBandSplit_Zel split = ref.choice == Ids::SPLIT_NONE ? BAND_NOT_SPLIT
                               : ref.choice == Ids::SPLIT_BY_FREQUENCY
                                   ? BAND_SPLIT_BY_FREQUENCY
                                   : BAND_SPLIT_BY_EXTERNAL_SWITCH;
  configuration->SetBandSplitKind(ref.band, split);
  UpdateOutCheckBoxes(ref.band);
  // The band may now need a new arrangement, which the split update makes.
  UpdateSplitDependentControls();
}

void TOutputsPage_Zel::OnCheckOnlyOneOutActive(wxCommandEvent&) {
  configuration->SetOnlyOneOutActive(oneOutBox->GetValue());
  // Every band's boxes are read back, since the flag applies to all of them.
  UpdateOutCheckBoxes();
}

void TOutputsPage_Zel::OnCheckAllowExternalSwitch(wxCommandEvent&) {
  configuration->SetAllowExternalSwitch(allowExternalBox->GetValue());
  // The flag changes which splits are possible, so the split controls are refreshed before the
  // boxes.
  UpdateSplitDependentControls();
  UpdateOutCheckBoxes();
}

void TOutputsPage_Zel::OnCheckExternalSwitchOnAcc(wxCommandEvent&) {
  configuration->SetExternalSwitchOnAcc(onAccBox->GetValue());
  // The on-ACC choice changes the band layouts, so the split controls come before the boxes.
  UpdateSplitDependentControls();
  UpdateOutCheckBoxes();
}
