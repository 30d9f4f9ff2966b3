// The band decoder's configuration record and the rules that couple its
// settings: choosing a rig sets its defaults, the interface decides RTS/CTS and
// the CW/PTT source, a switch type sets the output vectors, a multifunction
// mode sets its own defaults. The record also answers what the windows may
// offer (which bands may be split, which outputs may be set, which controls
// apply), so the page, the dialog and the tests use one answer.
#pragma once

#include <wx/confbase.h>

#include <cstdint>

#include "Nxx_configuration.h"
#include "Zel_const.h"

enum TCfgFlags_Zel : uint8_t {
  USE_YAESU_4BIT_BAND_DATA = 1,
  RESPECT_CTS = 2,
  ENABLE_CW_PTT_FROM_COM = 4,
  ENABLE_CW_PTT_FROM_LPT = 8,
  DISABLE_CW_PTT_OUT_OF_BANDS = 16,
  DISABLE_CW_PTT_WHEN_PC2RIG_FAULTS = 32,
  ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT = 64,
  ALLOW_EXTERNAL_SWITCH = 128,
};

enum TCfgFlags2_Zel : uint8_t {
  AUTODETECT_ICOM_ADDRESS = 1,
  FORCE_AUTO_ANSWERS_MODE = 2,
  ACCEPT_FREQUENCY_FROM_CONTROLER = 4,
  EXTERNAL_SWITCH_ON_ACC = 8,
};

enum TJastelFlags_Zel : uint8_t {
  USE_DEFAULT_BAND_PLAN = 1,
  ONLY_ONE_OUT_ACTIVE = 2,
};

// How a band uses its output vectors.
enum TBandSplit_Zel : int {
  BAND_NOT_SPLIT = 0,                  // sub-vector 0 only
  BAND_SPLIT_BY_FREQUENCY = 1,         // sub-vector 0 "lo", 1 "hi"
  BAND_SPLIT_BY_EXTERNAL_SWITCH = 2,   // sub-vector 0 "off", 1 "on"
  BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC = 3,  // sub-vectors 0-3 for switch states 1-4
};

class TConfiguration_Zel : public TConfiguration, public TConstants_Zel {
 public:
  static constexpr uint8_t DEFAULT_HOT_SWITCH_PROT_TIME = 26;  // ms
  static constexpr uint8_t MIN_HOT_SWITCH_PROT_TIME = 26;
  static constexpr uint8_t MAX_HOT_SWITCH_PROT_TIME = 200;
  static constexpr uint8_t CWPTT_SOURCE_BITS = ENABLE_CW_PTT_FROM_COM | ENABLE_CW_PTT_FROM_LPT;

  TConfiguration_Zel();
  TConfiguration_Zel(const TConfiguration_Zel&) = default;
  TConfiguration_Zel& operator=(const TConfiguration_Zel&) = default;
  ~TConfiguration_Zel() override = default;

  void ResetToDefault() override;
  void Load(wxConfigBase* store) override;
  void Save(wxConfigBase* store) const override;

  // Byte for byte equal fields (the just-read/just-written state is not compared).
  bool SameFieldsAs(const TConfiguration_Zel& other) const;

  // --- plain getters ---
  uint8_t GetRigType() const { return rig_type; }
  uint8_t GetCatBaudRate() const { return cat_baud_rate; }
  uint8_t GetCatProtocol() const { return cat_protocol; }
  uint8_t GetIcomAddress() const { return icom_address; }
  uint8_t GetRigInterface() const { return rig_interface; }
  uint8_t GetFullRigInterface() const { return full_rig_interface; }
  uint8_t GetCfgFlags() const { return cfg_flags; }
  uint8_t GetCfgFlags2() const { return cfg_flags_2; }
  uint8_t GetJastelFlags() const { return jastel_flags; }
  uint8_t GetAntennaSwitchType() const { return antenna_switch_type; }
  uint8_t GetMultiOutMode() const { return multi_out_mode; }
  uint8_t GetIcomPw1BaudRate() const { return icompw1_baud_rate; }
  uint8_t GetIcomPw1Address() const { return icompw1_address; }
  uint8_t GetChangePulseLength() const { return change_pulse_length; }
  uint8_t GetChangePulseMode() const { return change_pulse_mode; }
  uint8_t GetProtectionGroupSize() const { return protection_group_size; }
  uint8_t GetHotSwitchProtTime() const { return hot_switch_prot_time; }
  // A blank device or a foreign file may hold a time outside the range the
  // user can choose; it is kept until the user chooses one.
  bool IsHotSwitchProtTimeInRange() const {
    return hot_switch_prot_time >= MIN_HOT_SWITCH_PROT_TIME &&
           hot_switch_prot_time <= MAX_HOT_SWITCH_PROT_TIME;
  }
  uint16_t GetSplitMask() const { return split_mask; }
  uint16_t GetExternalSwitchSplitMask() const { return external_switch_split_mask; }
  // One band's values; 0 for a band index outside 0-10.
  uint32_t GetLowBandBoundary(int band) const;
  uint32_t GetHighBandBoundary(int band) const;
  uint32_t GetSplitFrequency(int band) const;
  // The arrays of all bands, in band index order (NUMB_OF_BANDS entries each).
  const TBandBoundaries* GetBandBoundaries() const { return band_boundaries; }
  const uint32_t* GetSplitFrequency() const { return split_frequencies; }
  const TBandOutVectors* GetOutVectors() const { return out_vectors; }

  bool GetUseYaesu4BitBandData() const { return (cfg_flags & USE_YAESU_4BIT_BAND_DATA) != 0; }
  bool GetRespectCts() const { return (cfg_flags & RESPECT_CTS) != 0; }
  // Bits 2-3 of cfg_flags: a TCwPttSource code.
  uint8_t GetCwPttSource() const {
    return static_cast<uint8_t>((cfg_flags & CWPTT_SOURCE_BITS) >> 2);
  }
  bool GetDisabledCwPttOutOfBands() const { return (cfg_flags & DISABLE_CW_PTT_OUT_OF_BANDS) != 0; }
  bool GetDisabledCwPttWhenPc2RigFaults() const {
    return (cfg_flags & DISABLE_CW_PTT_WHEN_PC2RIG_FAULTS) != 0;
  }
  bool GetEnabledCatSubstitutionByYaesu4Bit() const {
    return (cfg_flags & ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT) != 0;
  }
  bool GetAllowExternalSwitch() const { return (cfg_flags & ALLOW_EXTERNAL_SWITCH) != 0; }
  bool GetAutodetectIcomAddress() const { return (cfg_flags_2 & AUTODETECT_ICOM_ADDRESS) != 0; }
  bool GetForceAutoAnswersMode() const { return (cfg_flags_2 & FORCE_AUTO_ANSWERS_MODE) != 0; }
  bool GetAcceptFrequencyFromController() const {
    return (cfg_flags_2 & ACCEPT_FREQUENCY_FROM_CONTROLER) != 0;
  }
  // "External switch on ACC" as the device uses it: the flag counts only while
  // the external switch is allowed and the ACC connector carries no band data.
  // The check box, the outputs grid and the summary all show this; the raw
  // bit stays in GetCfgFlags2(), as files and the device block carry it.
  bool GetExternalSwitchOnAcc() const {
    return (cfg_flags_2 & EXTERNAL_SWITCH_ON_ACC) != 0 && IsExternalSwitchOnAccApplicable();
  }
  bool GetUseDefaultBandPlan() const { return (jastel_flags & USE_DEFAULT_BAND_PLAN) != 0; }
  bool GetOnlyOneOutActive() const { return (jastel_flags & ONLY_ONE_OUT_ACTIVE) != 0; }
  bool GetChangePulsePolarity() const { return (change_pulse_mode & 0x80) != 0; }
  uint8_t GetChangePulseInterval() const { return change_pulse_mode & 0x7F; }

  // --- derived queries ---
  bool IsSplit(int band) const;
  bool IsSplitByExternalSwitch(int band) const;
  bool IsSplitByFrequency(int band) const {
    return IsSplit(band) && !IsSplitByExternalSwitch(band);
  }
  TBandSplit_Zel GetBandSplit(int band) const;
  bool IsGeneratedPulseAtFreqInterval() const { return GetChangePulseInterval() != 0; }
  bool IsCivInterface() const { return rig_interface == CIV_INTERFACE; }
  bool IsBandPlanRealyDefault() const;
  // 0 for a band, sub-vector or output outside the record.
  uint16_t GetOutVector(int band, int sub) const;
  bool GetOut(int band, int sub, int out) const;

  // Positions in the full tables; an unknown rig gives the "(custom settings)"
  // row, any other unknown code row 0 (the rows the summary names).
  int GetIndexOfRigType() const;
  int GetIndexOfCatBaudRate() const;
  int GetIndexOfCatProtocol() const;
  int GetIndexOfCwPttSource() const;
  int GetIndexOfFullRigInterface() const;
  int GetIndexOfAntennaSwitchType() const;
  int GetIndexOfMultiOutMode() const;
  int GetIndexOfProtGroupSize() const;
  int GetIndexOfFreqInterval() const;
  int GetIndexOfIcomPw1BaudRate() const;
  // The entry the antenna switch lists select: none (-1) for a code without a
  // row, so that every entry, "(custom settings)" too, can still be chosen.
  int GetSelectionOfAntennaSwitchType() const {
    return GetIndexOfThisAntennaSwitchType(antenna_switch_type);
  }
  // Positions in the filtered lists of the stored rig; 0 when not offered.
  int GetFilteredIndexOfCatBaudRate() const;
  int GetFilteredIndexOfCatProtocol() const;
  int GetFilteredIndexOfFullRigInterface() const;
  int GetFilteredIndexOfCwPttSource() const;
  int GetFilteredIndexOfIcomPw1BaudRate() const;

  // The rows the windows show for the stored codes (the same rows as the
  // GetIndexOf... positions above), never a row past a table's end.
  const TRigTypeItem& GetRigTypeItem() const;
  const TAntennaSwitchTypeItem& GetAntennaSwitchItem() const;

  // --- what the windows may offer ---
  // The stored rig is one with a CAT link (an unknown code counts as custom settings).
  bool IsCatRig() const;
  bool IsIcomControlApplicable() const { return IsIcomProtocol(cat_protocol); }
  // "Stop polling, use auto information": Icom and Kenwood protocols only.
  bool IsStopPollingApplicable() const;
  // The box stays open while the flag is set, so that a flag left from
  // another protocol can be cleared.
  bool IsStopPollingEditable() const {
    return IsStopPollingApplicable() || GetForceAutoAnswersMode();
  }
  bool IsCwPttOutOfBandsApplicable() const { return GetCwPttSource() != NONE_CW_PTT_SOURCE; }
  bool IsCwPttWhenPc2RigFaultsApplicable() const {
    return GetCwPttSource() != NONE_CW_PTT_SOURCE && !GetUseYaesu4BitBandData();
  }
  // Splitting by frequency needs a CAT rig; 4-bit band data carries no frequency.
  bool IsSplitByFrequencyPossible() const { return !GetUseYaesu4BitBandData(); }
  bool IsSplitByExternalSwitchPossible() const { return GetAllowExternalSwitch(); }
  bool IsBandSplitPossible(TBandSplit_Zel split) const;
  bool IsExternalSwitchOnAccApplicable() const {
    return GetAllowExternalSwitch() && !GetUseYaesu4BitBandData();
  }
  // Pin positions wired on the shown switch row; bits 0-9 are the outputs that may be set.
  uint16_t GetPinMask() const { return GetAntennaSwitchItem().pin_mask; }
  bool IsOutputSettable(int out) const;
  // The sub-vectors a band uses: 0 always, 1 when split, 2 and 3 on the ACC switch.
  bool IsSubVectorUsed(int band, int sub) const;
  // "One out active only" is the user's choice only for custom wiring.
  bool IsOnlyOneOutActiveEditable() const;
  bool IsJumperShown() const {
    return GetAntennaSwitchItem().switch_type != CUSTOM_ANTENNA_SWITCH_TYPE;
  }
  bool IsChangePulseIntervalApplicable() const {
    return multi_out_mode == MULTI_CHANGE_PULSE_GENERATOR && IsGeneratedPulseAtFreqInterval();
  }

  // --- setters ---
  // A code that the setter's table does not hold is ignored.
  void SetRigType(uint8_t type);
  void SetCatBaudRate(uint8_t code);
  void SetCatProtocol(uint8_t code);
  void SetIcomAddress(uint8_t address) { icom_address = address; }
  void SetFullRigInterface(uint8_t code);
  void SetCwPttSource(uint8_t code);
  // On: bands split by frequency become unsplit. On or off, it leaves
  // "External switch on ACC" cleared: the ACC connector carries, or carried,
  // the band data.
  void SetUseYaesu4BitBandData(bool on);
  void SetDisabledCwPttOutOfBands(bool on) { SetBit(cfg_flags, DISABLE_CW_PTT_OUT_OF_BANDS, on); }
  void SetDisabledCwPttWhenPc2RigFaults(bool on) {
    SetBit(cfg_flags, DISABLE_CW_PTT_WHEN_PC2RIG_FAULTS, on);
  }
  void SetEnabledCatSubstitutionByYaesu4Bit(bool on) {
    SetBit(cfg_flags, ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT, on);
  }
  // Off unsplits the bands split by the external switch. On, when it was
  // off, starts with no band split by the switch and "on ACC" cleared: bits
  // kept while it was not allowed (a file without external_switch_split_mask,
  // a device block) do not turn frequency splits into switch splits.
  void SetAllowExternalSwitch(bool on);
  void SetAutodetectIcomAddress(bool on) { SetBit(cfg_flags_2, AUTODETECT_ICOM_ADDRESS, on); }
  void SetForceAutoAnswersMode(bool on) { SetBit(cfg_flags_2, FORCE_AUTO_ANSWERS_MODE, on); }
  void SetAcceptFrequencyFromController(bool on) {
    SetBit(cfg_flags_2, ACCEPT_FREQUENCY_FROM_CONTROLER, on);
  }
  // Turning it on is refused while it does not apply (see IsExternalSwitchOnAccApplicable).
  void SetExternalSwitchOnAcc(bool on);

  void SetBandSplit(int band, bool on);
  void SetBandSplitByExternalSwitch(int band, bool on);
  // The split radio group of a band: sets both masks; a kind that is not
  // possible now (IsBandSplitPossible) is refused.
  void SetBandSplitKind(int band, TBandSplit_Zel split);

  void SetDefaultBandPlan();
  void ClearDefaultBandPlanFlag() { SetBit(jastel_flags, USE_DEFAULT_BAND_PLAN, false); }
  void SetLowBandBoundary(int band, uint32_t hz);
  void SetHighBandBoundary(int band, uint32_t hz);
  void SetSplitFrequency(int band, uint32_t hz);

  void SetOut(int band, int sub, int out, bool on);
  void SetAntenaSwitchType(uint8_t type);
  void SetOnlyOneOutActive(bool on);

  void SetMultiOutMode(uint8_t mode);
  void SetIcomPw1BaudRate(uint8_t code);
  void SetIcomPw1Address(uint8_t address) { icompw1_address = address; }
  void SetProtectionGroupSize(uint8_t code);
  void SetChangePulseLength(uint8_t ms) { change_pulse_length = ms; }
  void SetChangePulsePolarity(bool positive);
  void SetChangePulseInterval(uint8_t code);
  void SetHotSwitchProtTime(uint8_t ms) { hot_switch_prot_time = ms; }

  // The device block carries the fields one by one; the driver copies them.
  friend class TProtocol_Zel;

 private:
  static bool IsBand(int band) { return band >= 0 && band < NUMB_OF_BANDS; }
  static bool IsSub(int sub) { return sub >= 0 && sub < NUMB_OF_SUB_VECTORS; }
  template <typename Flags>
  static void SetBit(Flags& flags, uint8_t bit, bool on) {
    flags = static_cast<Flags>(on ? (flags | bit) : (flags & ~bit));
  }
  static void SetMaskBit(uint16_t& mask, int band, bool on);
  // 4-bit band data carries no frequency: bands split by frequency become unsplit.
  void DropSplitsThatBandDataCannotServe();
  template <typename Record, typename Keys>
  static void ForEachKey(Record& record, Keys& keys);

  // Every field starts at zero: the first reset reads some of them.
  uint8_t cat_baud_rate = 0;
  uint8_t cat_protocol = 0;
  uint8_t icom_address = 0;
  uint8_t rig_interface = 0;
  uint8_t cfg_flags = 0;
  uint16_t split_mask = 0;
  TBandBoundaries band_boundaries[NUMB_OF_BANDS] = {};
  uint32_t split_frequencies[NUMB_OF_BANDS] = {};
  TBandOutVectors out_vectors[NUMB_OF_BANDS] = {};
  uint8_t rig_type = 0;
  uint8_t antenna_switch_type = 0;
  uint8_t jastel_flags = 0;
  uint8_t full_rig_interface = 0;
  uint8_t icompw1_baud_rate = 0;
  uint8_t icompw1_address = 0;
  uint16_t external_switch_split_mask = 0;
  uint8_t multi_out_mode = 0;
  uint8_t change_pulse_length = 0;
  uint8_t change_pulse_mode = 0;
  uint8_t cfg_flags_2 = 0;
  uint8_t protection_group_size = 0;
  uint8_t hot_switch_prot_time = 0;
};
