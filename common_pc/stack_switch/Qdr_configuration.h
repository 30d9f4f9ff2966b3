// The stack switch controller's configuration record and the rules that couple
// its settings: a change of stack type, antennas, AUX or BOP re-normalises the
// dependent fields, resets the memories and (for antennas) the display texts.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

#include <cstdint>

#include "Nxx_configuration.h"
#include "Qdr_const.h"

// One memory, also the layout of the device's live AUX/BOP/RX/TX bytes.
struct t_status {
  uint8_t aux = 0;        // bits 0-3 antennas on the AUX output; bit 7 T/R split
  uint8_t bop_index = 0;  // bits 0-3 RX BOP choice; bits 4-7 TX BOP choice
  uint8_t rx = 0;         // antenna mask; bit 4 BOP on; bit 5 copied from a BOP entry
  uint8_t tx = 0;
};

// The bits of an antenna combination and of an aux byte, in a memory as in
// the device's live status, and of the status's flags.
enum TStatusBits_Qdr : uint8_t {
  COMBINATION_ANTENNAS = 0x0F,  // an RX or TX byte: antennas 1 to 4 (bit 0 = antenna 1)
  COMBINATION_BOP = 0x10,       // an RX or TX byte: the BOP feed
  AUX_ANTENNAS = 0x0F,          // an aux byte: the AUX antennas
  AUX_TR_SPLIT = 0x80,          // an aux byte: T/R split
  STATUS_FLAG_PTT = 0x04,       // the status's flags: the transmitter is keyed
};

enum TCfgFlags_Qdr : uint8_t {
  TOGGLE_MODE = 1,
  MEMORY_MODE_ENABLED = 2,
  TR_SPLIT_ENABLED = 4,
  BASE_MODE_ENABLED = 8,
  ALLOW_MEMORY_MODIFICATION = 16,
  PTT_OUT_INSTEAD_OF_INH = 32,
  PTT_ACC_ENABLED = 64,
  INH_ACC_ENABLED = 128,
};

enum TCfgFlags2_Qdr : uint8_t {
  DISPLAY_TX_RX_SIMULTAN = 1,
  DISPLAY_TX_RX_IN_TWO_LINES = 2,
  GENERATE_MEM_DESCRIPTION = 4,
  MEMORY_MODE_AT_POWER_UP = 8,
  LOAD_MEM1_AT_POWER_UP = 16,
  DISABLE_PTT_CONNECTION_TEST = 32,
};

enum TSizes_Qdr : int {
  NUMB_OF_ANTENNAS = 4,
  NUMB_OF_ANTENNAS_8 = 8,
  BOB_LIST_LENGTH = 4,
  NUMB_OF_MEMORIES = 4,
  NUMB_OF_BUTTONS = 4,
  BUTTON_LABEL_LENGTH = 5,
  MEM_DESCRIPTION_LENGTH = 24,
  CALL_SIGN_LENGTH = 12,
  SWITCH_DESCRIPTION_LENGTH = 24,
  NUMB_OF_BOP_CHOICES = 2,  // BOP entries a stack type offers to choose from
};

class TConfiguration_Qdr : public TConfiguration, public TConstants_Qdr {
 public:
  TConfiguration_Qdr();
  TConfiguration_Qdr(const TConfiguration_Qdr&) = default;
  TConfiguration_Qdr& operator=(const TConfiguration_Qdr&) = default;
  ~TConfiguration_Qdr() override = default;

  void ResetToDefault() override;
  // A stored stack type without a table row loads as the default record.
  void Load(wxConfigBase* store) override;
  void Save(wxConfigBase* store) const override;

  // --- plain getters ---
  uint8_t GetStackType() const { return stack_type; }
  uint8_t GetEnabledAntennas() const { return enabled_antennas; }
  bool IsEnabledAntenna(int n) const { return Bit(enabled_antennas, n); }
  uint16_t GetInhibitTime() const { return inhibit_time; }
  uint8_t GetCfgFlags() const { return cfg_flags; }
  uint8_t GetButtonModeFlags() const { return cfg_flags & BUTTON_MODE_FLAGS; }
  bool IsToggleMode() const { return (cfg_flags & TOGGLE_MODE) != 0; }
  bool IsMemoryModeEnabled() const { return (cfg_flags & MEMORY_MODE_ENABLED) != 0; }
  bool IsBaseModeEnabled() const { return (cfg_flags & BASE_MODE_ENABLED) != 0; }
  bool IsTrSplitEnabled() const { return (cfg_flags & TR_SPLIT_ENABLED) != 0; }
  bool IsAllowedMemoryModification() const { return (cfg_flags & ALLOW_MEMORY_MODIFICATION) != 0; }
  bool IsPttOutInsteadOfInh() const { return (cfg_flags & PTT_OUT_INSTEAD_OF_INH) != 0; }
  bool IsPttAccEnabled() const { return (cfg_flags & PTT_ACC_ENABLED) != 0; }
  bool IsInhAccEnabled() const { return (cfg_flags & INH_ACC_ENABLED) != 0; }
  uint8_t GetCfgFlags2() const { return cfg_flags_2; }
  bool IsDispTxRxSimultan() const { return (cfg_flags_2 & DISPLAY_TX_RX_SIMULTAN) != 0; }
  bool IsDispTxRxInTwoLines() const { return (cfg_flags_2 & DISPLAY_TX_RX_IN_TWO_LINES) != 0; }
  bool IsGenerMemDescription() const { return (cfg_flags_2 & GENERATE_MEM_DESCRIPTION) != 0; }
  bool IsMemoryModeAtPowerUp() const { return (cfg_flags_2 & MEMORY_MODE_AT_POWER_UP) != 0; }
  bool IsLoadMem1AtPowerUp() const { return (cfg_flags_2 & LOAD_MEM1_AT_POWER_UP) != 0; }
  bool IsPttConnectionTestDisabled() const {
    return (cfg_flags_2 & DISABLE_PTT_CONNECTION_TEST) != 0;
  }
  uint8_t GetEnabledAux() const { return enabled_aux; }
  bool IsEnabledAuxOnAntenna(int n) const { return Bit(enabled_aux, n); }
  bool IsEnabledBypassAux() const { return (enabled_aux & 1) != 0; }
  uint8_t GetEnabledMainRadioFeed() const { return enabled_main_radio_feed; }
  bool IsEnabledMainRadioFeedOnAntenna(int n) const { return Bit(enabled_main_radio_feed, n); }
  const uint8_t* GetBopList() const { return bop_list; }
  // The valid entries of the BOP list (never more than it holds).
  uint8_t GetBopListLength() const { return BoundBopListLength(bop_list_length); }
  t_status GetMemory(int i) const { return IsMemoryIndex(i) ? memory[i] : t_status(); }
  bool IsMemoryTrSplit(int i) const { return IsMemoryIndex(i) && (memory[i].aux & AUX_TR_SPLIT) != 0; }
  bool IsMemoryIndependentBop(int i, bool tx) const;

  // --- derived getters ---
  // The table row of the stack type (row 0 if the type had none).
  const TStackTypeItem& GetStackTypeItem() const;
  bool IsStack() const { return IsThisStack(stack_type); }
  bool IsVerticalArray() const { return IsThisVerticalArray(stack_type); }
  bool IsSwitch() const { return IsThisSwitch(stack_type); }
  bool IsBopIndependent() const {
    return stack_type == TARNIS_STACK_LEADER || stack_type == TARNIS_STACK_PAIRER;
  }
  bool IsPossibleBypassAux() const;
  bool IsPossibleSubradioFeedAux() const;
  // Antennas the radio may use: the main radio feed for code 1, else the enabled antennas.
  uint8_t GetFeedAntennas() const;
  // Antennas the stack type has but the radio cannot reach: a BOP on them is not possible.
  uint8_t GetUnreachableAntennas() const;

  // The BOP choices a stack type offers are the first entries of its row's
  // possible BOP list; a choice is on when the BOP list holds that entry.
  // Number of choices offered (0 to NUMB_OF_BOP_CHOICES).
  int GetBopChoiceCount() const;
  bool IsBopChoiceEnabled(int choice) const;
  // Whether the choice may be switched on: its antennas are all reachable.
  bool IsBopChoicePossible(int choice) const;

  // What the advanced dialog may offer. Its first row of antenna boxes: for
  // code 1 the main radio feed, for the other types whether an antenna is
  // connected. A vertical array has no such row.
  bool HasAntennaSelection() const { return GetStackTypeItem().possible_antennas != 0; }
  bool HasMainRadioFeedSelection() const { return stack_type == ORVEL_STACK_SELECTOR; }
  bool IsAntennaPossible(int n) const { return Bit(GetStackTypeItem().possible_antennas, n); }
  bool IsAntennaOrMainRadioFeedEnabled(int n) const;
  // Whether antenna n may be switched on or off there: a stack keeps at
  // least two antennas, code 1 enough main radio feed (see the .cpp); an
  // antenna the stack type does not have cannot be changed.
  bool CanChangeAntennaOrMainRadioFeed(int n) const;
  // The subradio feed (AUX) of antenna n: offered, and changeable.
  bool IsAuxOnAntennaPossible(int n) const;
  bool CanChangeAuxOnAntenna(int n) const;
  // Memories switch BOP on and off themselves, beside their RX and TX.
  bool IsMemoryIndependentBopOffered() const {
    return IsBopIndependent() && GetBopListLength() != 0;
  }

  // The buttons switch between base and memory mode: only then do the
  // flags below mean something (otherwise they are kept but not in effect).
  bool SwitchesBetweenBaseAndMemoryMode() const {
    return IsBaseModeEnabled() && IsMemoryModeEnabled();
  }
  bool IsMemoryModeAtPowerUpInEffect() const {
    return SwitchesBetweenBaseAndMemoryMode() && IsMemoryModeAtPowerUp();
  }
  bool IsMemoryModificationInEffect() const {
    return SwitchesBetweenBaseAndMemoryMode() && IsAllowedMemoryModification();
  }
  // Two lines on the display only when base mode shows TX and RX together.
  bool IsDispTxRxInTwoLinesApplicable() const {
    return IsBaseModeEnabled() && IsDispTxRxSimultan();
  }
  bool IsDispTxRxInTwoLinesInEffect() const {
    return IsDispTxRxInTwoLinesApplicable() && IsDispTxRxInTwoLines();
  }
  // The memory descriptions are typed only in memory mode, unless generated.
  bool AreMemDescriptionsTyped() const {
    return IsMemoryModeEnabled() && !IsGenerMemDescription();
  }

  // The range of the hot switch protection time, in ms.
  static constexpr int GetMinInhibitTime() { return 26; }
  static constexpr int GetMaxInhibitTime() { return 200; }

  int GetIndexOfStackType() const { return GetIndexOfThisStackType(stack_type); }
  int GetIndexOfButtonMode() const { return GetIndexOfThisButtonMode(GetButtonModeFlags()); }
  // The AUX antennas a memory may choose: those of the subradio feed, or
  // only "none" where the stack type has none.
  uint8_t GetMemAuxAllowed() const;
  // Position in the memory's AUX list; 0 ("none") when the value is not offered.
  int GetFilteredIndexOfMemAux(const t_status& m) const;
  // Position in the memory's RX/TX list; 0 when the value is not offered,
  // -1 (no selection) when the list is empty.
  int GetFilteredIndexOfMemRx(const t_status& m) const;
  int GetFilteredIndexOfMemTx(const t_status& m) const;
  // The RX/TX list of a memory, built with this record's settings.
  TRxTxChoices GetMemRxTxChoices(const t_status& m) const;

  // --- texts: raw arrays are fixed-width, space padded, NOT terminated ---
  const char* GetBaseButtonLabel(int i) const;
  const char* GetMemButtonLabel(int i) const;
  const char* GetMemDescription(int i) const;
  const char* GetCallSign() const { return call_sign; }
  const char* GetSwitchDescription() const { return switch_description; }
  wxString GetStrBaseButtonLabel(int i) const;
  wxString GetStrMemButtonLabel(int i) const;
  wxString GetStrMemDescription(int i) const;
  wxString GetStrCallSign() const;
  wxString GetStrSwitchDescription() const;
  wxString GetStripedStrBaseButtonLabel(int i) const;
  wxString GetStripedStrMemButtonLabel(int i) const;

  // --- setters ---
  // Takes the new type's defaults for everything but the call sign. A code
  // without a table row is ignored.
  void SetStackType(uint8_t code);
  void SetEnabledAntennas(uint8_t mask);
  void SetEnabledAntenna(int n, bool on);
  void SetInhibitTime(uint16_t ms) { inhibit_time = ms; }
  void SetCfgFlags(uint8_t flags) { cfg_flags = flags; }
  void SetButtonModeFlags(uint8_t flags);
  // One setter per flag: each sets or clears its bit and nothing else.
  void SetToggleMode(bool on) { SetBit(cfg_flags, TOGGLE_MODE, on); }
  void SetMemoryModeEnabled(bool on) { SetBit(cfg_flags, MEMORY_MODE_ENABLED, on); }
  void SetBaseModeEnabled(bool on) { SetBit(cfg_flags, BASE_MODE_ENABLED, on); }
  void SetTrSplitEnabled(bool on) { SetBit(cfg_flags, TR_SPLIT_ENABLED, on); }
  void SetAllowMemoryModification(bool on) { SetBit(cfg_flags, ALLOW_MEMORY_MODIFICATION, on); }
  void SetPttOutInsteadOfInh(bool on) { SetBit(cfg_flags, PTT_OUT_INSTEAD_OF_INH, on); }
  void SetPttAccEnabled(bool on) { SetBit(cfg_flags, PTT_ACC_ENABLED, on); }
  void SetInhAccEnabled(bool on) { SetBit(cfg_flags, INH_ACC_ENABLED, on); }
  void SetCfgFlags2(uint8_t flags) { cfg_flags_2 = flags; }
  void SetDispTxRxSimultan(bool on) { SetBit(cfg_flags_2, DISPLAY_TX_RX_SIMULTAN, on); }
  void SetDispTxRxInTwoLines(bool on) { SetBit(cfg_flags_2, DISPLAY_TX_RX_IN_TWO_LINES, on); }
  void SetGenerMemDescription(bool on) { SetBit(cfg_flags_2, GENERATE_MEM_DESCRIPTION, on); }
  void SetMemoryModeAtPowerUp(bool on) { SetBit(cfg_flags_2, MEMORY_MODE_AT_POWER_UP, on); }
  void SetLoadMem1AtPowerUp(bool on) { SetBit(cfg_flags_2, LOAD_MEM1_AT_POWER_UP, on); }
  void DisablePttConnectionTest(bool on) { SetBit(cfg_flags_2, DISABLE_PTT_CONNECTION_TEST, on); }

  void SetEnabledAux(uint8_t aux);
  void SetEnabledAuxOnAntenna(int n, bool on);
  void SetEnabledMainRadioFeed(uint8_t mask);
  void SetEnabledMainRadioFeedOnAntenna(int n, bool on);
  void SetEnabledBypassAux(bool on);
  // A length above the list's capacity is cut to it; null entries clear the list.
  void SetBopList(uint8_t length, const uint8_t* entries);
  // Rebuilds the BOP list from the offered choices, in choice order, with
  // `choice` switched on or off.
  void SetBopChoiceEnabled(int choice, bool on);

  // Antenna n of the switch operation's first row: for code 1 its main radio
  // feed, for the other types whether it is connected.
  void SetAntennaOrMainRadioFeed(int n, bool on);
  // AUX on antenna n. For code 1 the enabled antennas follow the feeds: those
  // used by either radio.
  void SetAuxOnAntennaFollowingFeeds(int n, bool on);

  // Byte forms copy the full width; text forms cut or pad with spaces.
  void SetBaseButtonLabel(int i, const uint8_t* bytes);
  void SetBaseButtonLabel(int i, const wxString& text);
  void SetMemButtonLabel(int i, const uint8_t* bytes);
  void SetMemButtonLabel(int i, const wxString& text);
  void SetMemDescription(int i, const uint8_t* bytes);
  void SetMemDescription(int i, const wxString& text);
  void SetCallSign(const uint8_t* bytes);
  void SetCallSign(const wxString& text);
  void SetSwitchDescription(const uint8_t* bytes);
  void SetSwitchDescription(const wxString& text);
  void SetBaseButtonLabelStripedCentered(int i, const wxString& text);
  void SetMemButtonLabelStripedCentered(int i, const wxString& text);

  // Memories; an index outside 0-3 is ignored.
  void SetMemory(int i, const t_status& m);
  void SetMemoryTrSplit(int i, bool on);
  void SetMemoryAuxOnly(int i, uint8_t aux);
  void SetMemoryRx(int i, bool isBop, bool isAux, uint8_t value);
  void SetMemoryTx(int i, bool isBop, bool isAux, uint8_t value);
  void SetMemoryIndependentBop(int i, bool tx, bool on);

  // Normalisation steps of the setters above.
  void AdjustAuxBop();
  void ResetMemories();
  void SetMemoryRxTxToAllPossible(int i);
  void MergeMemoryRxTxIfNeeded(int i);
  void SetDefaultBaseButtonLabel(int b);
  void SetDefaultDisplayStrings();

  static void SetArrayFromString(char* dest, int width, const wxString& text);
  static wxString StripAndCenter(const wxString& text, int width);

  // The device block carries the fields one by one; it is decoded here.
  friend class TProtocol_Qdr;

 private:
  static bool Bit(uint8_t mask, int n) { return n >= 0 && n < 8 && ((mask >> n) & 1) != 0; }
  static void SetBit(uint8_t& mask, uint8_t bit, bool on) {
    mask = static_cast<uint8_t>(on ? (mask | bit) : (mask & ~bit));
  }
  static void SetBitN(uint8_t& mask, int n, bool on) {
    if (n >= 0 && n < 8) SetBit(mask, static_cast<uint8_t>(1u << n), on);
  }
  static bool IsMemoryIndex(int i) { return i >= 0 && i < NUMB_OF_MEMORIES; }
  int FindMemRxTx(const t_status& m, bool tx) const;
  // Code 1: how much of the main radio's feed antenna n carries, and all four.
  int GetMainRadioFeedWeight(int n) const;
  int GetTotalMainRadioFeedWeight() const;
  // Connected antennas among 1-4 that the stack type has.
  int CountConnectedAntennas() const;
  // Code 1: widen the antennas to all possible ones around a change of one
  // main-feed or AUX bit, then narrow them to those either radio uses.
  template <typename Change>
  void ChangeWithAntennasFollowingFeeds(Change change);
  template <typename Record, typename Keys>
  static void ForEachKey(Record& record, Keys& keys);

  uint8_t stack_type = 0;
  uint8_t enabled_antennas = 0;
  uint16_t inhibit_time = 0;
  uint8_t cfg_flags = 0;
  uint8_t cfg_flags_2 = 0;
  uint8_t enabled_aux = 0;
  uint8_t enabled_main_radio_feed = 0;
  uint8_t bop_list_length = 0;
  uint8_t bop_list[BOB_LIST_LENGTH] = {};
  char base_button_label[NUMB_OF_BUTTONS][BUTTON_LABEL_LENGTH] = {};
  char mem_button_label[NUMB_OF_BUTTONS][BUTTON_LABEL_LENGTH] = {};
  char mem_description[NUMB_OF_MEMORIES][MEM_DESCRIPTION_LENGTH] = {};
  char call_sign[CALL_SIGN_LENGTH] = {};
  char switch_description[SWITCH_DESCRIPTION_LENGTH] = {};
  t_status memory[NUMB_OF_MEMORIES] = {};
};
