/*
 * Holds the dialog's texts in one array kept in TText order, and a table of inclusive identifier
 * ranges that says which text names each control. Text reads the array by enum, and Numbered fills
 * a text's %d from a 0-based index. LabelOfControl scans the ranges for an identifier.
 */
#include "Qdr_dialog_labels.h"

#include "Qdr_dialog_ids.h"
#include "wx_modification.h"

namespace {

using Ids = TDialogIds_Qdr;
using Labels = TDialogLabels_Qdr;

// In the order of TText.
const char* const TEXTS[] = {
    "Switch operation",
    "Hot switch protection",
    "Button control",
    "Memories",
    "Info panel",
    "General",
    "Exclusive/toggle mode",
    "Memory mode",
    "Stack switch:",
    "Antenna number:",
    "%d",
    "Connected antennas:",
    "Enable main radio feed:",
    "Enable subradio feed (AUX):",
    "Enable relay box bypass (AUX)",
    "Enable BOP",
    "Enable BOP on antennas 1 and 2",
    "Enable BOP on antennas 2 and 3",
    "Hot switch protection time (ms):",
    "PTT out instead of INH",
    "Disable PTT connection test at start-up",
    "Button mode:",
    "Start memory mode at power up",
    "Enable T/R split",
    "Allow to modify memories by buttons",
    "AUX antenna",
    "T/R",
    "RX combination",
    "BOP",
    "TX combination",
    "Memory %d:",
    "Load memory 1 at power up",
    "Callsign:",
    "Switch description:",
    "Display TX and RX combinations simultaneously",
    "Display TX and RX combinations in two lines",
    "Button %d",
    "Button labels:",
    "Generate description like in exclusive mode",
    "Memory %d description:",
};
// Catches a text added or removed without its enum member, but by count only: the order of the two
// lists must still be kept matching by hand.
static_assert(sizeof TEXTS / sizeof TEXTS[0] == Labels::TEXT_COUNT, "one text for each TText");

// The controls named by one text: a single id, or a row of them.
struct TNamedControls {
  // The first and last identifiers are both inclusive; a single control has them equal.
  int first;
  int last;
  Labels::TText text;
};

// The listed ranges are disjoint, so the first match is the only one. The antennas' boxes take
// CONNECTED_ANTENNAS whatever the stack type. Both memory BOP rows share MEM_BOP_HEADER over
// 3041-3048, and both rows of button label fields share BUTTON_N.
const TNamedControls NAMES[] = {
    {Ids::ID_COMBO_STACK_TYPE, Ids::ID_COMBO_STACK_TYPE, Labels::STACK_SWITCH},
    {Ids::ID_CHECK_ANTENNA_1, Ids::ID_CHECK_ANTENNA_LAST, Labels::CONNECTED_ANTENNAS},
    {Ids::ID_CHECK_ENABLE_AUX_ON_1, Ids::ID_CHECK_ENABLE_AUX_ON_LAST, Labels::SUBRADIO_FEED},
    {Ids::ID_CHECK_ENABLE_AUX, Ids::ID_CHECK_ENABLE_AUX, Labels::BYPASS_AUX},
    {Ids::ID_CHECK_ENABLE_BOP_1, Ids::ID_CHECK_ENABLE_BOP_1, Labels::BOP_ON_1_AND_2},
    {Ids::ID_CHECK_ENABLE_BOP_2, Ids::ID_CHECK_ENABLE_BOP_2, Labels::BOP_ON_2_AND_3},
    {Ids::ID_SPIN_INHIBIT_TIME, Ids::ID_SPIN_INHIBIT_TIME, Labels::INHIBIT_TIME},
    {Ids::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, Ids::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, Labels::PTT_OUT_INSTEAD_OF_INH},
    {Ids::ID_CHECK_DISABLE_PTT_CONNECTION_TEST, Ids::ID_CHECK_DISABLE_PTT_CONNECTION_TEST,
     Labels::DISABLE_PTT_CONNECTION_TEST},
    {Ids::ID_COMBO_BUTTON_MODE, Ids::ID_COMBO_BUTTON_MODE, Labels::BUTTON_MODE},
    {Ids::ID_CHECK_MEMORY_MODE_AT_POWER_UP, Ids::ID_CHECK_MEMORY_MODE_AT_POWER_UP, Labels::MEMORY_MODE_AT_POWER_UP},
    {Ids::ID_CHECK_ENABLE_TR_SPLIT, Ids::ID_CHECK_ENABLE_TR_SPLIT, Labels::ENABLE_TR_SPLIT},
    {Ids::ID_CHECK_ALLOW_MODIFY_MEMORIES, Ids::ID_CHECK_ALLOW_MODIFY_MEMORIES, Labels::ALLOW_MODIFY_MEMORIES},
    {Ids::ID_COMBO_MEM_AUX_1, Ids::ID_COMBO_MEM_AUX_LAST, Labels::MEM_AUX_HEADER},
    {Ids::ID_CHECK_MEM_TR_SPLIT_1, Ids::ID_CHECK_MEM_TR_SPLIT_LAST, Labels::MEM_TR_SPLIT_HEADER},
    {Ids::ID_COMBO_MEM_RX_1, Ids::ID_COMBO_MEM_RX_LAST, Labels::MEM_RX_HEADER},
    {Ids::ID_COMBO_MEM_TX_1, Ids::ID_COMBO_MEM_TX_LAST, Labels::MEM_TX_HEADER},
    {Ids::ID_CHECK_MEM_RX_BOP_1, Ids::ID_CHECK_MEM_TX_BOP_LAST, Labels::MEM_BOP_HEADER},
    {Ids::ID_CHECK_LOAD_MEM1_AT_POWER_UP, Ids::ID_CHECK_LOAD_MEM1_AT_POWER_UP, Labels::LOAD_MEM1_AT_POWER_UP},
    {Ids::ID_TEXT_CALL_SIGN, Ids::ID_TEXT_CALL_SIGN, Labels::CALL_SIGN},
    {Ids::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY, Ids::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY,
     Labels::DISPLAY_SIMULTANEOUSLY},
    {Ids::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES, Ids::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES, Labels::DISPLAY_IN_TWO_LINES},
    {Ids::ID_TEXT_BASE_BUTTON_LABEL_1, Ids::ID_TEXT_BASE_BUTTON_LABEL_LAST, Labels::BUTTON_N},
    {Ids::ID_CHECK_GENER_MEM_DESCRIPTION, Ids::ID_CHECK_GENER_MEM_DESCRIPTION, Labels::GENER_MEM_DESCRIPTION},
    {Ids::ID_TEXT_MEM_DESCRIPTION_1, Ids::ID_TEXT_MEM_DESCRIPTION_LAST, Labels::MEM_DESCRIPTION_N},
    {Ids::ID_TEXT_MEM_BUTTON_LABEL_1, Ids::ID_TEXT_MEM_BUTTON_LABEL_LAST, Labels::BUTTON_N},
    {Ids::ID_TEXT_SWITCH_DESCRIPTION, Ids::ID_TEXT_SWITCH_DESCRIPTION, Labels::SWITCH_DESCRIPTION},
};

}  // namespace

const char* TDialogLabels_Qdr::Text(TText text) {
  // A value outside the enum, such as NO_TEXT cast to TText, gives an empty string instead of
  // reading past the array.
  return text >= 0 && text < TEXT_COUNT ? TEXTS[text] : "";
}

// Example: Numbered(MEMORY_N, 0) fills "Memory %d:" with 1, giving "Memory 1:", and
// Numbered(MEM_DESCRIPTION_N, 3) gives "Memory 4 description:".
wxString TDialogLabels_Qdr::Numbered(TText text, int index) { return MyFormat(Text(text), index + 1); }

int TDialogLabels_Qdr::LabelOfControl(int id) {
  // Example: 3043 lies in 3041-3048 and returns MEM_BOP_HEADER, while an identifier in no range,
  // such as 3001, falls through to NO_TEXT.
  for (const TNamedControls& named : NAMES)
    if (id >= named.first && id <= named.last) return named.text;
  return NO_TEXT;
}
