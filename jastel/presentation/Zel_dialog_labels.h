// The texts of the band decoder's advanced settings dialog: the titles of its
// pages, the labels beside its lists and fields, the captions of its check
// boxes and radio buttons and the headings of its grids. The dialog's pages
// are built from this table and the command-line program names the settings
// with it, so that both say the same.
#pragma once

#include <cstdint>

class TDialogLabels_Zel {
 public:
  enum TText : int {
    // The pages ("&&" shows as one ampersand in a page's title).
    PAGE_BAND_DATA,
    PAGE_CW_PTT,
    PAGE_BAND_PLAN,
    PAGE_OUTPUTS,
    PAGE_SPECIAL,
    // Band data source
    RIG_TYPE,
    CAT_PARAMETERS,
    RIG_INTERFACE,
    CAT_BAUD_RATE,
    CAT_PROTOCOL,
    ICOM_ADDRESS,
    AUTODETECT_ICOM_ADDRESS,
    FORCE_AUTO_ANSWERS_MODE,
    ACCEPT_FREQUENCY_FROM_CONTROLLER,
    CAT_SUBSTITUTION_BY_YAESU_4BIT,
    // CW and PTT
    CW_PTT_SOURCE,
    DISABLED_CW_PTT_OUT_OF_BANDS,
    DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS,
    HOT_SWITCH_PROT_TIME,
    // Band plan: the box, the grid's headings and the note under it
    USE_DEFAULT_BAND_PLAN,
    BAND_HEADER,
    LOW_FREQUENCY_HEADER,
    SPLIT_FREQUENCY_HEADER,
    HIGH_FREQUENCY_HEADER,
    FREQUENCIES_IN_KHZ,
    // Outputs: the top row, the wiring rows' titles and the split columns
    ANTENNA_SWITCH,
    ONLY_ONE_OUT_ACTIVE,
    ALLOW_EXTERNAL_SWITCH,
    EXTERNAL_SWITCH_ON_ACC,
    JUMPER_SETTINGS,
    JUMPER_PINS,
    ANTENNA_PORT_ROW,
    TERMINAL_ROW,
    PIN_ROW,
    CABLE_COLOR_ROW,
    SPLIT_NONE_HEADER,
    SPLIT_BY_FREQUENCY_HEADER,
    SPLIT_BY_EXTERNAL_SWITCH_HEADER,
    // The two labels beside a band's output boxes, by how the band is split
    // (the first two only size them until the page shows the band)
    UPPER_SPLIT_SAMPLE,
    LOWER_SPLIT_SAMPLE,
    SPLIT_HIGH,
    SPLIT_LOW,
    SWITCH_ON,
    SWITCH_OFF,
    SWITCH_STATES_3_4,
    SWITCH_STATES_1_2,
    // Special: the radio buttons of the multifunction output, and the options
    MULTI_NONE_RADIO,
    MULTI_SPLIT_INFO_RADIO,
    MULTI_IC_PW1_RADIO,
    PW1_BAUD_RATE,
    PW1_ADDRESS,
    MULTI_IC_KL_RADIO,
    MULTI_SAME_BAND_PROTECTION_RADIO,
    PROT_GROUP_SIZE,
    MULTI_CHANGE_PULSE_RADIO,
    PULSE_POLARITY,
    PULSE_LENGTH,
    GENERATE_FREQ_PULSE,
    MULTI_HERCULES_RADIO,
    // The pulse polarity list's items
    NEGATIVE_POLARITY,
    POSITIVE_POLARITY,
    TEXT_COUNT
  };
  static constexpr int NO_TEXT = -1;

  // The text as the dialog shows it.
  static const char* Text(TText text);
  // The caption of the radio button of a multifunction output mode; NO_TEXT
  // for a code without one.
  static int ModeRadioText(uint8_t mode);

  // The text that names control `id` in the dialog: a check box's or radio
  // button's caption, the label beside or above a list or field, the heading
  // of a band plan text's column or of a split radio's column (the band's
  // name is its row), or the box beside the frequency interval list. NO_TEXT
  // for the output boxes, which only their place in the grid names, and for
  // an unknown id.
  static int LabelOfControl(int id);
};
