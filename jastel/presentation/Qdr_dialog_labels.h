// The texts of the stack switch's advanced settings dialog: the titles of its
// pages, the labels beside its lists and fields, the captions of its check
// boxes and the headings of its rows and columns. The dialog's pages are built
// from this table and the command-line program names the settings with it,
// so that both say the same.
#pragma once

#include <wx/string.h>

class TDialogLabels_Qdr {
 public:
  enum TText : int {
    // The pages, and the pages of the info panel.
    PAGE_SWITCH_OPERATION,
    PAGE_HOT_SWITCH_PROTECTION,
    PAGE_BUTTON_CONTROL,
    PAGE_MEMORIES,
    PAGE_INFO_PANEL,
    PAGE_INFO_GENERAL,
    PAGE_INFO_EXCLUSIVE_MODE,
    PAGE_INFO_MEMORY_MODE,
    // Switch operation
    STACK_SWITCH,
    ANTENNA_NUMBER,
    ANTENNA_NUMBER_N,  // "%d" over each antenna's box
    CONNECTED_ANTENNAS,
    MAIN_RADIO_FEED,  // the antennas' row for the stack type with a main radio feed
    SUBRADIO_FEED,
    BYPASS_AUX,
    ONLY_BOP,  // the first BOP box when the stack type offers one BOP
    BOP_ON_1_AND_2,
    BOP_ON_2_AND_3,
    // Hot switch protection
    INHIBIT_TIME,
    PTT_OUT_INSTEAD_OF_INH,
    DISABLE_PTT_CONNECTION_TEST,
    // Button control
    BUTTON_MODE,
    MEMORY_MODE_AT_POWER_UP,
    ENABLE_TR_SPLIT,
    ALLOW_MODIFY_MEMORIES,
    // Memories: the columns, each memory's row, and the box below
    MEM_AUX_HEADER,
    MEM_TR_SPLIT_HEADER,
    MEM_RX_HEADER,
    MEM_BOP_HEADER,  // beside the RX and beside the TX combination
    MEM_TX_HEADER,
    MEMORY_N,
    LOAD_MEM1_AT_POWER_UP,
    // Info panel
    CALL_SIGN,
    SWITCH_DESCRIPTION,
    DISPLAY_SIMULTANEOUSLY,
    DISPLAY_IN_TWO_LINES,
    BUTTON_N,  // the heading over each button's label field
    BUTTON_LABELS,
    GENER_MEM_DESCRIPTION,
    MEM_DESCRIPTION_N,
    TEXT_COUNT
  };
  // No text of its own (see LabelOfControl).
  static constexpr int NO_TEXT = -1;

  // The text as the dialog shows it.
  static const char* Text(TText text);
  // A text that holds a number ("Memory %d:", "Button %d"), for the 0-based
  // `index` (the dialog counts from 1).
  static wxString Numbered(TText text, int index);

  // The text that names control `id` in the dialog: a check box's caption, the
  // label beside or above a list or field, the heading of a grid's column
  // (the memories' lists and boxes; their row is MEMORY_N) or, for the
  // antennas' boxes, their row's label as the default stack type shows it
  // (see TDialogValues_Qdr::AntennaRowLabel). NO_TEXT for an unknown id.
  static int LabelOfControl(int id);
};
