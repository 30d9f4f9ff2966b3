// What the band decoder's dialog shows in its numeric fields and how a typed
// text becomes a stored value, without any window. Every field has a length
// limit, and a typed value that the stored field cannot hold is clamped to the
// largest it can hold (the dialog then shows the clamped value), never cut to
// its low bits.
#pragma once

#include <wx/string.h>

#include <cstdint>

#include "Zel_configuration.h"

struct TTypedValue {
  uint32_t value = 0;
  bool clamped = false;  // the text said more than the field holds
};

class TDialogValues_Zel {
 public:
  // Whole kHz up to 4294967 (the most a 32-bit Hz value holds).
  static constexpr unsigned FREQUENCY_TEXT_LENGTH = 7;
  static constexpr uint32_t MAX_KHZ = 4294967;
  // Two hexadecimal digits of a CI-V address.
  static constexpr unsigned ADDRESS_TEXT_LENGTH = 2;
  // Milliseconds of the change pulse, one byte.
  static constexpr unsigned PULSE_LENGTH_TEXT_LENGTH = 3;
  static constexpr uint32_t MAX_PULSE_LENGTH = 255;

  // A frequency in Hz as the band plan shows it: whole kHz.
  static wxString FrequencyText(uint32_t hz);
  // A typed band plan text in Hz: 0 when it is not entirely decimal digits.
  static TTypedValue FrequencyFromText(const wxString& text);

  static wxString AddressText(uint8_t address);
  // A typed CI-V address: 0 when it is not entirely hexadecimal.
  static TTypedValue AddressFromText(const wxString& text);

  static wxString PulseLengthText(uint8_t milliseconds);
  // The leading decimal digits of a typed pulse length (none: 0).
  static TTypedValue PulseLengthFromText(const wxString& text);

  // The spin field's range for the hot switch protection time.
  static constexpr int HOT_SWITCH_MIN = TConfiguration_Zel::MIN_HOT_SWITCH_PROT_TIME;
  static constexpr int HOT_SWITCH_MAX = TConfiguration_Zel::MAX_HOT_SWITCH_PROT_TIME;
  static uint8_t HotSwitchFromSpin(int value);
  // Beside the spin field while it shows a stored time outside its range.
  static wxString HotSwitchOutsideNote();
};

// How the outputs grid shows one band: which sub-vectors have check boxes,
// where they sit in the output's 2x2 cell, and what the two split labels say.
struct TBandCellLayout_Zel {
  // Row 0 upper, 1 lower; column 0 left, 1 right; -1 row when hidden. A lone
  // box in a row is centred in it.
  struct TPlace {
    int row;
    int column;
  };
  TPlace place[4];
  bool labelsShown;
  wxString upperLabel;
  wxString lowerLabel;

  static TBandCellLayout_Zel For(bool split, bool byExternalSwitch, bool switchOnAcc);
};
