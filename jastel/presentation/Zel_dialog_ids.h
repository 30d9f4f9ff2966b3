// The band decoder's advanced settings dialog numbers its many alike controls
// (440 output check boxes, 33 split radio buttons, 33 band plan texts) by
// arithmetic on fixed identifiers. That arithmetic lives here, without any
// window, so that the handlers and the tests share one answer, and so that an
// identifier outside its range never becomes a band or an output.
#pragma once

#include <cstdint>

class TDialogIds_Zel {
 public:
  static constexpr int BANDS = 11;
  static constexpr int SUB_VECTORS = 4;
  static constexpr int OUTPUTS = 10;       // band outputs 1-10, bits 0-9 of a vector
  static constexpr int SPLIT_CHOICES = 3;  // none, by frequency, by external switch

  enum TControlId_Zel : int {
    // Band data source
    ID_COMBO_RIG_TYPE = 3002,
    ID_COMBO_RIG_INTERFACE = 3003,
    ID_COMBO_CAT_BAUD_RATE = 3004,
    ID_COMBO_CAT_PROTOCOL = 3005,
    ID_TEXT_ICOM_ADDRESS = 3006,
    ID_CHECK_AUTODETECT_ICOM_ADDRESS = 3007,
    ID_CHECK_FORCE_AUTO_ANSWERS_MODE = 3008,
    ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER = 3009,
    ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT = 3010,
    // CW and PTT
    ID_COMBO_CW_PTT_SOURCE = 3011,
    ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS = 3012,
    ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS = 3013,
    ID_SPIN_HOT_SWITCH_PROT_TIME = 3014,
    // Band plan
    ID_CHECK_USE_DEFAULT_BAND_PLAN = 3015,
    ID_TEXT_BAND_LOW_FIRST = 3016,         // + band index
    ID_TEXT_BAND_HIGH_FIRST = 3027,        // + band index
    ID_TEXT_SPLIT_FREQUENCY_FIRST = 3038,  // + band index
    ID_TEXT_BAND_PLAN_LAST = 3048,
    // Outputs
    ID_COMBO_ANTENNA_SWITCH = 3049,
    ID_CHECK_OUT_FIRST = 3050,  // + (band * 4 + sub-vector) * 10 + output bit
    ID_CHECK_OUT_LAST = 3489,
    ID_RADIO_SPLIT_FIRST = 3490,  // + band * 3 + choice
    ID_RADIO_SPLIT_LAST = 3522,
    ID_CHECK_ONLY_ONE_OUT_ACTIVE = 3523,
    ID_CHECK_ALLOW_EXTERNAL_SWITCH = 3524,
    ID_CHECK_EXTERNAL_SWITCH_ON_ACC = 3525,
    // Special function of the multifunction output
    ID_RADIO_MULTI_NONE = 3526,
    ID_RADIO_MULTI_SPLIT_INFO = 3527,
    ID_RADIO_MULTI_ICOM_PW1 = 3528,
    ID_COMBO_ICOM_PW1_BAUD_RATE = 3529,
    ID_TEXT_ICOM_PW1_ADDRESS = 3530,
    ID_RADIO_MULTI_ICOM_KL = 3531,
    ID_RADIO_MULTI_SAME_BAND_PROTECTION = 3532,
    ID_COMBO_PROT_GROUP_SIZE = 3533,
    ID_RADIO_MULTI_PULSE_GENERATOR = 3534,
    ID_COMBO_PULSE_POLARITY = 3535,
    ID_TEXT_PULSE_LENGTH = 3536,
    ID_CHECK_GENERATE_FREQ_PULSE = 3537,
    ID_COMBO_PULSE_FREQ_INTERVAL = 3538,
    ID_RADIO_MULTI_HERCULES = 3539,
  };

  // One output check box: output bit 0-9 (band output 1-10) of a sub-vector of a band.
  struct TOutRef {
    int band;
    int sub;
    int output;
  };
  enum TSplitChoice : int { SPLIT_NONE = 0, SPLIT_BY_FREQUENCY = 1, SPLIT_BY_EXTERNAL_SWITCH = 2 };
  struct TSplitRef {
    int band;
    TSplitChoice choice;
  };
  enum TBandPlanField : int { BAND_LOW = 0, BAND_HIGH = 1, BAND_SPLIT = 2 };
  struct TBandPlanRef {
    TBandPlanField field;
    int band;
  };

  // Identifiers for valid arguments, -1 otherwise.
  static int OutCheckBoxId(int band, int sub, int output);
  static int SplitRadioId(int band, TSplitChoice choice);
  static int BandPlanTextId(TBandPlanField field, int band);
  // The radio button of a multifunction output mode; -1 for a code without one.
  static int MultiOutModeRadioId(uint8_t mode);

  // What an identifier stands for; false for an identifier outside the range.
  static bool DecodeOutCheckBoxId(int id, TOutRef& ref);
  static bool DecodeSplitRadioId(int id, TSplitRef& ref);
  static bool DecodeBandPlanTextId(int id, TBandPlanRef& ref);
  // The mode of a multifunction radio button, or -1.
  static int MultiOutModeOfRadio(int id);
};
