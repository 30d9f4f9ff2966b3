// The stack switch's advanced settings dialog numbers its rows of alike
// controls (eight antenna boxes, four memories with six controls each, four
// button labels per mode) by arithmetic on fixed identifiers. That arithmetic
// lives here, without any window, so that the pages and the tests share one
// answer, and so that an identifier outside its range never becomes an
// antenna, a memory or a button.
#pragma once

class TDialogIds_Qdr {
 public:
  enum TControlId_Qdr : int {
    // Switch operation
    ID_COMBO_STACK_TYPE = 3002,
    ID_CHECK_ANTENNA_1 = 3003,  // + antenna index, antennas 1-8
    ID_CHECK_ANTENNA_LAST = 3010,
    ID_CHECK_ENABLE_AUX_ON_1 = 3011,  // + antenna index, antennas 1-4
    ID_CHECK_ENABLE_AUX_ON_LAST = 3014,
    ID_CHECK_ENABLE_AUX = 3015,
    ID_CHECK_ENABLE_BOP_1 = 3016,  // + BOP choice
    ID_CHECK_ENABLE_BOP_2 = 3017,
    // Hot switch protection
    ID_SPIN_INHIBIT_TIME = 3018,
    ID_CHECK_PTT_OUT_INSTEAD_OF_INH = 3019,
    ID_CHECK_DISABLE_PTT_CONNECTION_TEST = 3020,
    // Button control
    ID_COMBO_BUTTON_MODE = 3021,
    ID_CHECK_MEMORY_MODE_AT_POWER_UP = 3022,
    ID_CHECK_ENABLE_TR_SPLIT = 3023,
    ID_CHECK_ALLOW_MODIFY_MEMORIES = 3024,
    // Memories: each range + memory index
    ID_COMBO_MEM_AUX_1 = 3025,
    ID_COMBO_MEM_AUX_LAST = 3028,
    ID_CHECK_MEM_TR_SPLIT_1 = 3029,
    ID_CHECK_MEM_TR_SPLIT_LAST = 3032,
    ID_COMBO_MEM_RX_1 = 3033,
    ID_COMBO_MEM_RX_LAST = 3036,
    ID_COMBO_MEM_TX_1 = 3037,
    ID_COMBO_MEM_TX_LAST = 3040,
    ID_CHECK_MEM_RX_BOP_1 = 3041,
    ID_CHECK_MEM_RX_BOP_LAST = 3044,
    ID_CHECK_MEM_TX_BOP_1 = 3045,
    ID_CHECK_MEM_TX_BOP_LAST = 3048,
    ID_CHECK_LOAD_MEM1_AT_POWER_UP = 3049,
    // Info panel
    ID_TEXT_CALL_SIGN = 3050,
    ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY = 3051,
    ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES = 3052,
    ID_TEXT_BASE_BUTTON_LABEL_1 = 3053,  // + button index
    ID_TEXT_BASE_BUTTON_LABEL_LAST = 3056,
    ID_CHECK_GENER_MEM_DESCRIPTION = 3057,
    ID_TEXT_MEM_DESCRIPTION_1 = 3058,  // + memory index
    ID_TEXT_MEM_DESCRIPTION_LAST = 3061,
    ID_TEXT_MEM_BUTTON_LABEL_1 = 3062,  // + button index
    ID_TEXT_MEM_BUTTON_LABEL_LAST = 3065,
    ID_TEXT_SWITCH_DESCRIPTION = 3066,
  };

  // The rows of alike controls, each numbered from its first identifier.
  enum TRow : int {
    ANTENNA_BOXES,  // antennas 1-8: connected, or the main radio feed
    AUX_BOXES,      // antennas 1-4: subradio feed
    BOP_BOXES,      // the two BOP choices
    MEM_AUX_LISTS,  // memories 1-4 from here on
    MEM_TR_SPLIT_BOXES,
    MEM_RX_LISTS,
    MEM_TX_LISTS,
    MEM_RX_BOP_BOXES,
    MEM_TX_BOP_BOXES,
    MEM_DESCRIPTION_FIELDS,
    BASE_BUTTON_LABEL_FIELDS,  // buttons 1-4
    MEM_BUTTON_LABEL_FIELDS,
  };

  // How many controls the row holds.
  static int RowLength(TRow row);
  // The identifier of control `index` of the row; -1 for an index outside it.
  static int Id(TRow row, int index);
  // Which control of the row an identifier stands for; -1 for one outside it.
  static int IndexOf(TRow row, int id);
};
