// The stack switch's settings as its advanced settings dialog shows them,
// page by page, in the order of the dialog's controls.
#include "Qdr_configuration.h"
#include "Qdr_dialog_labels.h"
#include "Qdr_dialog_values.h"
#include "settings_listing.h"
#include "wx_modification.h"

namespace {

using Labels = TDialogLabels_Qdr;
using Listing = TSettingsListing;

// A page's title, used as the first column of each of its rows.
wxString Page(Labels::TText page) { return Labels::Text(page); }

// Info panel pages are named together with their parent, as in "Info panel / General".
wxString InfoPage(Labels::TText page) {
  return wxString(Labels::Text(Labels::PAGE_INFO_PANEL)) + " / " + Labels::Text(page);
}

// The caption of a list's item, or no selection.
template <typename Choices>
wxString CaptionAt(const Choices& choices, int index) {
  // An index of -1, or any index past the list, gives an empty caption, which stands for no
  // selection.
  return index >= 0 && index < static_cast<int>(choices.size()) ? choices[static_cast<size_t>(index)].caption
                                                                 : wxString();
}

// "RX combination: 1+2" and the like: a column of the memories' grid and what
// its control shows in the memory's row.
wxString Column(Labels::TText heading, const wxString& shown) {
  return wxString(Labels::Text(heading)) + ": " + shown;
}

// Joins the memory's grid columns in the dialog's order: AUX only when a subradio feed is
// possible, then T/R split, RX, RX BOP, TX and TX BOP. The two BOP columns appear only when
// independent BOP is offered.
wxString MemoryValue(const TConfiguration_Qdr& c, int i) {
  const t_status m = c.GetMemory(i);
  wxArrayString columns;
  if (c.IsPossibleSubradioFeedAux())
    columns.Add(Column(Labels::MEM_AUX_HEADER, CaptionAt(TConstants_Qdr::BuildAuxChoices(c.GetMemAuxAllowed()),
                                                         c.GetFilteredIndexOfMemAux(m))));
  columns.Add(Column(Labels::MEM_TR_SPLIT_HEADER, Listing::YesNo(c.IsMemoryTrSplit(i))));
  // One choice list serves both the RX and the TX column.
  const TRxTxChoices choices = c.GetMemRxTxChoices(m);
  const bool independentBop = c.IsMemoryIndependentBopOffered();
  columns.Add(Column(Labels::MEM_RX_HEADER, CaptionAt(choices, c.GetFilteredIndexOfMemRx(m))));
  if (independentBop) columns.Add(Column(Labels::MEM_BOP_HEADER, Listing::YesNo(c.IsMemoryIndependentBop(i, false))));
  columns.Add(Column(Labels::MEM_TX_HEADER, CaptionAt(choices, c.GetFilteredIndexOfMemTx(m))));
  if (independentBop) columns.Add(Column(Labels::MEM_BOP_HEADER, Listing::YesNo(c.IsMemoryIndependentBop(i, true))));
  wxString joined;
  // The separator goes only between columns, so a lone column has none.
  for (const wxString& column : columns) joined += (joined.empty() ? "" : ", ") + column;
  return joined;
}

// The four button labels of one mode, each under its "Button %d" heading.
wxString ButtonLabels(const TConfiguration_Qdr& c, bool memoryMode) {
  wxString labels;
  // Gives, for example, "Button 1: A, Button 2: B, ..." from the labels of the chosen mode.
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b)
    labels += MyFormat("%s%s: %s", labels.empty() ? "" : ", ", Labels::Numbered(Labels::BUTTON_N, b),
                       memoryMode ? c.GetStripedStrMemButtonLabel(b) : c.GetStripedStrBaseButtonLabel(b));
  return labels;
}

wxString InhibitTime(const TConfiguration_Qdr& c) {
  const int ms = c.GetInhibitTime();
  const int least = TConfiguration_Qdr::GetMinInhibitTime(), most = TConfiguration_Qdr::GetMaxInhibitTime();
  // A stored time inside the record's range is shown bare; one outside it is shown with the range,
  // as "%d (outside least-most)".
  if (ms >= least && ms <= most) return MyFormat("%d", ms);
  return MyFormat("%d (outside %d-%d)", ms, least, most);
}

}  // namespace

// Each row carries its page, label, value and a greyed flag. The add helper defaults the flag to
// false, so only rows that pass a condition can come out greyed.
TSettingRows TSettingsListing::Rows(const TConfiguration_Qdr& c) {
  TSettingRows rows;
  auto add = [&rows](const wxString& page, const wxString& label, const wxString& value, bool greyed = false) {
    rows.push_back({page, label, value, greyed});
  };

  const wxString operation = Page(Labels::PAGE_SWITCH_OPERATION);
  const int stackType = c.GetIndexOfStackType();
  // A negative index means the stored stack type has no entry in STACK_TYPE_LIST, so WithoutEntry
  // is given the raw value instead.
  add(operation, Labels::Text(Labels::STACK_SWITCH),
      stackType >= 0 ? wxString(TConstants_Qdr::STACK_TYPE_LIST[stackType].caption)
                     : WithoutEntry(wxString(), c.GetStackType()));
  if (c.HasAntennaSelection()) {
    uint32_t ticked = 0;
    // Bit n stands for antenna n + 1 and is set only for an antenna that is both possible and
    // enabled. NumberList then gets the mask and the number of boxes.
    for (int n = 0; n < NUMB_OF_ANTENNAS_8; ++n)
      if (c.IsAntennaPossible(n) && c.IsAntennaOrMainRadioFeedEnabled(n)) ticked |= 1u << n;
    add(operation, TDialogValues_Qdr::AntennaRowLabel(c), NumberList(ticked, NUMB_OF_ANTENNAS_8));
  }
  if (c.IsPossibleSubradioFeedAux()) {
    uint32_t ticked = 0;
    for (int j = 0; j < NUMB_OF_ANTENNAS; ++j)
      if (c.IsAuxOnAntennaPossible(j) && c.IsEnabledAuxOnAntenna(j)) ticked |= 1u << j;
    add(operation, Labels::Text(Labels::SUBRADIO_FEED), NumberList(ticked, NUMB_OF_ANTENNAS));
  }
  if (c.IsPossibleBypassAux()) add(operation, Labels::Text(Labels::BYPASS_AUX), YesNo(c.IsEnabledBypassAux()));
  // No more than NUMB_OF_BOP_CHOICES rows are added, whatever GetBopChoiceCount returns. The first
  // row takes the label that depends on the count, the second is always on antennas 2 and 3, and a
  // row is greyed when its choice is not possible.
  for (int k = 0; k < c.GetBopChoiceCount() && k < NUMB_OF_BOP_CHOICES; ++k)
    add(operation, k == 0 ? TDialogValues_Qdr::FirstBopBoxLabel(c) : wxString(Labels::Text(Labels::BOP_ON_2_AND_3)),
        YesNo(c.IsBopChoiceEnabled(k)), !c.IsBopChoicePossible(k));

  const wxString hotSwitch = Page(Labels::PAGE_HOT_SWITCH_PROTECTION);
  add(hotSwitch, Labels::Text(Labels::INHIBIT_TIME), InhibitTime(c));
  add(hotSwitch, Labels::Text(Labels::PTT_OUT_INSTEAD_OF_INH), YesNo(c.IsPttOutInsteadOfInh()));
  add(hotSwitch, Labels::Text(Labels::DISABLE_PTT_CONNECTION_TEST), YesNo(c.IsPttConnectionTestDisabled()));

  const wxString buttons = Page(Labels::PAGE_BUTTON_CONTROL);
  const int buttonMode = c.GetIndexOfButtonMode();
  add(buttons, Labels::Text(Labels::BUTTON_MODE),
      buttonMode >= 0 ? wxString(TConstants_Qdr::BUTTON_MODE_LIST[buttonMode].caption)
                      : WithoutEntry(wxString(), c.GetButtonModeFlags()));
  const bool bothModes = c.SwitchesBetweenBaseAndMemoryMode();
  // This row is greyed unless the button mode switches between base and memory mode; the same
  // holds for memory modification below.
  add(buttons, Labels::Text(Labels::MEMORY_MODE_AT_POWER_UP), YesNo(c.IsMemoryModeAtPowerUpInEffect()), !bothModes);
  add(buttons, Labels::Text(Labels::ENABLE_TR_SPLIT), YesNo(c.IsTrSplitEnabled()));
  add(buttons, Labels::Text(Labels::ALLOW_MODIFY_MEMORIES), YesNo(c.IsMemoryModificationInEffect()), !bothModes);

  const wxString memories = Page(Labels::PAGE_MEMORIES);
  // One row per memory, labelled from "Memory 1:" upward from the 0-based i.
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) add(memories, Labels::Numbered(Labels::MEMORY_N, i), MemoryValue(c, i));
  add(memories, Labels::Text(Labels::LOAD_MEM1_AT_POWER_UP), YesNo(c.IsLoadMem1AtPowerUp()));

  const wxString general = InfoPage(Labels::PAGE_INFO_GENERAL);
  // Fixed-width texts are shown without their padding, as their fields show them.
  add(general, Labels::Text(Labels::CALL_SIGN), TDialogValues_Qdr::FieldText(c.GetStrCallSign()));
  add(general, Labels::Text(Labels::SWITCH_DESCRIPTION), TDialogValues_Qdr::FieldText(c.GetStrSwitchDescription()));

  const wxString exclusive = InfoPage(Labels::PAGE_INFO_EXCLUSIVE_MODE);
  const bool baseMode = c.IsBaseModeEnabled();
  add(exclusive, Labels::Text(Labels::DISPLAY_SIMULTANEOUSLY), YesNo(c.IsDispTxRxSimultan()), !baseMode);
  // Shows the value in effect, and is greyed when two-line display does not apply.
  add(exclusive, Labels::Text(Labels::DISPLAY_IN_TWO_LINES), YesNo(c.IsDispTxRxInTwoLinesInEffect()),
      !c.IsDispTxRxInTwoLinesApplicable());
  add(exclusive, Labels::Text(Labels::BUTTON_LABELS), ButtonLabels(c, false), !baseMode);

  const wxString memoryMode = InfoPage(Labels::PAGE_INFO_MEMORY_MODE);
  const bool memoryModeOn = c.IsMemoryModeEnabled();
  add(memoryMode, Labels::Text(Labels::GENER_MEM_DESCRIPTION), YesNo(c.IsGenerMemDescription()), !memoryModeOn);
  // Each description is greyed when memory descriptions are not typed.
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i)
    add(memoryMode, Labels::Numbered(Labels::MEM_DESCRIPTION_N, i),
        TDialogValues_Qdr::FieldText(c.GetStrMemDescription(i)), !c.AreMemDescriptionsTyped());
  add(memoryMode, Labels::Text(Labels::BUTTON_LABELS), ButtonLabels(c, true), !memoryModeOn);
  return rows;
}
