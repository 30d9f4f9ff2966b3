/*
 * Converts between stored numbers and the text of the band decoder dialog's fields, and lays out
 * one band's output cell. Each FromText parser first checks the characters, then calls Accumulate.
 * Accumulate stops at the field's maximum and sets clamped instead of wrapping. For a given split,
 * For chooses which of the four sub-vector boxes show and where, and which pair of label texts
 * goes beside them.
 */
#include "Zel_dialog_values.h"

#include <algorithm>

#include "Zel_dialog_labels.h"
#include "wx_modification.h"

namespace {

bool IsDecimal(wxUniChar c) { return c >= '0' && c <= '9'; }

bool IsHexadecimal(wxUniChar c) {
  return IsDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Callers pass only characters already checked as decimal or hexadecimal. Any other character
// would fall through to the lowercase branch.
int DigitValue(wxUniChar c) {
  if (IsDecimal(c)) return static_cast<int>(c.GetValue() - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c.GetValue() - 'A') + 10;
  return static_cast<int>(c.GetValue() - 'a') + 10;
}

// Digits of `text` from its start in `base`, stopping at the first other
// character; the value saturates at `maximum` so that no length of digits wraps.
TTypedValue Accumulate(const wxString& text, size_t count, uint32_t base, uint32_t maximum) {
  TTypedValue typed;
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    // The value is at most maximum before each step, and maximum fits in 32 bits. So value * 16 +
    // 15 fits in 64 bits, and the check sees the true value. Example: "300" in base 10 with
    // maximum 255 runs 3, 30, 300 and returns 255 with clamped set.
    value = value * base + static_cast<uint64_t>(DigitValue(text[i]));
    if (value > maximum) {
      typed.value = maximum;
      typed.clamped = true;
      return typed;
    }
  }
  typed.value = static_cast<uint32_t>(value);
  return typed;
}

}  // namespace

wxString TDialogValues_Zel::FrequencyText(uint32_t hz) {
  // Truncates to whole kHz: 14250999 Hz shows as "14250".
  return MyFormat("%lu", static_cast<unsigned long>(hz / 1000));
}

TTypedValue TDialogValues_Zel::FrequencyFromText(const wxString& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDecimal)) return {};
  TTypedValue kHz = Accumulate(text, text.length(), 10, MAX_KHZ);
  // The most this can be is MAX_KHZ * 1000 = 4294967000, which fits in uint32_t, so the multiply
  // cannot wrap. Rejected text returns {0, false} before reaching here.
  kHz.value *= 1000;
  return kHz;
}

// Two uppercase hexadecimal digits with zero padding: 0x5 shows as "05".
wxString TDialogValues_Zel::AddressText(uint8_t address) { return MyFormat("%2.2X", address); }

TTypedValue TDialogValues_Zel::AddressFromText(const wxString& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsHexadecimal)) return {};
  return Accumulate(text, text.length(), 16, 0xFF);
}

wxString TDialogValues_Zel::PulseLengthText(uint8_t milliseconds) {
  return MyFormat("%d", milliseconds);
}

TTypedValue TDialogValues_Zel::PulseLengthFromText(const wxString& text) {
  size_t digits = 0;
  while (digits < text.length() && IsDecimal(text[digits])) ++digits;
  return Accumulate(text, digits, 10, MAX_PULSE_LENGTH);
}

uint8_t TDialogValues_Zel::HotSwitchFromSpin(int value) {
  // A spin value outside the range is pinned to HOT_SWITCH_MIN or HOT_SWITCH_MAX.
  return static_cast<uint8_t>(std::clamp(value, HOT_SWITCH_MIN, HOT_SWITCH_MAX));
}

wxString TDialogValues_Zel::HotSwitchOutsideNote() {
  return MyFormat("outside %d-%d, kept until changed", HOT_SWITCH_MIN, HOT_SWITCH_MAX);
}

TBandCellLayout_Zel TBandCellLayout_Zel::For(bool split, bool byExternalSwitch, bool switchOnAcc) {
  TBandCellLayout_Zel layout{};
  const TPlace hidden{-1, 0};
  // An unsplit band shows only sub-vector 0, in the lower row, without labels.
  if (!split) {
    layout.place[0] = {1, 0};
    layout.place[1] = layout.place[2] = layout.place[3] = hidden;
    layout.labelsShown = false;
  } else if (byExternalSwitch && switchOnAcc) {
    layout.place[0] = {1, 0};
    layout.place[1] = {1, 1};
    layout.place[2] = {0, 0};
    layout.place[3] = {0, 1};
    layout.labelsShown = true;
  } else {
    layout.place[0] = {1, 0};
    layout.place[1] = {0, 0};
    layout.place[2] = layout.place[3] = hidden;
    layout.labelsShown = true;
  }
  using Labels = TDialogLabels_Zel;
  // The labels are filled even when labelsShown is false; the caller decides whether to use them.
  if (!byExternalSwitch) {
    layout.upperLabel = Labels::Text(Labels::SPLIT_HIGH);
    layout.lowerLabel = Labels::Text(Labels::SPLIT_LOW);
  } else if (switchOnAcc) {
    layout.upperLabel = Labels::Text(Labels::SWITCH_STATES_3_4);
    layout.lowerLabel = Labels::Text(Labels::SWITCH_STATES_1_2);
  } else {
    layout.upperLabel = Labels::Text(Labels::SWITCH_ON);
    layout.lowerLabel = Labels::Text(Labels::SWITCH_OFF);
  }
  return layout;
}
