/*
 * Converts between a dialog control identifier and the band, sub-vector, output, split choice,
 * band plan field or multifunction mode that it stands for. Each encoder checks its arguments
 * against the class's counts and returns -1 outside them. Each decoder checks the identifier
 * against its block's bounds before dividing it up. The multifunction radio buttons follow no
 * arithmetic layout, so one table maps each mode code to its button in both directions.
 */
#include "Zel_dialog_ids.h"

#include "Zel_const.h"

namespace {

// Half-open check [0, count). Negative values fail it, including a -1 passed back from an encoder.
bool InRange(int value, int count) { return value >= 0 && value < count; }

// The special page's radio buttons in layout order, with the mode each selects.
struct TMultiRadio {
  int id;
  uint8_t mode;
};
constexpr TMultiRadio MULTI_RADIOS[] = {
    {TDialogIds_Zel::ID_RADIO_MULTI_NONE, MULTI_NONE},
    {TDialogIds_Zel::ID_RADIO_MULTI_SPLIT_INFO, MULTI_SPLIT_INFO},
    {TDialogIds_Zel::ID_RADIO_MULTI_ICOM_PW1, MULTI_IC_PW1_STREAM},
    {TDialogIds_Zel::ID_RADIO_MULTI_ICOM_KL, MULTI_IC_KL_FREQ_ENCODED},
    {TDialogIds_Zel::ID_RADIO_MULTI_SAME_BAND_PROTECTION, MULTI_SAME_BAND_PROTECTION_STREAM},
    {TDialogIds_Zel::ID_RADIO_MULTI_PULSE_GENERATOR, MULTI_CHANGE_PULSE_GENERATOR},
    {TDialogIds_Zel::ID_RADIO_MULTI_HERCULES, MULTI_HERCULES_BANDS},
};

}  // namespace

int TDialogIds_Zel::OutCheckBoxId(int band, int sub, int output) {
  if (!InRange(band, BANDS) || !InRange(sub, SUB_VECTORS) || !InRange(output, OUTPUTS)) return -1;
  // Example: band 2, sub 1, output 3 gives 3050 + (2*4+1)*10 + 3 = 3143. Band 10, sub 3, output 9
  // gives 3050 + 439 = 3489, which is ID_CHECK_OUT_LAST.
  return ID_CHECK_OUT_FIRST + (band * SUB_VECTORS + sub) * OUTPUTS + output;
}

bool TDialogIds_Zel::DecodeOutCheckBoxId(int id, TOutRef& ref) {
  if (id < ID_CHECK_OUT_FIRST || id > ID_CHECK_OUT_LAST) return false;
  const int offset = id - ID_CHECK_OUT_FIRST;
  // This reverses OutCheckBoxId. 3143 gives offset 93, so band 93/40 = 2, sub (93%40)/10 = 1 and
  // output 93%10 = 3. The range check above keeps the offset within 0..439.
  ref.band = offset / (SUB_VECTORS * OUTPUTS);
  ref.sub = (offset % (SUB_VECTORS * OUTPUTS)) / OUTPUTS;
  ref.output = offset % OUTPUTS;
  return true;
}

int TDialogIds_Zel::SplitRadioId(int band, TSplitChoice choice) {
  if (!InRange(band, BANDS) || !InRange(choice, SPLIT_CHOICES)) return -1;
  // Example: band 10 with choice 2 gives 3490 + 32 = 3522, the last split identifier.
  return ID_RADIO_SPLIT_FIRST + band * SPLIT_CHOICES + choice;
}

bool TDialogIds_Zel::DecodeSplitRadioId(int id, TSplitRef& ref) {
  if (id < ID_RADIO_SPLIT_FIRST || id > ID_RADIO_SPLIT_LAST) return false;
  const int offset = id - ID_RADIO_SPLIT_FIRST;
  ref.band = offset / SPLIT_CHOICES;
  ref.choice = static_cast<TSplitChoice>(offset % SPLIT_CHOICES);
  return true;
}

int TDialogIds_Zel::BandPlanTextId(TBandPlanField field, int band) {
  if (!InRange(band, BANDS)) return -1;
  switch (field) {
    case BAND_LOW: return ID_TEXT_BAND_LOW_FIRST + band;
    case BAND_HIGH: return ID_TEXT_BAND_HIGH_FIRST + band;
    case BAND_SPLIT: return ID_TEXT_SPLIT_FREQUENCY_FIRST + band;
  }
  // Reached only for a field value outside the three enumerators.
  return -1;
}

bool TDialogIds_Zel::DecodeBandPlanTextId(int id, TBandPlanRef& ref) {
  const struct {
    TBandPlanField field;
    int first;
  } ranges[] = {{BAND_LOW, ID_TEXT_BAND_LOW_FIRST},
                {BAND_HIGH, ID_TEXT_BAND_HIGH_FIRST},
                {BAND_SPLIT, ID_TEXT_SPLIT_FREQUENCY_FIRST}};
  // The three blocks are each BANDS long and sit end to end, so at most one matches. Example: for
  // 3040, the low block gives 24 and the high block gives 13, and both fail. The split block gives
  // 2, so the result is BAND_SPLIT, band 2.
  for (const auto& range : ranges)
    if (InRange(id - range.first, BANDS)) {
      ref.field = range.field;
      ref.band = id - range.first;
      return true;
    }
  return false;
}

int TDialogIds_Zel::MultiOutModeRadioId(uint8_t mode) {
  // Linear search of the table; a mode code absent from it gives -1.
  for (const TMultiRadio& radio : MULTI_RADIOS)
    if (radio.mode == mode) return radio.id;
  return -1;
}

int TDialogIds_Zel::MultiOutModeOfRadio(int id) {
  // Returns int so that -1 can mean "not a multifunction radio". Every real mode is a uint8_t and
  // so is never negative.
  for (const TMultiRadio& radio : MULTI_RADIOS)
    if (radio.id == id) return radio.mode;
  return -1;
}
