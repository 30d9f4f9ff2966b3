/*
 * Holds the band decoder's configuration and keeps coupled settings consistent: setters for rig
 * type, CAT protocol, rig interface, antenna switch type and multifunction mode push their
 * defaults into the fields that depend on them. Query methods derive each band's split kind from
 * split_mask, external_switch_split_mask and the flag bytes. Load and Save both walk one key
 * table, ForEachKey, with a reader or a writer, so both use the same keys in the same order. The
 * constructor runs ResetToDefault, which clears the flag bytes before calling the setters that
 * read them.
 */
#include "Zel_configuration.h"

#include "config_keys.h"

namespace {

// The band's part of a file key: its name padded on the left with "0" to four
// characters ("160m", "080m", "006m").
wxString BandKey(int band) {
  wxString name(TConstants_Zel::GetBandName(band));
  while (name.length() < 4) name.Prepend("0");
  return name;
}

// The lowest set output among bits 0-9; output 1 when none is set.
uint16_t LowestOutput(uint16_t vector) {
  // Only bits below NUMB_OF_BAND_OUTPUTS count: 0x0014 gives 0x0004 (output 2), and a vector
  // holding only higher bits falls back to 0x0001.
  for (int out = 0; out < NUMB_OF_BAND_OUTPUTS; ++out)
    if ((vector >> out) & 1u) return static_cast<uint16_t>(1u << out);
  return 0x0001;
}

}  // namespace

TConfiguration_Zel::TConfiguration_Zel() {
  // The qualified call names this class's reset, which first runs the base reset and then sets
  // this record's own defaults.
  TConfiguration_Zel::ResetToDefault();
}

void TConfiguration_Zel::ResetToDefault() {
  TConfiguration::ResetToDefault();
  // The flag bytes are zeroed before the setters below, because SetRigType, SetCwPttSource and
  // SetAntenaSwitchType read or mask these bytes.
  cfg_flags_2 = 0;
  jastel_flags = 0;
  cfg_flags = 0;
  SetRigType(BAND_DATA_RIG_TYPE);
  // This runs after SetRigType, so it replaces whatever CW/PTT source the rig's interface row
  // chose in SetFullRigInterface.
  SetCwPttSource(COM_CW_PTT_SOURCE);
  split_mask = 0;
  SetDefaultBandPlan();
  // Runs after jastel_flags is cleared and split_mask is zeroed: the switch row sets
  // ONLY_ONE_OUT_ACTIVE and fills all four sub-vectors of every band.
  SetAntenaSwitchType(1);
  external_switch_split_mask = 0;
  SetMultiOutMode(MULTI_NONE);
  SetEnabledCatSubstitutionByYaesu4Bit(false);
  hot_switch_prot_time = DEFAULT_HOT_SWITCH_PROT_TIME;
}

bool TConfiguration_Zel::SameFieldsAs(const TConfiguration_Zel& o) const {
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    // Returns false at the first band that differs; the scalar fields are compared only once every
    // band matches.
    if (band_boundaries[b].low != o.band_boundaries[b].low ||
        band_boundaries[b].high != o.band_boundaries[b].high ||
        split_frequencies[b] != o.split_frequencies[b])
      return false;
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s)
      if (out_vectors[b].sub[s] != o.out_vectors[b].sub[s]) return false;
  }
  return cat_baud_rate == o.cat_baud_rate && cat_protocol == o.cat_protocol &&
         icom_address == o.icom_address && rig_interface == o.rig_interface &&
         cfg_flags == o.cfg_flags && split_mask == o.split_mask && rig_type == o.rig_type &&
         antenna_switch_type == o.antenna_switch_type && jastel_flags == o.jastel_flags &&
         full_rig_interface == o.full_rig_interface && icompw1_baud_rate == o.icompw1_baud_rate &&
         icompw1_address == o.icompw1_address &&
         external_switch_split_mask == o.external_switch_split_mask &&
         multi_out_mode == o.multi_out_mode && change_pulse_length == o.change_pulse_length &&
         change_pulse_mode == o.change_pulse_mode && cfg_flags_2 == o.cfg_flags_2 &&
         protection_group_size == o.protection_group_size &&
         hot_switch_prot_time == o.hot_switch_prot_time;
}

// ---------------------------------------------------------------- getters

uint32_t TConfiguration_Zel::GetLowBandBoundary(int band) const {
  // A band outside 0 to NUMB_OF_BANDS-1 reads as 0 rather than indexing the array.
  return IsBand(band) ? band_boundaries[band].low : 0;
}

uint32_t TConfiguration_Zel::GetHighBandBoundary(int band) const {
  return IsBand(band) ? band_boundaries[band].high : 0;
}

uint32_t TConfiguration_Zel::GetSplitFrequency(int band) const {
  return IsBand(band) ? split_frequencies[band] : 0;
}

bool TConfiguration_Zel::IsSplit(int band) const {
  // Bit n of split_mask is band n: split_mask 0x0008 makes band 3 split.
  return IsBand(band) && ((split_mask >> band) & 1u) != 0;
}

bool TConfiguration_Zel::IsSplitByExternalSwitch(int band) const {
  // A switch bit counts only for a band that is also in split_mask, and only while the switch is
  // allowed: external mask 0x0008 with split_mask 0 gives false.
  return IsBand(band) && GetAllowExternalSwitch() &&
         (((external_switch_split_mask & split_mask) >> band) & 1u) != 0;
}

TBandSplit_Zel TConfiguration_Zel::GetBandSplit(int band) const {
  // The checks run in order from the weakest kind: not split, then split by frequency, and only
  // then the two switch kinds, chosen by the ACC flag.
  if (!IsSplit(band)) return BAND_NOT_SPLIT;
  if (!IsSplitByExternalSwitch(band)) return BAND_SPLIT_BY_FREQUENCY;
  return GetExternalSwitchOnAcc() ? BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC
                                  : BAND_SPLIT_BY_EXTERNAL_SWITCH;
}

bool TConfiguration_Zel::IsBandPlanRealyDefault() const {
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    // Compares the values against the default tables; the USE_DEFAULT_BAND_PLAN flag is not
    // consulted.
    if (band_boundaries[b].low != DEFAULT_BAND_BOUNDARIES[b].low ||
        band_boundaries[b].high != DEFAULT_BAND_BOUNDARIES[b].high ||
        split_frequencies[b] != DEFAULT_SPLIT_FREQUENCY[b])
      return false;
  }
  return true;
}

uint16_t TConfiguration_Zel::GetOutVector(int band, int sub) const {
  return IsBand(band) && IsSub(sub) ? out_vectors[band].sub[sub] : 0;
}

bool TConfiguration_Zel::GetOut(int band, int sub, int out) const {
  // The output is range-checked against 16 bits here, not against NUMB_OF_BAND_OUTPUTS.
  return out >= 0 && out < 16 && ((GetOutVector(band, sub) >> out) & 1u) != 0;
}

int TConfiguration_Zel::GetIndexOfRigType() const {
  // Passes the custom rig type's own position as the second argument, where every other lookup
  // below passes 0.
  return SafeIndex(GetIndexOfThisRigType(rig_type), GetIndexOfThisRigType(CUSTOM_RIG_TYPE));
}

int TConfiguration_Zel::GetIndexOfCatBaudRate() const {
  return SafeIndex(GetIndexOfThisBaudRate(cat_baud_rate), 0);
}

int TConfiguration_Zel::GetIndexOfCatProtocol() const {
  return SafeIndex(GetIndexOfThisCatProtocol(cat_protocol), 0);
}

int TConfiguration_Zel::GetIndexOfCwPttSource() const {
  return SafeIndex(GetIndexOfThisCwPttSource(GetCwPttSource()), 0);
}

int TConfiguration_Zel::GetIndexOfFullRigInterface() const {
  return SafeIndex(GetIndexOfThisFullRigInterface(full_rig_interface), 0);
}

int TConfiguration_Zel::GetIndexOfAntennaSwitchType() const {
  return SafeIndex(GetIndexOfThisAntennaSwitchType(antenna_switch_type), 0);
}

int TConfiguration_Zel::GetIndexOfMultiOutMode() const {
  return SafeIndex(GetIndexOfThisMultiOutMode(multi_out_mode), 0);
}

int TConfiguration_Zel::GetIndexOfProtGroupSize() const {
  return SafeIndex(GetIndexOfThisProtGroupSize(protection_group_size), 0);
}

int TConfiguration_Zel::GetIndexOfFreqInterval() const {
  return SafeIndex(GetIndexOfThisFreqInterval(GetChangePulseInterval()), 0);
}

int TConfiguration_Zel::GetIndexOfIcomPw1BaudRate() const {
  return SafeIndex(GetIndexOfThisBaudRate(icompw1_baud_rate), 0);
}

int TConfiguration_Zel::GetFilteredIndexOfCatBaudRate() const {
  return SafeIndex(GetFilteredIndexOfThisCatBaudRate(cat_baud_rate, rig_type), 0);
}

int TConfiguration_Zel::GetFilteredIndexOfCatProtocol() const {
  return SafeIndex(GetFilteredIndexOfThisCatProtocol(cat_protocol, rig_type), 0);
}

int TConfiguration_Zel::GetFilteredIndexOfFullRigInterface() const {
  return SafeIndex(GetFilteredIndexOfThisFullRigInterface(full_rig_interface, rig_type), 0);
}

int TConfiguration_Zel::GetFilteredIndexOfCwPttSource() const {
  // The filtered CW/PTT list depends on the RTS/CTS flag rather than on the rig type.
  return SafeIndex(GetFilteredIndexOfThisCwPttSource(GetCwPttSource(), GetRespectCts()), 0);
}

int TConfiguration_Zel::GetFilteredIndexOfIcomPw1BaudRate() const {
  return SafeIndex(GetFilteredIndexOfThisIcomPw1BaudRate(icompw1_baud_rate), 0);
}

const TRigTypeItem& TConfiguration_Zel::GetRigTypeItem() const {
  // Indexes the table directly, relying on GetIndexOfRigType's fallback always giving a row inside
  // it.
  return RIG_TYPE_LIST[GetIndexOfRigType()];
}

const TAntennaSwitchTypeItem& TConfiguration_Zel::GetAntennaSwitchItem() const {
  return ANTENNA_SWITCH_LIST[GetIndexOfAntennaSwitchType()];
}

// ---------------------------------------------------------------- what may be offered

bool TConfiguration_Zel::IsCatRig() const { return GetRigTypeItem().band_data == 0; }

bool TConfiguration_Zel::IsStopPollingApplicable() const {
  return IsIcomProtocol(cat_protocol) || IsKenwoodProtocol(cat_protocol);
}

bool TConfiguration_Zel::IsBandSplitPossible(TBandSplit_Zel split) const {
  switch (split) {
    case BAND_NOT_SPLIT: return true;
    case BAND_SPLIT_BY_FREQUENCY: return IsSplitByFrequencyPossible();
    case BAND_SPLIT_BY_EXTERNAL_SWITCH: return IsSplitByExternalSwitchPossible();
    case BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC:
      // GetExternalSwitchOnAcc already requires the switch to be allowed and no 4-bit band data.
      return IsSplitByExternalSwitchPossible() && GetExternalSwitchOnAcc();
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

bool TConfiguration_Zel::IsOutputSettable(int out) const {
  // Pin mask 0x00F0, for example, makes only outputs 4 to 7 settable.
  return out >= 0 && out < NUMB_OF_BAND_OUTPUTS && ((GetPinMask() >> out) & 1u) != 0;
}

bool TConfiguration_Zel::IsSubVectorUsed(int band, int sub) const {
  if (!IsBand(band) || !IsSub(sub)) return false;
  // Sub-vector 0 is always used, 1 only when the band is split, and 2 and 3 only for the
  // four-state ACC switch.
  if (sub == 0) return true;
  if (sub == 1) return IsSplit(band);
  return GetBandSplit(band) == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC;
}

bool TConfiguration_Zel::IsOnlyOneOutActiveEditable() const {
  return GetAntennaSwitchItem().switch_type == CUSTOM_ANTENNA_SWITCH_TYPE;
}

// ---------------------------------------------------------------- rig and CAT

void TConfiguration_Zel::SetRigType(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  // An unknown type changes nothing at all, not even rig_type.
  if (row == nullptr) return;
  rig_type = type;
  // The band-data flag is set before the CAT defaults. Turning it on drops frequency splits, and
  // either way it clears the ACC switch flag.
  SetUseYaesu4BitBandData(row->band_data != 0);
  SetCatBaudRate(row->default_baud_rate);
  SetCatProtocol(row->default_cat_protocol);
  SetFullRigInterface(row->default_full_rig_interface);
  SetIcomAddress(row->default_icom_address);
  // These three flags are cleared for every rig, Icom rigs included, after SetCatProtocol may
  // already have cleared them.
  SetBit(cfg_flags_2,
         AUTODETECT_ICOM_ADDRESS | FORCE_AUTO_ANSWERS_MODE | ACCEPT_FREQUENCY_FROM_CONTROLER,
         false);
  // A band-data rig cannot use the PC-to-rig fault option (IsCwPttWhenPc2RigFaultsApplicable is
  // false for it), so the bit is cleared.
  if (GetUseYaesu4BitBandData()) SetBit(cfg_flags, DISABLE_CW_PTT_WHEN_PC2RIG_FAULTS, false);
}

void TConfiguration_Zel::SetCatBaudRate(uint8_t code) {
  if (GetIndexOfThisBaudRate(code) >= 0) cat_baud_rate = code;
}

void TConfiguration_Zel::SetCatProtocol(uint8_t code) {
  if (GetIndexOfThisCatProtocol(code) < 0) return;
  cat_protocol = code;
  // An Icom protocol keeps the address and the Icom flags. Any other protocol zeroes the address
  // and clears the flags, except that the Kenwood general protocol keeps the forced auto-answers
  // flag.
  if (IsIcomProtocol(code)) return;
  icom_address = 0;
  SetBit(cfg_flags_2, AUTODETECT_ICOM_ADDRESS, false);
  if (code != KENWOOD_GENERAL_PROTOCOL) SetBit(cfg_flags_2, FORCE_AUTO_ANSWERS_MODE, false);
  SetBit(cfg_flags_2, ACCEPT_FREQUENCY_FROM_CONTROLER, false);
}

void TConfiguration_Zel::SetFullRigInterface(uint8_t code) {
  const int index = GetIndexOfThisFullRigInterface(code);
  if (index < 0) return;
  const TFullRigInterfaceItem& row = FULL_RIG_INTERFACE_LIST[index];
  full_rig_interface = code;
  rig_interface = row.rig_interface;
  // RESPECT_CTS comes from the interface row, and is set before the CW/PTT check below reads it.
  SetBit(cfg_flags, RESPECT_CTS, row.respect_cts != 0);
  // RTS/CTS takes the COM port's control lines that would carry CW and PTT.
  if (GetRespectCts() && GetCwPttSource() == COM_CW_PTT_SOURCE) SetCwPttSource(LPT_CW_PTT_SOURCE);
}

void TConfiguration_Zel::SetCwPttSource(uint8_t code) {
  if (GetIndexOfThisCwPttSource(code) < 0) return;
  // The code is shifted into bits 2 and 3: code 2 gives 0x08 (ENABLE_CW_PTT_FROM_LPT). Any other
  // bits of cfg_flags are kept.
  cfg_flags =
      static_cast<uint8_t>((cfg_flags & ~CWPTT_SOURCE_BITS) | ((code << 2) & CWPTT_SOURCE_BITS));
}

void TConfiguration_Zel::SetUseYaesu4BitBandData(bool on) {
  // The old state is read before the bit changes, so that turning the flag off can still clear the
  // ACC flag below.
  const bool was = GetUseYaesu4BitBandData();
  SetBit(cfg_flags, USE_YAESU_4BIT_BAND_DATA, on);
  if (on) DropSplitsThatBandDataCannotServe();
  // The ACC connector carries band data: no switch there. A flag kept from
  // before must not come back when the band data goes.
  if (on || was) SetBit(cfg_flags_2, EXTERNAL_SWITCH_ON_ACC, false);
}

void TConfiguration_Zel::DropSplitsThatBandDataCannotServe() {
  for (int band = 0; band < NUMB_OF_BANDS; ++band)
    if (IsSplitByFrequency(band)) SetMaskBit(split_mask, band, false);
}

// ---------------------------------------------------------------- splits

void TConfiguration_Zel::SetMaskBit(uint16_t& mask, int band, bool on) {
  if (!IsBand(band)) return;
  // Band 10 gives bit 0x0400; a band out of range was already refused above.
  const uint16_t bit = static_cast<uint16_t>(1u << band);
  mask = static_cast<uint16_t>(on ? (mask | bit) : (mask & ~bit));
}

void TConfiguration_Zel::SetAllowExternalSwitch(bool on) {
  // Turning the switch on while it is already on keeps both masks and the ACC flag as they are.
  if (on && GetAllowExternalSwitch()) return;
  // The unsplitting runs while ALLOW_EXTERNAL_SWITCH is still set, because IsSplitByExternalSwitch
  // reads it; the flag is cleared only at the end.
  if (!on)
    for (int band = 0; band < NUMB_OF_BANDS; ++band)
      if (IsSplitByExternalSwitch(band)) SetMaskBit(split_mask, band, false);
  // While the switch is not allowed no band is split by it and there is no
  // ACC switch; whatever the mask and the flag kept then means nothing, and
  // allowing the switch starts from that: frequency splits stay what they are.
  external_switch_split_mask = 0;
  SetBit(cfg_flags_2, EXTERNAL_SWITCH_ON_ACC, false);
  SetBit(cfg_flags, ALLOW_EXTERNAL_SWITCH, on);
}

void TConfiguration_Zel::SetExternalSwitchOnAcc(bool on) {
  // Turning it off always clears the bit; turning it on is stored only while it applies.
  SetBit(cfg_flags_2, EXTERNAL_SWITCH_ON_ACC, on && IsExternalSwitchOnAccApplicable());
}

void TConfiguration_Zel::SetBandSplit(int band, bool on) { SetMaskBit(split_mask, band, on); }

void TConfiguration_Zel::SetBandSplitByExternalSwitch(int band, bool on) {
  SetMaskBit(external_switch_split_mask, band, on);
}

void TConfiguration_Zel::SetBandSplitKind(int band, TBandSplit_Zel split) {
  // Both checks come before either mask changes, so a refused kind leaves the band untouched.
  if (!IsBand(band) || !IsBandSplitPossible(split)) return;
  SetBandSplit(band, split != BAND_NOT_SPLIT);
  // Not split and split by frequency both clear the band's switch bit.
  SetBandSplitByExternalSwitch(band, split == BAND_SPLIT_BY_EXTERNAL_SWITCH ||
                                         split == BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC);
}

// ---------------------------------------------------------------- band plan

void TConfiguration_Zel::SetDefaultBandPlan() {
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    band_boundaries[b] = DEFAULT_BAND_BOUNDARIES[b];
    split_frequencies[b] = DEFAULT_SPLIT_FREQUENCY[b];
  }
  // The per-band setters below do not clear this flag; ClearDefaultBandPlanFlag does that.
  SetBit(jastel_flags, USE_DEFAULT_BAND_PLAN, true);
}

void TConfiguration_Zel::SetLowBandBoundary(int band, uint32_t hz) {
  // The boundary is stored without comparing it to the high one or to the split frequency.
  if (IsBand(band)) band_boundaries[band].low = hz;
}

void TConfiguration_Zel::SetHighBandBoundary(int band, uint32_t hz) {
  if (IsBand(band)) band_boundaries[band].high = hz;
}

void TConfiguration_Zel::SetSplitFrequency(int band, uint32_t hz) {
  if (IsBand(band)) split_frequencies[band] = hz;
}

// ---------------------------------------------------------------- outputs

void TConfiguration_Zel::SetOut(int band, int sub, int out, bool on) {
  if (!IsBand(band) || !IsSub(sub) || out < 0 || out >= NUMB_OF_BAND_OUTPUTS) return;
  const bool split = IsSplit(band);
  // An unsplit band edits sub-vector 0, whatever sub was asked for, and later copies the result to
  // all four.
  if (!split) sub = 0;
  uint16_t* vectors = out_vectors[band].sub;
  const uint16_t bit = static_cast<uint16_t>(1u << out);
  uint16_t v = vectors[sub];
  if (on)
    v = GetOnlyOneOutActive() ? bit : static_cast<uint16_t>(v | bit);
  else if (!GetOnlyOneOutActive())
    v = static_cast<uint16_t>(v & ~bit);  // the single active output can only be replaced
  if (!split) {
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s) vectors[s] = v;
    return;
  }
  vectors[sub] = v;
  // Sub-vectors 2 and 3 are states of their own only on the four-state ACC switch.
  if (!(GetExternalSwitchOnAcc() && IsSplitByExternalSwitch(band)))
    vectors[2] = vectors[3] = vectors[0];
}

void TConfiguration_Zel::SetAntenaSwitchType(uint8_t type) {
  const TAntennaSwitchTypeItem* row = FindAntennaSwitchType(type);
  if (row == nullptr) return;
  antenna_switch_type = type;
  // The flag is set first, so its reduction to the lowest output runs on the old vectors. The
  // row's defaults written next are stored unreduced.
  SetOnlyOneOutActive(row->one_out_active != 0);
  for (int b = 0; b < NUMB_OF_BANDS; ++b)
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s)
      out_vectors[b].sub[s] = row->default_out_vectors[b];
}

void TConfiguration_Zel::SetOnlyOneOutActive(bool on) {
  SetBit(jastel_flags, ONLY_ONE_OUT_ACTIVE, on);
  if (!on) return;
  for (TBandOutVectors& band : out_vectors)
    for (uint16_t& v : band.sub) v = LowestOutput(v);
}

// ---------------------------------------------------------------- multifunction output

void TConfiguration_Zel::SetMultiOutMode(uint8_t mode) {
  if (GetIndexOfThisMultiOutMode(mode) < 0) return;
  multi_out_mode = mode;
  const bool pw1 = mode == MULTI_IC_PW1_STREAM;
  // Each mode sets its own fields and zeroes those of the other modes: the pulse generator, for
  // example, gets length 50 and mode 0x80 with DEFAULT_FREQ_INTERVAL.
  icompw1_baud_rate = pw1 ? BAUD_RATE_9600 : 0;
  icompw1_address = pw1 ? 0x50 : 0;
  protection_group_size = mode == MULTI_SAME_BAND_PROTECTION_STREAM ? 1 : 0;
  const bool pulse = mode == MULTI_CHANGE_PULSE_GENERATOR;
  change_pulse_length = pulse ? 50 : 0;
  change_pulse_mode = pulse ? static_cast<uint8_t>(0x80 | DEFAULT_FREQ_INTERVAL) : 0;
}

void TConfiguration_Zel::SetIcomPw1BaudRate(uint8_t code) {
  if (GetIndexOfThisBaudRate(code) >= 0) icompw1_baud_rate = code;
}

void TConfiguration_Zel::SetProtectionGroupSize(uint8_t code) {
  if (GetIndexOfThisProtGroupSize(code) >= 0) protection_group_size = code;
}

void TConfiguration_Zel::SetChangePulsePolarity(bool positive) {
  // Bit 7 of change_pulse_mode holds the polarity; the interval bits stay.
  SetBit(change_pulse_mode, 0x80, positive);
}

void TConfiguration_Zel::SetChangePulseInterval(uint8_t code) {
  // Only 7 bits are kept and the polarity bit survives: code 0x85 stores interval 0x05.
  change_pulse_mode = static_cast<uint8_t>((change_pulse_mode & 0x80) | (code & 0x7F));
}

// ---------------------------------------------------------------- files

// The key table: every file key with its form and field, in file order. Load
// reads it with the field's value as the fallback, Save writes it.
template <typename Record, typename Keys>
void TConfiguration_Zel::ForEachKey(Record& r, Keys& keys) {
  // Record is deduced as const in Save and mutable in Load, so one table serves both the reader
  // and the writer.
  keys.Hex8("cat_baud_rate", r.cat_baud_rate);
  keys.Hex8("cat_protocol", r.cat_protocol);
  keys.Hex8("icom_address", r.icom_address);
  keys.Hex8("rig_interface", r.rig_interface);
  keys.Hex8("cfg_flags", r.cfg_flags);
  keys.Hex16("split_mask", r.split_mask);
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    keys.Dec32("band_boundaries/" + BandKey(b) + ".lo", r.band_boundaries[b].low);
    keys.Dec32("band_boundaries/" + BandKey(b) + ".hi", r.band_boundaries[b].high);
  }
  for (int b = 0; b < NUMB_OF_BANDS; ++b)
    keys.Dec32("split_frequencies/" + BandKey(b), r.split_frequencies[b]);
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    const wxString band = "out_vectors/" + BandKey(b);
    // Older files kept only the "lo" and "hi" vectors; the sub-vector keys win.
    keys.LegacyHex16(band + ".lo", r.out_vectors[b].sub[0]);
    keys.LegacyHex16(band + ".hi", r.out_vectors[b].sub[1]);
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s)
      keys.Hex16(band + ".sub" + wxString(static_cast<char>('0' + s)),
                 r.out_vectors[b].sub[s]);
    keys.RemoveLegacy(band + ".lo");
    keys.RemoveLegacy(band + ".hi");
  }
  keys.Hex8("rig_type", r.rig_type);
  keys.Hex8("antenna_switch_type", r.antenna_switch_type);
  keys.Hex8("jastel_flags", r.jastel_flags);
  keys.Hex8("full_rig_interface", r.full_rig_interface);
  keys.Hex8("icompw1_baud_rate", r.icompw1_baud_rate);
  keys.Hex8("icompw1_address", r.icompw1_address);
  // A file without this key marks every split band as split by the external switch.
  keys.Hex16("external_switch_split_mask", r.external_switch_split_mask, r.split_mask);
  keys.Hex8("multi_out_mode", r.multi_out_mode);
  keys.Hex8("change_pulse_length", r.change_pulse_length);
  keys.Hex8("change_pulse_mode", r.change_pulse_mode);
  keys.Hex8("cfg_flags_2", r.cfg_flags_2);
  keys.Hex8("protection_group_size", r.protection_group_size);
  keys.Hex8("hot_switch_prot_time", r.hot_switch_prot_time);
}

void TConfiguration_Zel::Load(wxConfigBase* store) {
  TConfiguration::Load(store);  // resets to the defaults first
  // With no store, the record keeps the defaults set by the base Load.
  if (store == nullptr) return;
  TConfigKeyReader reader(store);
  ForEachKey(*this, reader);
}

void TConfiguration_Zel::Save(wxConfigBase* store) const {
  // The base fields are written first, then this record's keys follow in the table's order, as
  // Load reads them.
  TConfiguration::Save(store);
  if (store == nullptr) return;
  TConfigKeyWriter writer(store);
  ForEachKey(*this, writer);
}
