// Option tables of the band decoder: rigs, CAT protocols, baud rates and
// interfaces on the input side; antenna switches with their wiring, output
// pins and the multifunction output's modes on the output side; the lookups,
// filtered lookups and the display-free list builders behind every drop-down list.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "Nxx_const.h"
#include "list_choice.h"

class wxItemContainer;

// 8-bit baud rate code of the device: 256 - 115200 / baud, apart from two special codes.
enum TBaudRate : uint8_t {
  NONE_BAUD_RATE = 0,
  BAUD_RATE_600 = 64,
  BAUD_RATE_1200 = 160,
  BAUD_RATE_2400 = 208,
  BAUD_RATE_4800 = 232,
  BAUD_RATE_7200 = 240,
  BAUD_RATE_9600 = 244,
  BAUD_RATE_14400 = 248,
  BAUD_RATE_19200 = 250,
  BAUD_RATE_38400 = 253,
  BAUD_RATE_57600 = 254,
  BAUD_RATE_115200 = 255,
  BAUD_RATE_230400 = 1,  // special
  BAUD_RATE_56000 = 2,   // special
};

// 16-bit baud rate code: 65536 - 691200 / rate. Carried for the device's
// second serial channel; nothing in the configuration uses it.
enum TT2BaudRate : uint16_t {
  T2_NONE_BAUD_RATE = 0,
  T2_BAUD_RATE_600 = 65536 - 691200 / 600,
  T2_BAUD_RATE_1200 = 65536 - 691200 / 1200,
  T2_BAUD_RATE_2400 = 65536 - 691200 / 2400,
  T2_BAUD_RATE_4800 = 65536 - 691200 / 4800,
  T2_BAUD_RATE_7200 = 65536 - 691200 / 7200,
  T2_BAUD_RATE_9600 = 65536 - 691200 / 9600,
  T2_BAUD_RATE_14400 = 65536 - 691200 / 14400,
  T2_BAUD_RATE_19200 = 65536 - 691200 / 19200,
  T2_BAUD_RATE_38400 = 65536 - 691200 / 38400,
  T2_BAUD_RATE_57600 = 65536 - 691200 / 57600,
  T2_BAUD_RATE_115200 = 65536 - 691200 / 115200,
  T2_BAUD_RATE_230400 = 65536 - 691200 / 230400,
};

enum TCatProtocol : uint8_t {
  NONE_PROTOCOL = 0,
  KENWOOD_GENERAL_PROTOCOL = 1,
  ICOM_GENERAL_PROTOCOL = 2,
  ICOM_735_PROTOCOL = 3,
  FIRST_YAESU_PROTOCOL = 4,
  YAESU_100_PROTOCOL = 4,
  YAESU_1000MP_PROTOCOL = 5,
  YAESU_8x7_PROTOCOL = 6,
  YAESU_900_PROTOCOL = 7,
  YAESU_920_PROTOCOL = 8,
  YAESU_990_PROTOCOL = 9,
  YAESU_1000D_PROTOCOL = 10,
  YAESU_757_PROTOCOL = 11,
  YAESU_847_PROTOCOL = 12,
  YAESU_890_PROTOCOL = 13,
  YAESU_767_PROTOCOL = 14,
  LAST_YAESU_PROTOCOL = 31,
  TENTEC_ORION_PROTOCOL = 32,
  TENTEC_JUPITER_PROTOCOL = 33,
  TENTEC_ARGONAUT_PROTOCOL = 34,
  TENTEC_PEGASUS_PROTOCOL = 35,
  TENTEC_OMNI_VII_PROTOCOL = 36,
  BARRETT_900_PROTOCOL = 48,
  JRC_JST_245_PROTOCOL = 49,
  ICOM_275_PROTOCOL = 50,
  ICOM_7400_PROTOCOL = 51,
  ICOM_7800_PROTOCOL = 52,
  NEW_YAESU_9000_PROTOCOL = 64,
  NEW_YAESU_9000CONTEST_PROTOCOL = 65,
  NEW_YAESU_950_PROTOCOL = 66,
  NEW_YAESU_450_PROTOCOL = 67,
};

// The level converter the decoder uses toward the rig.
enum TRigInterface : uint8_t {
  NO_INTERFACE = 0,
  CIV_INTERFACE = 1,
  FIF232_INTERFACE = 1,  // the same converter as CI-V
  IF232_INTERFACE = 2,
  RS232_INTERFACE = 3,
};

// What the user chooses: a level converter and whether RTS/CTS is used.
enum TFullRigInterface : uint8_t {
  FULL_NO_INTERFACE = 0,
  FULL_CIV_INTERFACE = 1,
  FULL_IF232_INTERFACE = 2,
  FULL_IF232_INTERFACE_WITH_RTSCTS = 3,
  FULL_RS232_INTERFACE = 4,
  FULL_RS232_INTERFACE_WITH_RTSCTS = 5,
  FULL_FIF232_INTERFACE = 6,
};

enum TCwPttSource : uint8_t {
  NONE_CW_PTT_SOURCE = 0,
  COM_CW_PTT_SOURCE = 1,
  LPT_CW_PTT_SOURCE = 2,
};

// Function of the multifunction output (no mode has the code 4).
enum TMultiOutMode_Zel : uint8_t {
  MULTI_NONE = 0,
  MULTI_SPLIT_INFO = 1,
  MULTI_IC_PW1_STREAM = 2,
  MULTI_IC_KL_FREQ_ENCODED = 3,
  MULTI_SAME_BAND_PROTECTION_STREAM = 5,
  MULTI_CHANGE_PULSE_GENERATOR = 6,
  MULTI_HERCULES_BANDS = 7,
};

enum TSizes_Zel : int {
  NUMB_OF_BANDS = 11,         // band index 0-10: 160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 60 m
  NUMB_OF_SUB_VECTORS = 4,    // output vectors per band
  NUMB_OF_BAND_OUTPUTS = 10,  // bits 0-9 of an output vector
  NUMB_OF_OUT_PINS = 12,      // pin positions: outputs 1-10, ground, supply
  NUMB_OF_MODE_SLOTS = 16,
};

// Frequencies in Hz.
struct TBandBoundaries {
  uint32_t low;
  uint32_t high;
};

// Output vectors of one band, sub-vector 0-3; bit n drives band output n+1.
struct TBandOutVectors {
  uint16_t sub[NUMB_OF_SUB_VECTORS];
};

struct TCodeItem {
  const char* caption;  // null ends the table
  uint8_t code;
};

struct TBaudRateItem {
  const char* caption;  // null ends the table
  uint32_t bps;
  uint8_t code;  // TBaudRate
};

struct TFullRigInterfaceItem {
  const char* caption;  // null ends the table
  uint8_t full;           // TFullRigInterface
  uint8_t rig_interface;  // TRigInterface
  uint8_t respect_cts;
};

struct TRigTypeItem {
  const char* caption;  // null ends the table
  uint8_t rig_type;
  uint8_t band_data;  // 1: parallel 4-bit band data, no CAT link
  // Bit k admits row k (a list position, not a code) of BAUD_RATE_LIST,
  // CAT_PROTOCOL_LIST and FULL_RIG_INTERFACE_LIST.
  uint32_t baud_rate_mask;
  uint8_t default_baud_rate;
  uint32_t cat_protocol_mask;
  uint8_t default_cat_protocol;
  uint32_t full_rig_interface_mask;
  uint8_t default_full_rig_interface;
  uint8_t default_icom_address;
  uint32_t rig_flags;
};

struct TModeItem {
  const char* caption;  // may be null (an unused mode number)
  uint8_t fr_mode;
};

struct TCatProtocolItem {
  const char* caption;  // null ends the table
  uint8_t code;
  uint32_t protocol_flags;
  int32_t number_of_modes;
  TModeItem modes[NUMB_OF_MODE_SLOTS];
};

struct TAntennaSwitchTypeItem {
  const char* caption;  // null ends the table
  uint8_t switch_type;  // 0: custom wiring
  uint8_t jumper_plus;  // relay board jumper: 1 on "+", 0 on "GND"
  uint8_t one_out_active;
  uint16_t pin_mask;  // bit p: pin position p is wired
  uint16_t show_colours;
  uint16_t default_out_vectors[NUMB_OF_OUT_PINS];  // by band index; entry 11 unused
  const char* port_labels[NUMB_OF_OUT_PINS];
  const char* terminal_labels[NUMB_OF_OUT_PINS];
  const char* const* cable_colours;  // NUMB_OF_OUT_PINS colour names, or null
};

// One entry of a mode list: the slot number goes into the item's client data
// (OR 0x80 for the narrow-filter variants).
struct TModeChoice {
  wxString caption;
  int slot;
};

using TRigTypeChoices = std::vector<TListChoice<TRigTypeItem>>;
using TBaudRateChoices = std::vector<TListChoice<TBaudRateItem>>;
using TCatProtocolChoices = std::vector<TListChoice<TCatProtocolItem>>;
using TFullRigInterfaceChoices = std::vector<TListChoice<TFullRigInterfaceItem>>;
using TCodeChoices = std::vector<TListChoice<TCodeItem>>;
using TAntennaSwitchChoices = std::vector<TListChoice<TAntennaSwitchTypeItem>>;
using TModeChoices = std::vector<TModeChoice>;

class TConstants_Zel : public TConstants_Nxx {
 public:
  TConstants_Zel() {}

  // Rig codes of the band data sources without a rig; none of them has a row.
  static constexpr uint8_t BAND_DATA_RIG_TYPE = 255;  // "PC (LPT port) or Yaesu BAND DATA"
  static constexpr uint8_t CUSTOM_RIG_TYPE = 0;       // "(custom settings)"
  static constexpr uint8_t CUSTOM_ANTENNA_SWITCH_TYPE = 0;
  // The interval a change pulse generator starts with: "10.0 kHz".
  static constexpr uint8_t DEFAULT_FREQ_INTERVAL = 0x4A;

  // rig_flags bit fields
  static constexpr uint32_t RIG_FORCED_MODE = 0x00000003;
  static constexpr uint32_t RIG_MODE_IS_FORCED = 0x00000004;
  static constexpr uint32_t RIG_DUAL_RECEIVE = 0x00000008;
  static constexpr uint32_t RIG_INVERTED_FSK = 0x00000010;
  static constexpr uint32_t RIG_HAS_FR_MODE = 0x00000020;
  static constexpr uint32_t RIG_ORION = 0x00000040;
  static constexpr uint32_t RIG_OVERWRITE_56000 = 0x00000080;
  static constexpr uint32_t RIG_OVERWRITE_57600 = 0x00000100;
  static constexpr uint32_t RIG_FT9000_PATCH = 0x00000200;
  static constexpr uint32_t RIG_WHAT_SHOW = 0x000F0000;
  static constexpr uint32_t RIG_WHAT_TAKE = 0x00F00000;
  static constexpr uint32_t RIG_SHOW_MODE_BUTTONS = 0x01000000;
  // protocol_flags bits with a meaning
  static constexpr uint32_t PROTOCOL_ICOM_FAMILY = 0x10;
  static constexpr uint32_t PROTOCOL_YAESU_FAMILY = 0x40;

  // --- input side ---
  static const TBaudRateItem BAUD_RATE_LIST[];
  static const TFullRigInterfaceItem FULL_RIG_INTERFACE_LIST[];
  static const TCodeItem CW_PTT_SOURCE_LIST[];
  static const char* const BAND_NAME[NUMB_OF_BANDS];
  static const uint8_t BAND_DATA[NUMB_OF_BANDS + 1];
  static const char* const VFOS_CAPTIONS[2][3];
  static const char* const YAESU_8x7_NARROW_MODE_CAPTIONS[13];
  static const TRigTypeItem RIG_TYPE_LIST[];
  static const TCatProtocolItem CAT_PROTOCOL_LIST[];
  static const TBandBoundaries DEFAULT_BAND_BOUNDARIES[NUMB_OF_BANDS];
  static const uint32_t DEFAULT_SPLIT_FREQUENCY[NUMB_OF_BANDS];

  // --- output side ---
  static const TCodeItem MULTI_OUT_LIST[];
  static const TCodeItem PROT_GROUP_SIZE_LIST[];
  static const TCodeItem FREQ_INTERVAL_LIST[];
  static const char* const BAND_DECODER_OUT_PIN[NUMB_OF_OUT_PINS];
  static const char* const CABLE_COLOURS[NUMB_OF_OUT_PINS];
  static const TAntennaSwitchTypeItem ANTENNA_SWITCH_LIST[];

  // Rows before the end row of each table.
  static int RigTypeCount();
  static int CatProtocolCount();
  static int AntennaSwitchTypeCount();

  // Band index of the k-th band in frequency order (k = 0-10: 160, 80, 60, 40 ... 6 m).
  static int BandInFrequencyOrder(int k);
  // "160m" ... ; "" for an index outside 0-10.
  static const char* GetBandName(int band);

  // --- rows by code; null when no row carries the code ---
  static const TRigTypeItem* FindRigType(uint8_t type);
  static const TCatProtocolItem* FindCatProtocol(uint8_t code);
  static const TAntennaSwitchTypeItem* FindAntennaSwitchType(uint8_t code);

  // --- rig properties ---
  static int GetIndexOfThisRigType(uint8_t type);
  static int GetCatFilteredIndexOfThisRigType(uint8_t type);
  static wxString GetRigCaption(uint8_t type);
  static uint8_t GetDefaultCatBaudRate(uint8_t type);
  static uint8_t GetDefaultCatProtocol(uint8_t type);
  static uint8_t GetDefaultFullRigInterface(uint8_t type);
  static uint8_t GetDefaultIcomAddress(uint8_t type);
  static uint32_t GetDefaultCatBps(uint8_t type);
  static uint32_t IsModeForced(uint8_t type);
  static uint32_t GetForcedMode(uint8_t type);
  static uint32_t GetHasDualReceive(uint8_t type);
  static uint32_t GetInvertedFsk(uint8_t type);
  static uint32_t GetOrionFlag(uint8_t type);
  static uint32_t GetShowModeButtons(uint8_t type);
  static uint32_t GetFt9000PatchFlag(uint8_t type);
  static uint32_t GetHasFrMode(uint8_t type, int modeClass);
  static uint32_t GetOverwriteBaudRateFlag(uint8_t type, uint32_t bps);
  static uint32_t GetWhatShow(uint8_t type);
  static uint32_t GetWhatTake(uint8_t type);
  static bool IsNoRig(uint8_t type);
  static wxString GetVfoCaption(uint8_t type, int i);

  // --- protocol properties ---
  static uint32_t GetProtocolFlags(uint8_t protocol);
  static int GetNumberOfModes(uint8_t protocol);
  static bool IsIcomProtocol(uint8_t protocol);
  static bool IsYaesuProtocol(uint8_t protocol);
  static bool IsKenwoodProtocol(uint8_t protocol);
  static int GetDefaultStopBits(uint8_t protocol);
  // Null when the mode has no caption.
  static const char* GetModeCaption(uint8_t protocol, int mode);
  static uint8_t GetFrMode(uint8_t rigType, uint8_t protocol, int mode);

  // --- index lookups: row position or -1 ---
  static int GetIndexOfThisBps(uint32_t bps);
  static int GetIndexOfThisBaudRate(uint8_t code);
  static int GetIndexOfThisCatProtocol(uint8_t code);
  static int GetIndexOfThisFullRigInterface(uint8_t code);
  static int GetIndexOfThisCwPttSource(uint8_t code);
  static int GetIndexOfThisAntennaSwitchType(uint8_t code);
  static int GetIndexOfThisMultiOutMode(uint8_t code);
  static int GetIndexOfThisProtGroupSize(uint8_t code);
  // Compares the low 7 bits only (bit 7 carries the pulse polarity).
  static int GetIndexOfThisFreqInterval(uint8_t code);

  // --- the choices of the drop-down lists, in list order ---
  // Fillers and filtered lookups both walk these. A rig without a row gives
  // empty dependent lists.
  static TRigTypeChoices BuildRigTypeChoices();
  static TRigTypeChoices BuildCatRigTypeChoices();
  static TBaudRateChoices BuildCatBaudRateChoices(uint8_t rig);
  static TCatProtocolChoices BuildCatProtocolChoices(uint8_t rig);
  static TFullRigInterfaceChoices BuildFullRigInterfaceChoices(uint8_t rig);
  static TBaudRateChoices BuildIcomPw1BaudRateChoices();
  static TCodeChoices BuildCwPttSourceChoices(bool respectCts);
  static TModeChoices BuildModeChoices(uint8_t protocol, bool skipEmpty);
  static TAntennaSwitchChoices BuildAntennaSwitchTypeChoices();
  static TCodeChoices BuildProtGroupSizeChoices();
  static TCodeChoices BuildPulseFreqIntervalChoices();

  // --- filtered lookups: position in the list above, or -1 ---
  static int GetFilteredIndexOfThisCatBps(uint32_t bps, uint8_t rig);
  static int GetFilteredIndexOfThisCatBaudRate(uint8_t code, uint8_t rig);
  static int GetFilteredIndexOfThisCatProtocol(uint8_t code, uint8_t rig);
  static int GetFilteredIndexOfThisFullRigInterface(uint8_t code, uint8_t rig);
  static int GetFilteredIndexOfThisIcomPw1BaudRate(uint8_t code, uint8_t rig = 0);
  static int GetFilteredIndexOfThisCwPttSource(uint8_t code, bool respectCts);

  // --- combo box fillers: clear the list and append the choices above, each
  // with its table row as client data (a mode list: the slot number).
  // Defined in the wx control layer (ui/Zel_const_ui.cpp).
  static void FillComboBoxRigType(wxItemContainer* list);
  static void FillComboBoxCatRigType(wxItemContainer* list);
  static void FillComboBoxCwPttSource(wxItemContainer* list, bool respectCts);
  static void FillComboBoxCatBaudRate(wxItemContainer* list, uint8_t rig);
  static void FillComboBoxCatProtocol(wxItemContainer* list, uint8_t rig);
  static void FillComboBoxFullRigInterface(wxItemContainer* list, uint8_t rig);
  static void FillComboBoxIcomPw1BaudRate(wxItemContainer* list);
  static void FillComboBoxMode(wxItemContainer* list, uint8_t protocol, bool skipEmpty);
  static void FillComboBoxAntennaSwitchType(wxItemContainer* list);
  static void FillComboBoxProtGroupSize(wxItemContainer* list);
  static void FillComboBoxPulseFreqInterval(wxItemContainer* list);
};
