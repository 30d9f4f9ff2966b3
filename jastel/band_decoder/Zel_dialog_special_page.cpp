/*
 * Builds the "Special" page as one column of seven mode radio buttons, with indented rows of
 * options under the PW1, same-band protection and pulse generator modes. Build fills every list
 * before the base class takes the page's minimum size, so each list is wide enough for its
 * captions. After that, UpdateMultiOutDependentControls fills only the lists of the chosen mode
 * and clears the rest. Each handler passes the user's change to a setter of the record and then
 * redraws the controls that depend on it from the record. Both update methods do nothing until the
 * page is built.
 */
#include "Zel_dialog_special_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdint>

#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_const_ui.h"
#include "Zel_dialog_ids.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_values.h"
#include "wx_modification_ui.h"

namespace {

using Ids = TDialogIds_Zel;
using Page = TSpecialPage_Zel;
using Labels = TDialogLabels_Zel;

// Left indent of an option row, so that it sits under its mode's radio button.
constexpr int OPTION_INDENT = 35;
constexpr int LIST_WIDTH = 100;

// The polarity list carries its meaning as client data: 0 gives a null pointer and 1 a non-null
// one. OnComboPulsePolarity reads a non-null pointer as positive.
void* PolarityData(int positive) {
  return reinterpret_cast<void*>(static_cast<intptr_t>(positive));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TSpecialPage_Zel, TDialogPage_Zel)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_NONE, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_SPLIT_INFO, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_ICOM_PW1, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_ICOM_KL, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_SAME_BAND_PROTECTION, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_PULSE_GENERATOR, Page::OnRadioMultiOutMode)
  EVT_RADIOBUTTON(Ids::ID_RADIO_MULTI_HERCULES, Page::OnRadioMultiOutMode)
  EVT_CHOICE(Ids::ID_COMBO_ICOM_PW1_BAUD_RATE, Page::OnComboIcomPw1catBaudRate)
  EVT_TEXT(Ids::ID_TEXT_ICOM_PW1_ADDRESS, Page::OnTextIcomPw1Address)
  EVT_CHOICE(Ids::ID_COMBO_PROT_GROUP_SIZE, Page::OnComboProtGroupSize)
  EVT_CHOICE(Ids::ID_COMBO_PULSE_POLARITY, Page::OnComboPulsePolarity)
  EVT_TEXT(Ids::ID_TEXT_PULSE_LENGTH, Page::OnTextPulseLength)
  EVT_CHECKBOX(Ids::ID_CHECK_GENERATE_FREQ_PULSE, Page::OnCheckGenerateFreqPulse)
  EVT_CHOICE(Ids::ID_COMBO_PULSE_FREQ_INTERVAL, Page::OnComboPulseFreqInterval)
wxEND_EVENT_TABLE()
// clang-format on

wxRadioButton* TSpecialPage_Zel::NewModeRadio(int id, bool first) {
  // A control whose label is NO_TEXT gets an empty caption.
  const int caption = Labels::LabelOfControl(id);
  // Only slot 0 gets wxRB_GROUP, so all seven buttons form one group and choosing one clears the
  // others.
  return new wxRadioButton(this, id,
                           caption == Labels::NO_TEXT ? "" : Labels::Text(static_cast<Labels::TText>(caption)),
                           wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
}

wxStaticText* TSpecialPage_Zel::NewLabel(Labels::TText caption) {
  return new wxStaticText(this, wxID_ANY, Labels::Text(caption));
}

void TSpecialPage_Zel::AppendPolarities() {
  polarityList->Append(Labels::Text(Labels::NEGATIVE_POLARITY), PolarityData(0));
  polarityList->Append(Labels::Text(Labels::POSITIVE_POLARITY), PolarityData(1));
}

void TSpecialPage_Zel::Build() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  // Every slot 0 to 6 must be filled, because UpdateMultiOutDependentControls dereferences each
  // element of modeRadio.
  auto addRadio = [&](int slot, int id) {
    if (slot > 0) column->AddSpacer(8);
    modeRadio[slot] = NewModeRadio(id, slot == 0);
    column->Add(modeRadio[slot]);
  };
  // Options of a mode: label and control pairs in one indented row.
  auto addOptions = [&](std::initializer_list<std::pair<wxWindow*, wxWindow*>> pairs) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (const auto& pair : pairs) {
      if (!first) row->AddSpacer(15);
      first = false;
      // A pair with a null first member adds only its control, with no label and no gap.
      if (pair.first) row->Add(pair.first, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
      row->Add(pair.second, 0, wxALIGN_CENTER_VERTICAL);
    }
    column->AddSpacer(4);
    column->Add(row, 0, wxLEFT, OPTION_INDENT);
  };

  addRadio(0, Ids::ID_RADIO_MULTI_NONE);
  addRadio(1, Ids::ID_RADIO_MULTI_SPLIT_INFO);
  addRadio(2, Ids::ID_RADIO_MULTI_ICOM_PW1);
  pw1BaudRateLabel = NewLabel(Labels::PW1_BAUD_RATE);
  pw1BaudRateList = new wxChoice(this, Ids::ID_COMBO_ICOM_PW1_BAUD_RATE, wxDefaultPosition,
                                 wxSize(LIST_WIDTH, -1));
  pw1AddressLabel = NewLabel(Labels::PW1_ADDRESS);
  pw1AddressField =
      NewNumberField(Ids::ID_TEXT_ICOM_PW1_ADDRESS, 30, TDialogValues_Zel::ADDRESS_TEXT_LENGTH,
                     wxFILTER_ALPHANUMERIC, "MM");
  addOptions({{pw1BaudRateLabel, pw1BaudRateList}, {pw1AddressLabel, pw1AddressField}});
  addRadio(3, Ids::ID_RADIO_MULTI_ICOM_KL);
  addRadio(4, Ids::ID_RADIO_MULTI_SAME_BAND_PROTECTION);
  groupSizeLabel = NewLabel(Labels::PROT_GROUP_SIZE);
  groupSizeList =
      new wxChoice(this, Ids::ID_COMBO_PROT_GROUP_SIZE, wxDefaultPosition, wxSize(LIST_WIDTH, -1));
  addOptions({{groupSizeLabel, groupSizeList}});
  addRadio(5, Ids::ID_RADIO_MULTI_PULSE_GENERATOR);
  polarityLabel = NewLabel(Labels::PULSE_POLARITY);
  polarityList =
      new wxChoice(this, Ids::ID_COMBO_PULSE_POLARITY, wxDefaultPosition, wxSize(LIST_WIDTH, -1));
  pulseLengthLabel = NewLabel(Labels::PULSE_LENGTH);
  pulseLengthField =
      NewNumberField(Ids::ID_TEXT_PULSE_LENGTH, 30, TDialogValues_Zel::PULSE_LENGTH_TEXT_LENGTH,
                     wxFILTER_ALPHANUMERIC, "888");
  addOptions({{polarityLabel, polarityList}, {pulseLengthLabel, pulseLengthField}});
  freqPulseBox = new wxCheckBox(this, Ids::ID_CHECK_GENERATE_FREQ_PULSE,
                                Labels::Text(Labels::GENERATE_FREQ_PULSE));
  freqIntervalList = new wxChoice(this, Ids::ID_COMBO_PULSE_FREQ_INTERVAL, wxDefaultPosition,
                                  wxSize(LIST_WIDTH, -1));
  addOptions({{freqPulseBox, freqIntervalList}});
  addRadio(6, Ids::ID_RADIO_MULTI_HERCULES);

  // The lists are empty outside their modes: their width comes from the captions they can hold.
  TConstants_Zel::FillComboBoxIcomPw1BaudRate(pw1BaudRateList);
  TConstants_Zel::FillComboBoxProtGroupSize(groupSizeList);
  TConstants_Zel::FillComboBoxPulseFreqInterval(freqIntervalList);
  // Adds the two items now so the list has its captions when the page's size is taken; the update
  // clears the list again outside pulse mode.
  AppendPolarities();
  // Keeps the larger of the fixed width and the captions' width plus 8: a best width of 80 gives
  // 100, and a best width of 120 gives 128.
  for (wxChoice* list : {pw1BaudRateList, groupSizeList, polarityList, freqIntervalList})
    list->SetMinSize(wxSize(std::max(LIST_WIDTH, list->GetBestSize().x + 8), -1));
  AddGroup(column);
}

void TSpecialPage_Zel::UpdateAll() { UpdateMultiOutDependentControls(); }

void TSpecialPage_Zel::UpdateMultiOutDependentControls() {
  if (!IsBuilt()) return;
  const uint8_t mode = configuration->GetMultiOutMode();
  // A mode code without a radio button shows as "none"; the record keeps it.
  const int radioId =
      std::max(Ids::MultiOutModeRadioId(mode), static_cast<int>(Ids::ID_RADIO_MULTI_NONE));
  for (wxRadioButton* radio : modeRadio)
    if (radio->GetId() == radioId) radio->SetValue(true);

  const bool pw1 = mode == MULTI_IC_PW1_STREAM;
  // The list is refilled on each update because it was cleared while another mode was chosen.
  if (pw1) {
    TConstants_Zel::FillComboBoxIcomPw1BaudRate(pw1BaudRateList);
    // SelectItem leaves no selection when the record's baud rate has no entry in the filtered
    // list.
    SelectItem(pw1BaudRateList, TConstants_Zel::GetFilteredIndexOfThisIcomPw1BaudRate(
                                    configuration->GetIcomPw1BaudRate()));
    pw1AddressField->SetValue(TDialogValues_Zel::AddressText(configuration->GetIcomPw1Address()));
  } else {
    // Outside PW1 mode the list is emptied and the field blanked as well as disabled, so no stale
    // value shows.
    pw1BaudRateList->Clear();
    pw1AddressField->SetValue(wxString());
  }
  for (wxWindow* control : std::initializer_list<wxWindow*>{pw1BaudRateLabel, pw1BaudRateList,
                                                            pw1AddressLabel, pw1AddressField})
    control->Enable(pw1);

  const bool multilock = mode == MULTI_SAME_BAND_PROTECTION_STREAM;
  if (multilock) {
    TConstants_Zel::FillComboBoxProtGroupSize(groupSizeList);
    SelectItem(groupSizeList, TConstants_Zel::GetIndexOfThisProtGroupSize(
                                  configuration->GetProtectionGroupSize()));
  } else {
    groupSizeList->Clear();
  }
  groupSizeLabel->Enable(multilock);
  groupSizeList->Enable(multilock);

  const bool pulse = mode == MULTI_CHANGE_PULSE_GENERATOR;
  // The polarity list is always cleared before refilling, so repeated updates never duplicate its
  // two items.
  polarityList->Clear();
  if (pulse) {
    AppendPolarities();
    // Index 1 is positive and index 0 negative, in the order AppendPolarities appends them.
    SelectItem(polarityList, configuration->GetChangePulsePolarity() ? 1 : 0);
    pulseLengthField->SetValue(
        TDialogValues_Zel::PulseLengthText(configuration->GetChangePulseLength()));
  } else {
    pulseLengthField->SetValue(wxString());
  }
  // The box shows the record's state even outside pulse mode, where it is disabled.
  freqPulseBox->SetValue(configuration->IsGeneratedPulseAtFreqInterval());
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           polarityLabel, polarityList, pulseLengthLabel, pulseLengthField, freqPulseBox})
    control->Enable(pulse);
  // Must run after the mode changes, because whether the interval applies is read back from the
  // record.
  UpdateGenerateFreqPulseDependentControls();
}

void TSpecialPage_Zel::UpdateGenerateFreqPulseDependentControls() {
  if (!IsBuilt()) return;
  // The record decides whether the interval list is live; the page does not work it out from the
  // box.
  const bool applies = configuration->IsChangePulseIntervalApplicable();
  if (applies) {
    TConstants_Zel::FillComboBoxPulseFreqInterval(freqIntervalList);
    SelectItem(freqIntervalList,
               TConstants_Zel::GetIndexOfThisFreqInterval(configuration->GetChangePulseInterval()));
  } else {
    freqIntervalList->Clear();
  }
  freqIntervalList->Enable(applies);
}

// ---------------------------------------------------------------- handlers

void TSpecialPage_Zel::OnRadioMultiOutMode(wxCommandEvent& event) {
  // An id with no mode gives a negative value and is ignored, so the record keeps its mode.
  const int mode = Ids::MultiOutModeOfRadio(event.GetId());
  if (mode < 0) return;
  configuration->SetMultiOutMode(static_cast<uint8_t>(mode));
  UpdateMultiOutDependentControls();
}

void TSpecialPage_Zel::OnComboIcomPw1catBaudRate(wxCommandEvent&) {
  // With no selection there is no row, and nothing is stored.
  const auto* row = SelectedRow<TBaudRateItem>(pw1BaudRateList);
  if (row) configuration->SetIcomPw1BaudRate(row->code);
}

void TSpecialPage_Zel::OnTextIcomPw1Address(wxCommandEvent&) {
  // The setter gets the possibly clamped value. If it was clamped, the field is overwritten with
  // the stored text, the cursor moves to the end and the user hears a bell.
  const TTypedValue typed = TDialogValues_Zel::AddressFromText(pw1AddressField->GetValue());
  configuration->SetIcomPw1Address(static_cast<uint8_t>(typed.value));
  ShowStoredIfClamped(pw1AddressField, typed,
                      TDialogValues_Zel::AddressText(configuration->GetIcomPw1Address()));
}

void TSpecialPage_Zel::OnComboProtGroupSize(wxCommandEvent&) {
  const auto* row = SelectedRow<TCodeItem>(groupSizeList);
  if (row) configuration->SetProtectionGroupSize(row->code);
}

void TSpecialPage_Zel::OnComboPulsePolarity(wxCommandEvent&) {
  const int selection = polarityList->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // The selected item's client data, set by PolarityData, decides the polarity: non-null means
  // positive.
  configuration->SetChangePulsePolarity(
      polarityList->GetClientData(static_cast<unsigned>(selection)) != nullptr);
}

void TSpecialPage_Zel::OnTextPulseLength(wxCommandEvent&) {
  // Same path as the address: parse, store and show the stored text if the typed value was
  // clamped.
  const TTypedValue typed = TDialogValues_Zel::PulseLengthFromText(pulseLengthField->GetValue());
  configuration->SetChangePulseLength(static_cast<uint8_t>(typed.value));
  ShowStoredIfClamped(pulseLengthField, typed,
                      TDialogValues_Zel::PulseLengthText(configuration->GetChangePulseLength()));
}

void TSpecialPage_Zel::OnCheckGenerateFreqPulse(wxCommandEvent&) {
  // Checking the box stores the default interval and unchecking it stores 0. The interval list is
  // then redrawn from the record's applicability.
  configuration->SetChangePulseInterval(
      freqPulseBox->GetValue() ? TConstants_Zel::DEFAULT_FREQ_INTERVAL : 0);
  UpdateGenerateFreqPulseDependentControls();
}

void TSpecialPage_Zel::OnComboPulseFreqInterval(wxCommandEvent&) {
  const auto* row = SelectedRow<TCodeItem>(freqIntervalList);
  // Only a selected row's code reaches the record; an empty list stores nothing.
  if (row) configuration->SetChangePulseInterval(row->code);
}
