// The band decoder's settings as its advanced settings dialog shows them,
// page by page, in the order of the dialog's controls.
#include "Zel_configuration.h"
#include "Zel_dialog_ids.h"
#include "Zel_dialog_labels.h"
#include "Zel_dialog_values.h"
#include "settings_listing.h"
#include "wx_modification.h"

namespace {

using Labels = TDialogLabels_Zel;
using Listing = TSettingsListing;
using Ids = TDialogIds_Zel;

// A heading or caption on one line ("split\nby FRQ" -> "split by FRQ").
wxString OneLine(Labels::TText text) {
  // Turns a multi-line heading into one line by replacing its line breaks with spaces.
  wxString line = Labels::Text(text);
  line.Replace("\n", " ");
  return line;
}

// A page's title as its tab shows it ("CW && PTT" shows one ampersand).
wxString PageTitle(Labels::TText page) {
  wxString title = Labels::Text(page);
  // The stored title doubles the ampersand for the dialog, so this halves it back.
  title.Replace("&&", "&");
  return title;
}

template <typename Choices>
wxString CaptionAt(const Choices& choices, int index) {
  // A negative or too-large index gives an empty caption instead of indexing outside the list.
  return index >= 0 && index < static_cast<int>(choices.size()) ? choices[static_cast<size_t>(index)].caption
                                                                 : wxString();
}

// A list as the page shows it: the caption of the stored code's entry, or no
// selection with the code beside it; greyed as the page greys it (one entry,
// selected: nothing to choose).
template <typename Choices>
TSettingRow ListRow(const wxString& page, Labels::TText label, const Choices& choices, int index, unsigned code) {
  const wxString shown = CaptionAt(choices, index);
  const bool selected = index >= 0 && index < static_cast<int>(choices.size());
  // Worked cases: one entry selected is greyed; one entry not selected is enabled; two or more
  // entries are enabled; an empty list is greyed.
  const bool enabled = choices.size() > 1 || (choices.size() == 1 && !selected);
  // An empty list shows nothing at all.
  const wxString value = selected || choices.empty() ? shown : Listing::WithoutEntry(wxString(), code);
  return {page, Labels::Text(label), value, !enabled};
}

wxString HotSwitchTime(const TConfiguration_Zel& c) {
  const wxString ms = MyFormat("%d", static_cast<int>(c.GetHotSwitchProtTime()));
  // An out-of-range time is still listed, followed by the note in parentheses, matching what the
  // page shows beside its spin field.
  return c.IsHotSwitchProtTimeInRange() ? ms : ms + " (" + TDialogValues_Zel::HotSwitchOutsideNote() + ")";
}

// The outputs of one band: how it is split, then the outputs ticked in each
// row of boxes the grid shows for it, named by the labels beside the row.
wxString BandOutputs(const TConfiguration_Zel& c, int band) {
  const TBandSplit_Zel split = c.GetBandSplit(band);
  // Both kinds of external switch label their rows as switch states rather than high and low.
  const bool byExternalSwitch = split == BAND_SPLIT_BY_EXTERNAL_SWITCH || split == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC;
  const TBandCellLayout_Zel layout = TBandCellLayout_Zel::For(split != BAND_NOT_SPLIT, byExternalSwitch,
                                                             split == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC);
  // The band's split heading comes first, then one "; "-separated item for each row of boxes that
  // is shown.
  wxString value = OneLine(split == BAND_NOT_SPLIT             ? Labels::SPLIT_NONE_HEADER
                           : split == BAND_SPLIT_BY_FREQUENCY ? Labels::SPLIT_BY_FREQUENCY_HEADER
                                                              : Labels::SPLIT_BY_EXTERNAL_SWITCH_HEADER);
  for (int sub = 0; sub < Ids::SUB_VECTORS; ++sub) {
    const TBandCellLayout_Zel::TPlace place = layout.place[sub];
    // Hidden sub-vectors are skipped, so their stored outputs do not appear in the listing.
    if (place.row < 0) continue;
    uint32_t ticked = 0;
    for (int out = 0; out < Ids::OUTPUTS; ++out)
      if (c.GetOut(band, sub, out)) ticked |= 1u << out;
    wxString name;
    if (layout.labelsShown) {
      const wxString rowLabel = place.row == 0 ? layout.upperLabel : layout.lowerLabel;
      // A row of two states names each column ("1 2": state 1 left, 2 right).
      const bool twoColumns = layout.place[sub ^ 1].row == place.row;
      name = twoColumns ? (place.column == 0 ? rowLabel.BeforeFirst(' ') : rowLabel.AfterLast(' ')) : rowLabel;
      name.Trim(true).Trim(false);
      // The trailing space separates the name from the numbers. Without labels the name stays
      // empty, so no stray space is added.
      name += " ";
    }
    value += "; " + name + Listing::NumberList(ticked, Ids::OUTPUTS);
  }
  return value;
}

}  // namespace

TSettingRows TSettingsListing::Rows(const TConfiguration_Zel& c) {
  TSettingRows rows;
  auto add = [&rows](const wxString& page, const wxString& label, const wxString& value, bool greyed = false) {
    rows.push_back({page, label, value, greyed});
  };

  const wxString bandData = PageTitle(Labels::PAGE_BAND_DATA);
  const int rigIndex = c.GetIndexOfRigType();
  // A non-negative index picks the caption from RIG_TYPE_LIST. A negative one shows the stored
  // code through WithoutEntry.
  add(bandData, Labels::Text(Labels::RIG_TYPE),
      rigIndex >= 0 ? wxString(TConstants_Zel::RIG_TYPE_LIST[rigIndex].caption) : WithoutEntry(wxString(), c.GetRigType()));
  // The dependent lists come from the row the rig list shows.
  const uint8_t rig = c.GetRigTypeItem().rig_type;
  // These three lists are filtered by `rig`, so each index is taken in the filtered list, not in a
  // full constant list.
  rows.push_back(ListRow(bandData, Labels::RIG_INTERFACE, TConstants_Zel::BuildFullRigInterfaceChoices(rig),
                         TConstants_Zel::GetFilteredIndexOfThisFullRigInterface(c.GetFullRigInterface(), rig),
                         c.GetFullRigInterface()));
  rows.push_back(ListRow(bandData, Labels::CAT_BAUD_RATE, TConstants_Zel::BuildCatBaudRateChoices(rig),
                         TConstants_Zel::GetFilteredIndexOfThisCatBaudRate(c.GetCatBaudRate(), rig),
                         c.GetCatBaudRate()));
  rows.push_back(ListRow(bandData, Labels::CAT_PROTOCOL, TConstants_Zel::BuildCatProtocolChoices(rig),
                         TConstants_Zel::GetFilteredIndexOfThisCatProtocol(c.GetCatProtocol(), rig),
                         c.GetCatProtocol()));
  // When Icom control does not apply, the address row is blank and greyed. The check boxes that
  // depend on it still show their stored yes or no, only greyed.
  const bool icom = c.IsIcomControlApplicable();
  add(bandData, Labels::Text(Labels::ICOM_ADDRESS), icom ? TDialogValues_Zel::AddressText(c.GetIcomAddress()) : "",
      !icom);
  add(bandData, Labels::Text(Labels::AUTODETECT_ICOM_ADDRESS), YesNo(c.GetAutodetectIcomAddress()), !icom);
  add(bandData, Labels::Text(Labels::FORCE_AUTO_ANSWERS_MODE), YesNo(c.GetForceAutoAnswersMode()),
      !c.IsStopPollingEditable());
  add(bandData, Labels::Text(Labels::ACCEPT_FREQUENCY_FROM_CONTROLLER), YesNo(c.GetAcceptFrequencyFromController()),
      !icom);
  add(bandData, Labels::Text(Labels::CAT_SUBSTITUTION_BY_YAESU_4BIT), YesNo(c.GetEnabledCatSubstitutionByYaesu4Bit()),
      !c.IsCatRig());

  const wxString cwPtt = PageTitle(Labels::PAGE_CW_PTT);
  const bool respectCts = c.GetRespectCts();
  rows.push_back(ListRow(cwPtt, Labels::CW_PTT_SOURCE, TConstants_Zel::BuildCwPttSourceChoices(respectCts),
                         TConstants_Zel::GetFilteredIndexOfThisCwPttSource(c.GetCwPttSource(), respectCts),
                         c.GetCwPttSource()));
  add(cwPtt, Labels::Text(Labels::DISABLED_CW_PTT_OUT_OF_BANDS), YesNo(c.GetDisabledCwPttOutOfBands()),
      !c.IsCwPttOutOfBandsApplicable());
  add(cwPtt, Labels::Text(Labels::DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS), YesNo(c.GetDisabledCwPttWhenPc2RigFaults()),
      !c.IsCwPttWhenPc2RigFaultsApplicable());
  add(cwPtt, Labels::Text(Labels::HOT_SWITCH_PROT_TIME), HotSwitchTime(c));

  const wxString bandPlan = PageTitle(Labels::PAGE_BAND_PLAN);
  // The boundaries below are listed even under the default plan; they are only greyed.
  const bool planEditable = !c.GetUseDefaultBandPlan();
  add(bandPlan, Labels::Text(Labels::USE_DEFAULT_BAND_PLAN), YesNo(c.GetUseDefaultBandPlan()));
  // Bands are listed in frequency order. An index outside 0..BANDS-1 is skipped, so the band
  // getters are never called with it.
  for (int k = 0; k < Ids::BANDS; ++k) {
    const int band = TConstants_Zel::BandInFrequencyOrder(k);
    if (band < 0 || band >= Ids::BANDS) continue;
    const wxString value =
        MyFormat("%s %s, %s %s, %s %s", OneLine(Labels::LOW_FREQUENCY_HEADER),
                 TDialogValues_Zel::FrequencyText(c.GetLowBandBoundary(band)), OneLine(Labels::SPLIT_FREQUENCY_HEADER),
                 TDialogValues_Zel::FrequencyText(c.GetSplitFrequency(band)), OneLine(Labels::HIGH_FREQUENCY_HEADER),
                 TDialogValues_Zel::FrequencyText(c.GetHighBandBoundary(band)));
    add(bandPlan, TConstants_Zel::GetBandName(band), value, !planEditable);
  }

  const wxString outputs = PageTitle(Labels::PAGE_OUTPUTS);
  const int switchIndex = c.GetSelectionOfAntennaSwitchType();
  add(outputs, Labels::Text(Labels::ANTENNA_SWITCH),
      switchIndex >= 0 ? wxString(TConstants_Zel::ANTENNA_SWITCH_LIST[switchIndex].caption)
                       : WithoutEntry(wxString(), c.GetAntennaSwitchType()));
  add(outputs, Labels::Text(Labels::ONLY_ONE_OUT_ACTIVE), YesNo(c.GetOnlyOneOutActive()),
      !c.IsOnlyOneOutActiveEditable());
  add(outputs, Labels::Text(Labels::ALLOW_EXTERNAL_SWITCH), YesNo(c.GetAllowExternalSwitch()));
  add(outputs, Labels::Text(Labels::EXTERNAL_SWITCH_ON_ACC), YesNo(c.GetExternalSwitchOnAcc()),
      !c.IsExternalSwitchOnAccApplicable());
  for (int k = 0; k < Ids::BANDS; ++k) {
    const int band = TConstants_Zel::BandInFrequencyOrder(k);
    if (band < 0 || band >= Ids::BANDS) continue;
    // Output rows follow the same frequency order as the band plan page.
    add(outputs, TConstants_Zel::GetBandName(band), BandOutputs(c, band));
  }

  const wxString special = PageTitle(Labels::PAGE_SPECIAL);
  const uint8_t mode = c.GetMultiOutMode();
  // A mode code without a radio button shows as the first mode; the record keeps it.
  const bool knownMode = Labels::ModeRadioText(mode) != Labels::NO_TEXT;
  for (uint8_t radioMode : {MULTI_NONE, MULTI_SPLIT_INFO, MULTI_IC_PW1_STREAM, MULTI_IC_KL_FREQ_ENCODED,
                            MULTI_SAME_BAND_PROTECTION_STREAM, MULTI_CHANGE_PULSE_GENERATOR, MULTI_HERCULES_BANDS}) {
    // Exactly one radio row says yes: the stored mode's row, or MULTI_NONE's row for a code
    // without a button. In that case the MULTI_NONE row also carries the raw code.
    const bool chosen = knownMode ? radioMode == mode : radioMode == MULTI_NONE;
    wxString value = YesNo(chosen);
    if (chosen && !knownMode) value = WithoutEntry(value, mode);
    // Every mode in the list above has an entry in the radio table, so ModeRadioText never returns
    // NO_TEXT here and the cast is always to a real text.
    add(special, Labels::Text(static_cast<Labels::TText>(Labels::ModeRadioText(radioMode))), value);
    // Each mode's options are added right after its radio row, in the page's order.
    if (radioMode == MULTI_IC_PW1_STREAM) {
      const bool pw1 = mode == MULTI_IC_PW1_STREAM;
      // The baud rate list is listed only while IC-PW1 is the chosen mode. Otherwise the row is
      // empty and greyed, rather than showing the list's selection.
      if (pw1)
        rows.push_back(ListRow(special, Labels::PW1_BAUD_RATE, TConstants_Zel::BuildIcomPw1BaudRateChoices(),
                               TConstants_Zel::GetFilteredIndexOfThisIcomPw1BaudRate(c.GetIcomPw1BaudRate()),
                               c.GetIcomPw1BaudRate()));
      else
        add(special, Labels::Text(Labels::PW1_BAUD_RATE), "", true);
      add(special, Labels::Text(Labels::PW1_ADDRESS), pw1 ? TDialogValues_Zel::AddressText(c.GetIcomPw1Address()) : "",
          !pw1);
    } else if (radioMode == MULTI_SAME_BAND_PROTECTION_STREAM) {
      const bool multilock = mode == MULTI_SAME_BAND_PROTECTION_STREAM;
      const TCodeChoices sizes = TConstants_Zel::BuildProtGroupSizeChoices();
      const int index = TConstants_Zel::GetIndexOfThisProtGroupSize(c.GetProtectionGroupSize());
      // Three cases: not the chosen mode shows an empty row; a known size shows its caption; an
      // unknown size shows its raw code.
      add(special, Labels::Text(Labels::PROT_GROUP_SIZE),
          !multilock ? wxString()
          : index >= 0 ? CaptionAt(sizes, index)
                       : WithoutEntry(wxString(), c.GetProtectionGroupSize()),
          !multilock);
    } else if (radioMode == MULTI_CHANGE_PULSE_GENERATOR) {
      const bool pulse = mode == MULTI_CHANGE_PULSE_GENERATOR;
      add(special, Labels::Text(Labels::PULSE_POLARITY),
          pulse ? Labels::Text(c.GetChangePulsePolarity() ? Labels::POSITIVE_POLARITY : Labels::NEGATIVE_POLARITY)
                : "",
          !pulse);
      add(special, Labels::Text(Labels::PULSE_LENGTH),
          pulse ? TDialogValues_Zel::PulseLengthText(c.GetChangePulseLength()) : wxString(), !pulse);
      // The box's yes or no always appears. The interval is added after it only when it applies.
      // The whole row is greyed unless the pulse generator is the chosen mode.
      wxString interval = YesNo(c.IsGeneratedPulseAtFreqInterval());
      if (c.IsChangePulseIntervalApplicable()) {
        const int index = TConstants_Zel::GetIndexOfThisFreqInterval(c.GetChangePulseInterval());
        interval += ", " + (index >= 0 ? CaptionAt(TConstants_Zel::BuildPulseFreqIntervalChoices(), index)
                                       : WithoutEntry(wxString(), c.GetChangePulseInterval()));
      }
      add(special, Labels::Text(Labels::GENERATE_FREQ_PULSE), interval, !pulse);
    }
  }
  return rows;
}
