/*
 * Builds a plain-text summary of the stack switch's settings in one MyFormat call. It covers the
 * stack type, optional lines that collapse to empty strings when a setting does not apply, one
 * line per memory, and the info panel's texts and button labels. AntennaList turns a bit mask into
 * antenna numbers, and MemoryLine renders one stored memory.
 */
#include "Qdr_summary.h"

#include "Qdr_configuration.h"
#include "Qdr_const.h"
#include "wx_modification.h"

namespace {

// "1,3,4": the antennas of `mask` among the first `antennas`.
wxString AntennaList(uint8_t mask, int antennas) {
  wxString list;
  // At most eight bits are read, the width of the mask. Example: mask 0x0D with 8 antennas gives
  // "1,3,4," before the last comma is cut.
  for (int n = 0; n < antennas && n < 8; ++n)
    if (mask & (1u << n)) list += MyFormat("%d,", n + 1);
  // An empty mask leaves the list empty, with no comma to remove.
  if (!list.empty()) list.RemoveLast();
  return list;
}

// One memory's line: its AUX antenna, then its antennas, split into RX and TX
// when the memory keeps them apart.
wxString MemoryLine(const TConfiguration_Qdr& c, int i) {
  const t_status m = c.GetMemory(i);
  wxString auxPart;
  // Only the low four bits of aux pick the AUX row; a row of 0 or below adds no AUX part.
  const int auxRow = TConstants_Qdr::GetIndexOfThisAux(m.aux & 0x0F);
  if (auxRow > 0) auxPart = MyFormat("%s, ", TConstants_Qdr::AUX_LIST[auxRow].caption);

  const TRxTxChoices choices = c.GetMemRxTxChoices(m);
  auto captionAt = [&choices](int index) {
    return index >= 0 && static_cast<size_t>(index) < choices.size() ? choices[index].caption
                                                                     : wxString();
  };
  const bool split = c.IsMemoryTrSplit(i);
  // Example: a split memory 2 gives "Memory 2: RX: a, TX: b", while an unsplit one gives "Memory
  // 2: a" with the RX caption only. Each line ends in a newline.
  return MyFormat("Memory %d: %s%s%s%s\n", i + 1, auxPart, split ? "RX: " : "",
                  captionAt(c.GetFilteredIndexOfMemRx(m)),
                  split ? MyFormat(", TX: %s", captionAt(c.GetFilteredIndexOfMemTx(m))) : wxString());
}

}  // namespace

wxString SummaryText_Qdr(const TConfiguration_Qdr& c) {
  const TStackTypeItem& row = c.GetStackTypeItem();
  const int bopChoices = c.GetBopChoiceCount();
  auto bopEnabled = [&c](int choice) { return c.IsBopChoiceEnabled(choice) ? "enabled" : "disabled"; };
  auto line = [](bool condition, const wxString& text) { return condition ? text : wxString(); };

  const int buttonModeRow =
      TConstants_Qdr::SafeIndex(c.GetIndexOfButtonMode(), 0);
  wxString memories;
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) memories += MemoryLine(c, i);
  wxString descriptions;
  // Generated descriptions take a single line; otherwise the typed descriptions at the fixed
  // indexes 0 to 3 are listed.
  if (c.IsGenerMemDescription()) {
    descriptions = "    - memory descriptions are generated\n";
  } else {
    descriptions = MyFormat(
        "    - Memory 1 description: %s\n    - Memory 2 description: %s\n"
        "    - Memory 3 description: %s\n    - Memory 4 description: %s\n",
        c.GetStrMemDescription(0), c.GetStrMemDescription(1), c.GetStrMemDescription(2),
        c.GetStrMemDescription(3));
  }

  // The arguments fill the template's fields strictly in order, so a line added to the text needs
  // its argument at the same place. Each line() argument is empty when its condition fails, so its
  // %s adds nothing. "memories can%s" with "not" reads "cannot", and "exclusive%s" becomes
  // "exclusive/toggle" unless the array is vertical.
  return MyFormat(
      "Stack type: %s\n%s%s%s%s%s%sHot switch protection time: %d ms\n%s%sButton mode: %s\n%s"
      "  - T/R split %s\n  - memories can%s be modified by buttons\n%s%sInfo panel:\n"
      "  - callsign: %s\n  - switch description: %s\n  - in exclusive%s mode:\n"
      "    - TX,RX comb. displayed %s\n    - button labels: %s, %s, %s, %s\n"
      "  - in memory mode:\n%s    - button labels: %s, %s, %s, %s\n",
      row.caption,
      line(c.IsStack() || c.IsSwitch(),
           MyFormat("  - connected antennas: %s\n", AntennaList(c.GetEnabledAntennas(), 8))),
      line(c.GetStackType() == ORVEL_STACK_SELECTOR,
           MyFormat("  - main radio feed enabled on antennas: %s\n",
                    AntennaList(c.GetEnabledMainRadioFeed(), 4))),
      line(c.IsPossibleSubradioFeedAux(),
           MyFormat("  - subradio feed (AUX) enabled on antennas: %s\n",
                    AntennaList(c.GetEnabledAux(), 4))),
      line(c.IsPossibleBypassAux(),
           MyFormat("  - AUX (relay box bypass) %s\n", c.IsEnabledBypassAux() ? "enabled" : "disabled")),
      line(bopChoices >= 1,
           MyFormat("  - BOP %s%s\n", bopChoices >= 2 ? "on antennas 1 and 2 " : "", bopEnabled(0))),
      line(bopChoices >= 2, MyFormat("  - BOP on antennas 2 and 3 %s\n", bopEnabled(1))),
      static_cast<int>(c.GetInhibitTime()),
      line(c.IsPttOutInsteadOfInh(), "  - PTT out instead of INH\n"),
      line(c.IsPttConnectionTestDisabled(), "  - PTT connection test at start-up disabled\n"),
      TConstants_Qdr::BUTTON_MODE_LIST[buttonModeRow].caption,
      line(c.IsMemoryModeAtPowerUp(), "  - memory mode started at power up\n"),
      c.IsTrSplitEnabled() ? "enabled" : "disabled",
      c.IsAllowedMemoryModification() ? "" : "not",
      memories,
      line(c.IsLoadMem1AtPowerUp(), "  - memory 1 loaded at power up\n"),
      c.GetStrCallSign(), c.GetStrSwitchDescription(),
      c.IsVerticalArray() ? "" : "/toggle",
      c.IsDispTxRxSimultan()
          ? MyFormat("simultan. in %s", c.IsDispTxRxInTwoLines() ? "two lines" : "one line")
          : wxString("alternately"),
      c.GetStripedStrBaseButtonLabel(0), c.GetStripedStrBaseButtonLabel(1),
      c.GetStripedStrBaseButtonLabel(2), c.GetStripedStrBaseButtonLabel(3),
      descriptions,
      c.GetStripedStrMemButtonLabel(0), c.GetStripedStrMemButtonLabel(1),
      c.GetStripedStrMemButtonLabel(2), c.GetStripedStrMemButtonLabel(3));
}
