/*
 * Holds the decoder's static lookup tables (baud rates, interfaces, rig types, CAT protocols and
 * their modes, bands, output options and antenna switches) and the functions that query them.
 * Every table ends with a row whose caption is null, and every lookup walks rows up to that
 * sentinel. A lookup returns the first row whose code matches, or -1 or nullptr when none does.
 * Rig rows carry bit masks over row positions of the baud, protocol and interface tables. A
 * TListRule built from such a mask both fills a drop-down list and finds a code's position in that
 * list, so the two always agree. Rig and protocol getters find the row by its code and return a
 * field or some flag bits, falling back to a fixed value when the code has no row.
 */
#include "Zel_const.h"

#include <initializer_list>

namespace {

// Positions of the rows in the lists that the rig masks select from: bit k of
// a mask admits row k of its list (a position, not a code).
enum TBaudRow : int { B_NONE, B_1200, B_2400, B_4800, B_9600, B_19200, B_38400, B_57600 };
// The order must match FULL_RIG_INTERFACE_LIST row for row, because the interface masks in
// RIG_TYPE_LIST name rows by these positions. Inserting a table row without updating this enum
// would shift every mask that names a later row.
enum TInterfaceRow : int {
  I_NONE,
  I_CIV,
  I_IF232,
  I_IF232_RTSCTS,
  I_RS232,
  I_RS232_RTSCTS,
  I_FIF232
};
// The order must match CAT_PROTOCOL_LIST row for row. PROTOCOL_ROWS ends up as the row count
// without the sentinel (27), and ALL_PROTOCOLS_BUT_NONE uses it as its upper bound, so a new
// protocol row needs an enumerator placed before PROTOCOL_ROWS.
enum TProtocolRow : int {
  P_NONE,
  P_ICOM_GENERAL,
  P_ICOM_735,
  P_ICOM_7400,
  P_ICOM_7800,
  P_JRC_JST_245,
  P_KENWOOD_GENERAL,
  P_TENTEC_ORION,
  P_TENTEC_JUPITER,
  P_TENTEC_ARGONAUT,
  P_TENTEC_PEGASUS,
  P_TENTEC_OMNI_VII,
  P_YAESU_100,
  P_YAESU_1000D,
  P_YAESU_1000MP,
  P_YAESU_757,
  P_YAESU_767,
  P_YAESU_8x7,
  P_YAESU_847,
  P_YAESU_900,
  P_YAESU_920,
  P_YAESU_990,
  P_NEW_YAESU_9000,
  P_NEW_YAESU_9000CONTEST,
  P_NEW_YAESU_950,
  P_NEW_YAESU_450,
  P_BARRETT_900,
  PROTOCOL_ROWS
};

// Sets the bit for one table position. The position must stay below 32 so the shift fits a
// uint32_t; that holds here, since the largest row used is 26.
constexpr uint32_t Row(int row) { return 1u << row; }
// ORs together the bits of each listed row. A duplicate is harmless, and an empty list gives 0,
// which offers nothing. Example: Rows({B_4800, B_9600, B_38400}) = 0x08 | 0x10 | 0x40 = 0x58.
constexpr uint32_t Rows(std::initializer_list<int> rows) {
  uint32_t mask = 0;
  for (int row : rows) mask |= Row(row);
  return mask;
}
// Both ends are inclusive, and first > last gives 0. Example: Range(B_1200, B_19200) sets bits 1
// to 5, giving 0x3E, which offers the 1200 to 19200 rows and leaves out "None".
constexpr uint32_t Range(int first, int last) {
  uint32_t mask = 0;
  for (int row = first; row <= last; ++row) mask |= Row(row);
  return mask;
}
// Bits 1 to 6 (0x7E): every interface row except the "None" row at position 0.
constexpr uint32_t ALL_INTERFACES_BUT_NONE = Range(I_CIV, I_FIF232);
// Bits 1 to 26: every protocol row except "None". It is used by the custom-settings rig row, so
// that row offers each protocol in the table.
constexpr uint32_t ALL_PROTOCOLS_BUT_NONE = Range(P_ICOM_GENERAL, PROTOCOL_ROWS - 1);

// One rig row with its columns in the order of the table's header comment.
constexpr TRigTypeItem Rig(const char* caption, uint8_t rigType, uint8_t bandData,
                           uint32_t baudRates, uint8_t defaultBaudRate, uint32_t protocols,
                           uint8_t defaultProtocol, uint32_t interfaces,
                           uint8_t defaultInterface, uint8_t icomAddress, uint32_t flags) {
  // Arguments go into the braces in order, so the field order of TRigTypeItem must match this
  // parameter order. Swapping two columns of the same type would still compile, with the values
  // landing in the wrong fields.
  return TRigTypeItem{caption,         rigType,    bandData,         baudRates,
                      defaultBaudRate, protocols,  defaultProtocol,  interfaces,
                      defaultInterface, icomAddress, flags};
}

// A slot with a null caption. GetModeCaption returns nullptr for it. BuildModeChoices drops it
// when skipEmpty is set and shows it as an empty entry otherwise, so later slots keep their mode
// numbers.
constexpr TModeItem NO_MODE = {nullptr, 0};

}  // namespace

// ---------------------------------------------------------------- input side

const TBaudRateItem TConstants_Zel::BAUD_RATE_LIST[] = {
    {"None", 0, NONE_BAUD_RATE},
    {"1200 bps", 1200, BAUD_RATE_1200},
    {"2400 bps", 2400, BAUD_RATE_2400},
    {"4800 bps", 4800, BAUD_RATE_4800},
    {"9600 bps", 9600, BAUD_RATE_9600},
    {"19200 bps", 19200, BAUD_RATE_19200},
    {"38400 bps", 38400, BAUD_RATE_38400},
    {"57600 bps", 57600, BAUD_RATE_57600},
    {nullptr, 0, 0},
};

// Row positions here are the TInterfaceRow values. The second column is the code that rig rows
// store as their default and that GetIndexOfThisFullRigInterface matches. The last column is 1
// only for the two RTS/CTS variants, which share their level converter with the plain rows.
const TFullRigInterfaceItem TConstants_Zel::FULL_RIG_INTERFACE_LIST[] = {
    // caption, full interface, level converter, RTS/CTS
    {"None", FULL_NO_INTERFACE, NO_INTERFACE, 0},
    {"CI-V", FULL_CIV_INTERFACE, CIV_INTERFACE, 0},
    {"IF232", FULL_IF232_INTERFACE, IF232_INTERFACE, 0},
    {"IF232 with RTS/CTS", FULL_IF232_INTERFACE_WITH_RTSCTS, IF232_INTERFACE, 1},
    {"RS232", FULL_RS232_INTERFACE, RS232_INTERFACE, 0},
    {"RS232 with RTS/CTS", FULL_RS232_INTERFACE_WITH_RTSCTS, RS232_INTERFACE, 1},
    {"FIF 232 (CI-V connector)", FULL_FIF232_INTERFACE, FIF232_INTERFACE, 0},
    {nullptr, 0, 0, 0},
};

// CwPttSourceRule drops the COM row when RTS/CTS is respected, so filtered positions after it
// shift down by one.
const TCodeItem TConstants_Zel::CW_PTT_SOURCE_LIST[] = {
    {"None", NONE_CW_PTT_SOURCE},
    {"COM", COM_CW_PTT_SOURCE},
    {"LPT", LPT_CW_PTT_SOURCE},
    {nullptr, 0},
};

// Band index order: 160 m up to 6 m, then 60 m last at index 10. BAND_DATA,
// DEFAULT_BAND_BOUNDARIES, DEFAULT_SPLIT_FREQUENCY and the default output vectors all share this
// index.
const char* const TConstants_Zel::BAND_NAME[NUMB_OF_BANDS] = {
    "160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "60m"};

// Entry k (1-11) is 1 + the band index of the k-th band in frequency order.
const uint8_t TConstants_Zel::BAND_DATA[NUMB_OF_BANDS + 1] = {0, 1, 2, 11, 3, 4, 5, 6, 7, 8, 9, 10};

// Row 0 serves most rigs. GetVfoCaption takes row 1 when the rig's RIG_ORION flag bit is set, and
// the column is the VFO index 0 to 2.
const char* const TConstants_Zel::VFOS_CAPTIONS[2][3] = {
    {"operating:", "VFO A:", "VFO B:"},
    {"main TX:", "main RX:", "sub RX:"},  // rigs with the Orion flag
};

// Indexed by the base mode slot of the narrow-capable protocols: mode n | 0x80 reads entry n. A
// null entry means that slot has no narrow variant. The nulls at 5, 7, 9 and 11 line up with the
// NO_MODE slots of the YAESU_8x7_PROTOCOL row.
const char* const TConstants_Zel::YAESU_8x7_NARROW_MODE_CAPTIONS[13] = {
    "LSB(N)", "USB(N)", "CW(N)", "CWR(N)", "AM(N)", nullptr, "WFM(N)",
    nullptr,  "FM(N)",  nullptr, "DIG(N)", nullptr, "PKT(N)"};

// clang-format off
// bd: band data flag (1: 4-bit band data input, no CAT link). The offered
// lists name rows of BAUD_RATE_LIST, CAT_PROTOCOL_LIST and FULL_RIG_INTERFACE_LIST.
const TRigTypeItem TConstants_Zel::RIG_TYPE_LIST[] = {
    //  caption                             code bd baud rates offered                default baud     protocols offered             default protocol                interfaces offered               default interface                 Icom  rig_flags
    Rig("PC (LPT port) or Yaesu BAND DATA", 255, 1, 0,                               NONE_BAUD_RATE,  0,                            NONE_PROTOCOL,                  ALL_INTERFACES_BUT_NONE,         FULL_RS232_INTERFACE,             0x00, 0x00000000),
    Rig("Elecraft K2",                      68,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770000),
    Rig("Elecraft K3",                      98,  0, Range(B_1200, B_57600),          BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770000),
    Rig("Icom IC-78",                       18,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x62, 0x00550020),
    Rig("Icom IC-275E",                     93,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x10, 0x00550020),
    Rig("Icom IC-703",                      40,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x68, 0x00550020),
    Rig("Icom IC-706",                      2,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x48, 0x00550020),
    Rig("Icom IC-706 MkII",                 3,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x4E, 0x00550020),
    Rig("Icom IC-706 MkII-G",               4,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x58, 0x00550020),
    Rig("Icom IC-707",                      36,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x3E, 0x00550020),
    Rig("Icom IC-718",                      72,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x5E, 0x00550020),
    Rig("Icom IC-725",                      5,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x28, 0x00550020),
    Rig("Icom IC-726",                      6,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x30, 0x00550020),
    Rig("Icom IC-728",                      7,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x38, 0x00550020),
    Rig("Icom IC-729",                      37,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x3A, 0x00550020),
    Rig("Icom IC-735",                      8,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_735),              ICOM_735_PROTOCOL,              Row(I_CIV),                      FULL_CIV_INTERFACE,               0x04, 0x00550020),
    Rig("Icom IC-736",                      9,   0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x40, 0x00550020),
    Rig("Icom IC-737",                      38,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x3C, 0x00550020),
    Rig("Icom IC-738",                      39,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x44, 0x00550020),
    Rig("Icom IC-746",                      10,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x56, 0x00550020),
    Rig("Icom IC-746 Pro",                  11,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_7400),             ICOM_7400_PROTOCOL,             Row(I_CIV),                      FULL_CIV_INTERFACE,               0x66, 0x00550020),
    Rig("Icom IC-756",                      12,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x50, 0x00550020),
    Rig("Icom IC-756 Pro",                  13,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x5C, 0x00550020),
    Rig("Icom IC-756 ProII",                14,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x64, 0x00550020),
    Rig("Icom IC-756 ProIII",               74,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_7800),             ICOM_7800_PROTOCOL,             Row(I_CIV),                      FULL_CIV_INTERFACE,               0x6E, 0x00550020),
    Rig("Icom IC-760 Pro",                  113, 0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x2C, 0x00550020),
    Rig("Icom IC-761",                      15,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x1E, 0x00550020),
    Rig("Icom IC-765",                      16,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x2C, 0x00550020),
    Rig("Icom IC-775",                      17,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x46, 0x00550020),
    Rig("Icom IC-780",                      112, 0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x26, 0x00550020),
    Rig("Icom IC-781",                      19,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x26, 0x00550020),
    Rig("Icom IC-7000",                     90,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x70, 0x00550020),
    Rig("Icom IC-7400",                     73,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_7400),             ICOM_7400_PROTOCOL,             Row(I_CIV),                      FULL_CIV_INTERFACE,               0x66, 0x00550020),
    Rig("Icom IC-7800",                     75,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_7800),             ICOM_7800_PROTOCOL,             Row(I_CIV),                      FULL_CIV_INTERFACE,               0x6A, 0x00550028),
    Rig("Icom IC-910H",                     92,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x60, 0x00550020),
    Rig("JRC JST-145/245",                  91,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_JRC_JST_245),           JRC_JST_245_PROTOCOL,           Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE_WITH_RTSCTS, 0x00, 0x00550000),
    Rig("Kenwood TS 140",                   76,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770000),
    Rig("Kenwood TS 440",                   21,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770000),
    Rig("Kenwood TS 450",                   22,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 480",                   71,  0, Range(B_4800, B_57600),          BAUD_RATE_9600,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 570",                   26,  0, Range(B_1200, B_57600),          BAUD_RATE_9600,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 680",                   77,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770000),
    Rig("Kenwood TS 690",                   23,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770000),
    Rig("Kenwood TS 850",                   24,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 870",                   27,  0, Range(B_1200, B_57600),          BAUD_RATE_9600,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 940",                   81,  0, Range(B_NONE, B_9600),           BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770030),
    Rig("Kenwood TS 950",                   25,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_IF232, I_IF232_RTSCTS}), FULL_IF232_INTERFACE,             0x00, 0x00770020),
    Rig("Kenwood TS 2000",                  28,  0, Range(B_4800, B_57600),          BAUD_RATE_9600,  Row(P_KENWOOD_GENERAL),       KENWOOD_GENERAL_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE,             0x00, 0x00770020),
    Rig("Ten-Tec DELTA II",                 57,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x02, 0x00550020),
    Rig("Ten-Tec OMNI VI",                  56,  0, Range(B_1200, B_19200),          BAUD_RATE_9600,  Row(P_ICOM_GENERAL),          ICOM_GENERAL_PROTOCOL,          Row(I_CIV),                      FULL_CIV_INTERFACE,               0x04, 0x00550030),
    Rig("Ten-Tec OMNI VII",                 99,  0, Rows({B_57600}),                 BAUD_RATE_57600, Row(P_TENTEC_OMNI_VII),       TENTEC_OMNI_VII_PROTOCOL,       Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE_WITH_RTSCTS, 0x00, 0x00AA0000),
    Rig("Ten-Tec ARGONAUT V",               66,  0, Rows({B_1200}),                  BAUD_RATE_1200,  Row(P_TENTEC_ARGONAUT),       TENTEC_ARGONAUT_PROTOCOL,       Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0000),
    Rig("Ten-Tec JUPITER",                  65,  0, Rows({B_57600}),                 BAUD_RATE_57600, Row(P_TENTEC_JUPITER),        TENTEC_JUPITER_PROTOCOL,        Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE_WITH_RTSCTS, 0x00, 0x00AA0000),
    Rig("Ten-Tec ORION",                    64,  0, Rows({B_57600}),                 BAUD_RATE_57600, Row(P_TENTEC_ORION),          TENTEC_ORION_PROTOCOL,          Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE_WITH_RTSCTS, 0x00, 0x00000068),
    Rig("Ten-Tec ORION II",                 94,  0, Rows({B_57600}),                 BAUD_RATE_56000, Row(P_TENTEC_ORION),          TENTEC_ORION_PROTOCOL,          Rows({I_RS232, I_RS232_RTSCTS}), FULL_RS232_INTERFACE_WITH_RTSCTS, 0x00, 0x00000068),
    Rig("Yaesu FT-100",                     29,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_100),             YAESU_100_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00550000),
    Rig("Yaesu FT-100D",                    30,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_100),             YAESU_100_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00550000),
    Rig("Yaesu FT-450",                     100, 0, Range(B_4800, B_38400),          BAUD_RATE_4800,  Row(P_NEW_YAESU_450),         NEW_YAESU_450_PROTOCOL,         Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0020),
    Rig("Yaesu FT-757GXII",                 69,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_757),             YAESU_757_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00FF0000),
    Rig("Yaesu FT-817",                     41,  0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_YAESU_8x7),             YAESU_8x7_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00550000),
    Rig("Yaesu FT-840",                     67,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_900),             YAESU_900_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00AF0000),
    Rig("Yaesu FT-847",                     42,  0, Rows({B_4800, B_9600, B_57600}), BAUD_RATE_4800,  Row(P_YAESU_847),             YAESU_847_PROTOCOL,             Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00550000),
    Rig("Yaesu FT-857",                     61,  0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_YAESU_8x7),             YAESU_8x7_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00550000),
    Rig("Yaesu FT-890",                     85,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_900),             YAESU_900_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00AF0000),
    Rig("Yaesu FT-897",                     43,  0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_YAESU_8x7),             YAESU_8x7_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00550000),
    Rig("Yaesu FT-900",                     58,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_900),             YAESU_900_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00AF0000),
    Rig("Yaesu FT-920",                     59,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_920),             YAESU_920_PROTOCOL,             Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00FF0020),
    Rig("Yaesu FT-950",                     103, 0, Range(B_4800, B_38400),          BAUD_RATE_4800,  Row(P_NEW_YAESU_950),         NEW_YAESU_950_PROTOCOL,         Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0020),
    Rig("Yaesu FT-990",                     60,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_990),             YAESU_990_PROTOCOL,             Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00FF0020),
    Rig("Yaesu FT-1000",                    31,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_1000D),           YAESU_1000D_PROTOCOL,           Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00FF0028),
    Rig("Yaesu FT-1000D",                   32,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_1000D),           YAESU_1000D_PROTOCOL,           Row(I_FIF232),                   FULL_FIF232_INTERFACE,            0x00, 0x00FF0028),
    Rig("Yaesu FT-1000MP",                  33,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_1000MP),          YAESU_1000MP_PROTOCOL,          Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00FF0028),
    Rig("Yaesu FT-1000MP MkV",              34,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_1000MP),          YAESU_1000MP_PROTOCOL,          Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00FF0028),
    Rig("Yaesu FT-1000MP MkV Field",        35,  0, Rows({B_4800}),                  BAUD_RATE_4800,  Row(P_YAESU_1000MP),          YAESU_1000MP_PROTOCOL,          Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00FF0028),
    Rig("Yaesu FT-2000",                    96,  0, Range(B_4800, B_38400),          BAUD_RATE_4800,  Row(P_NEW_YAESU_9000),        NEW_YAESU_9000_PROTOCOL,        Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0028),
    Rig("Yaesu FTdx9000D",                  88,  0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_NEW_YAESU_9000),        NEW_YAESU_9000_PROTOCOL,        Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0028),
    Rig("Yaesu FTdx9000MP",                 105, 0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_NEW_YAESU_9000),        NEW_YAESU_9000_PROTOCOL,        Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0028),
    Rig("Yaesu FTdx9000 Contest",           107, 0, Rows({B_4800, B_9600, B_38400}), BAUD_RATE_4800,  Row(P_NEW_YAESU_9000CONTEST), NEW_YAESU_9000CONTEST_PROTOCOL, Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00AA0028),
    Rig("Barrett 900",                      87,  0, Rows({B_9600}),                  BAUD_RATE_9600,  Row(P_BARRETT_900),           BARRETT_900_PROTOCOL,           Row(I_RS232),                    FULL_RS232_INTERFACE,             0x00, 0x00550020),
    Rig("(custom settings)",                0,   0, Range(B_1200, B_57600),          BAUD_RATE_1200,  ALL_PROTOCOLS_BUT_NONE,       ICOM_GENERAL_PROTOCOL,          ALL_INTERFACES_BUT_NONE,         FULL_CIV_INTERFACE,               0x00, 0x00000000),
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Row positions here are the TProtocolRow values used by the rig rows' protocol masks. A mode
// number is a slot position, NO_MODE gaps included, so in the KENWOOD_GENERAL_PROTOCOL row slot 0
// is empty and LSB is mode 1. number_of_modes is the slot count, which SlotCount clamps before
// use.
const TCatProtocolItem TConstants_Zel::CAT_PROTOCOL_LIST[] = {
    // caption, code, protocol_flags, number_of_modes,
    //     {mode slots 0, 1, ...: {caption, FR code}; NO_MODE: no caption}
    {"None", NONE_PROTOCOL, 0x000, 0, {}},
    {"Icom general", ICOM_GENERAL_PROTOCOL, 0x132, 9,
     {{"LSB", 0x80}, {"USB", 0x80}, {"AM", 0x01}, {"CW", 0x00}, {"RTTY", 0x02}, {"FM", 0x80},
      {"", 0x00}, {"CW-R", 0x00}, {"RTTY-R", 0x02}}},
    {"Icom IC-735", ICOM_735_PROTOCOL, 0x132, 9,
     {{"LSB", 0x80}, {"USB", 0x80}, {"AM", 0x01}, {"CW", 0x00}, {"RTTY", 0x02}, {"FM", 0x80},
      {"", 0x00}, {"CW-R", 0x00}, {"RTTY-R", 0x02}}},
    {"Icom IC-7400", ICOM_7400_PROTOCOL, 0x1B2, 9,
     {{"LSB", 0x80}, {"USB", 0x80}, {"AM", 0x80}, {"CW", 0x00}, {"RTTY", 0x02}, {"FM", 0x80},
      {"", 0x00}, {"CW-R", 0x00}, {"RTTY-R", 0x02}}},
    {"Icom IC-7800", ICOM_7800_PROTOCOL, 0x1B2, 14,
     {{"LSB", 0x80}, {"USB", 0x80}, {"AM", 0x80}, {"CW", 0x00}, {"RTTY", 0x02}, {"FM", 0x80},
      {"", 0x00}, {"CW-R", 0x00}, {"RTTY-R", 0x02}, {"", 0x00}, {"", 0x00}, {"", 0x00},
      {"PSK", 0x03}, {"PSK-R", 0x03}}},
    {"JRC JST 145/245", JRC_JST_245_PROTOCOL, 0x02B, 6,
     {{"RTTY", 0x03}, {"CW", 0x00}, {"USB", 0x80}, {"LSB", 0x80}, {"AM", 0x01}, {"FM", 0x80}}},
    {"Kenwood general", KENWOOD_GENERAL_PROTOCOL, 0x127, 10,
     {NO_MODE, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"FM", 0x80}, {"AM", 0x01},
      {"FSK", 0x02}, {"CW-R", 0x00}, NO_MODE, {"FSK-R", 0x02}}},
    {"TenTec Orion", TENTEC_ORION_PROTOCOL, 0x00B, 7,
     {{"USB", 0x80}, {"LSB", 0x80}, {"UCW", 0x00}, {"LCW", 0x00}, {"AM", 0x01}, {"FM", 0x80},
      {"FSK", 0x02}}},
    {"TenTec Jupiter", TENTEC_JUPITER_PROTOCOL, 0x00B, 5,
     {{"AM", 0x01}, {"USB", 0x80}, {"LSB", 0x80}, {"CW", 0x00}, {"FM", 0x80}}},
    {"TenTec Argonaut V", TENTEC_ARGONAUT_PROTOCOL, 0x00B, 5,
     {{"AM", 0x01}, {"USB", 0x80}, {"LSB", 0x80}, {"CW", 0x00}, {"FM", 0x80}}},
    {"TenTec Pegasus", TENTEC_PEGASUS_PROTOCOL, 0x00B, 5,
     {{"AM", 0x01}, {"USB", 0x80}, {"LSB", 0x80}, {"CW", 0x00}, {"FM", 0x80}}},
    {"TenTec OMNI-VII", TENTEC_OMNI_VII_PROTOCOL, 0x00B, 7,
     {{"AM", 0x01}, {"USB", 0x80}, {"LSB", 0x80}, {"CWU", 0x00}, {"FM", 0x80}, {"CWL", 0x00},
      {"FSK", 0x02}}},
    {"Yaesu FT-100", YAESU_100_PROTOCOL, 0x042, 8,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"CW-R", 0x00}, {"AM", 0x01}, {"DIG", 0x03},
      {"FM", 0x80}, {"W-FM", 0x80}}},
    {"Yaesu FT-1000", YAESU_1000D_PROTOCOL, 0x042, 7,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"AM", 0x01}, {"FM", 0x80}, {"RTTY", 0x02},
      {"PKT", 0x03}}},
    {"Yaesu FT-1000MP", YAESU_1000MP_PROTOCOL, 0x042, 7,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"AM", 0x01}, {"FM", 0x80}, {"RTTY", 0x02},
      {"PKT", 0x03}}},
    {"Yaesu FT-757", YAESU_757_PROTOCOL, 0x042, 6,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CWW", 0x00}, {"CWN", 0x00}, {"AM", 0x80}, {"FM", 0x80}}},
    {"Yaesu FT-767", YAESU_767_PROTOCOL, 0x042, 6,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"AM", 0x80}, {"FM", 0x80}, {"FSK", 0x02}}},
    {"Yaesu FT-8x7", YAESU_8x7_PROTOCOL, 0x042, 13,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"CWR", 0x00}, {"AM", 0x01}, NO_MODE,
      {"WFM", 0x01}, NO_MODE, {"FM", 0x80}, NO_MODE, {"DIG", 0x03}, NO_MODE, {"PKT", 0x03}}},
    {"Yaesu FT-847", YAESU_847_PROTOCOL, 0x042, 9,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"CW-R", 0x00}, {"AM", 0x01}, NO_MODE, NO_MODE,
      NO_MODE, {"FM", 0x80}}},
    {"Yaesu FT-900", YAESU_900_PROTOCOL, 0x042, 5,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"AM", 0x01}, {"FM", 0x80}}},
    {"Yaesu FT-920", YAESU_920_PROTOCOL, 0x042, 10,
     {{"LSB", 0x80}, {"CW-LSB", 0x00}, {"AM", 0x01}, {"FM", 0x80}, {"DATA-LSB", 0x02},
      {"DATA-USB", 0x03}, {"DATA-FM", 0x03}, NO_MODE, {"USB", 0x80}, {"CW-USB", 0x00}}},
    {"Yaesu FT-990", YAESU_990_PROTOCOL, 0x042, 7,
     {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"AM", 0x01}, {"FM", 0x80}, {"RTTY", 0x02},
      {"PKT", 0x03}}},
    {"Yaesu FTdx9000/FT-2000", NEW_YAESU_9000_PROTOCOL, 0x127, 14,
     {NO_MODE, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"FM", 0x01}, {"AM", 0x01},
      {"FSK", 0x02}, {"CW-R", 0x00}, {"PKT-L", 0x03}, {"FSK-R", 0x02}, {"PKT-FM", 0x03},
      {"FM-N", 0x80}, {"PKT-U", 0x03}, {"AM-N", 0x01}}},
    {"Yaesu FTdx9000 Contest", NEW_YAESU_9000CONTEST_PROTOCOL, 0x127, 14,
     {NO_MODE, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"FM", 0x01}, {"AM", 0x01},
      {"FSK", 0x02}, {"CW-R", 0x00}, {"PKT-L", 0x03}, {"FSK-R", 0x02}, {"PKT-FM", 0x03},
      {"FM-N", 0x80}, {"PKT-U", 0x03}, {"AM-N", 0x01}}},
    {"Yaesu FT-950", NEW_YAESU_950_PROTOCOL, 0x127, 13,
     {NO_MODE, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"FM", 0x01}, {"AM", 0x01},
      {"FSK", 0x02}, {"CW-R", 0x00}, {"PKT-L", 0x03}, {"FSK-R", 0x02}, {"PKT-FM", 0x03},
      {"FM-N", 0x80}, {"PKT-U", 0x03}}},
    {"Yaesu FT-450", NEW_YAESU_450_PROTOCOL, 0x127, 13,
     {NO_MODE, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0x00}, {"FM", 0x01}, {"AM", 0x01},
      {"DATA(RTTY-LSB)", 0x02}, {"CW-R", 0x00}, {"USER-L", 0x03}, {"DATA(RTTY-USB)", 0x02},
      {"PKT-FM", 0x03}, {"FM-N", 0x80}, {"USER-L", 0x03}}},
    {"Barrett 900", BARRETT_900_PROTOCOL, 0x003, 5,
     {{"J3E-LSB", 0x80}, {"J3E-USB", 0x80}, {"H3E", 0x01}, {"F1B", 0x02}, {"J2A", 0x00}}},
    {nullptr, 0, 0, 0, {}},
};
// clang-format on

// Default band plan, by band index (Hz).
const TBandBoundaries TConstants_Zel::DEFAULT_BAND_BOUNDARIES[NUMB_OF_BANDS] = {
    {1800000, 2000000},   {3500000, 4000000},   {7000000, 7300000},   {10100000, 10150000},
    {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000}, {24890000, 24990000},
    {28000000, 29700000}, {50000000, 54000000}, {5330000, 5404000},
};

// Hz per band index. Each value lies inside the same band's DEFAULT_BAND_BOUNDARIES range; for
// example, 14150000 is within 14000000 to 14350000 for 20 m.
const uint32_t TConstants_Zel::DEFAULT_SPLIT_FREQUENCY[NUMB_OF_BANDS] = {
    1850000,  3600000,  7150000,  10140000, 14150000, 18110000,
    21200000, 24930000, 28300000, 50100000, 5367000,
};

// ---------------------------------------------------------------- output side

const TCodeItem TConstants_Zel::MULTI_OUT_LIST[] = {
    {"none", MULTI_NONE},
    {"split info output", MULTI_SPLIT_INFO},
    {"IC-PW1 control", MULTI_IC_PW1_STREAM},
    {"IC-2KL/4KL control", MULTI_IC_KL_FREQ_ENCODED},
    {"the same band protection (multilock)", MULTI_SAME_BAND_PROTECTION_STREAM},
    {"change pulse generation", MULTI_CHANGE_PULSE_GENERATOR},
    {"Hercules/Ameritron control", MULTI_HERCULES_BANDS},
    {nullptr, 0},
};

// The code is the station count minus one, with 0 for "Auto"; for example, "4 stations" is code 3.
// GetIndexOfThisProtGroupSize maps a stored code back to its row.
const TCodeItem TConstants_Zel::PROT_GROUP_SIZE_LIST[] = {
    {"Auto", 0},       {"2 stations", 1}, {"3 stations", 2}, {"4 stations", 3},
    {"5 stations", 4}, {"6 stations", 5}, {nullptr, 0},
};

// Code: high nibble h, low nibble d, interval = 10^(h-2) kHz / d.
const TCodeItem TConstants_Zel::FREQ_INTERVAL_LIST[] = {
    {"1.00 kHz", 0x3A}, {"1.25 kHz", 0x38}, {"1.67 kHz", 0x36}, {"2.00 kHz", 0x35},
    {"2.50 kHz", 0x34}, {"3.33 kHz", 0x33}, {"5.00 kHz", 0x32},
    {"10.0 kHz", 0x4A}, {"12.5 kHz", 0x48}, {"16.7 kHz", 0x46}, {"20.0 kHz", 0x45},
    {"25.0 kHz", 0x44}, {"33.3 kHz", 0x43}, {"50.0 kHz", 0x42},
    {"100 kHz", 0x5A},  {"125 kHz", 0x58},  {"167 kHz", 0x56},  {"200 kHz", 0x55},
    {"250 kHz", 0x54},  {"333 kHz", 0x53},  {"500 kHz", 0x52},
    {nullptr, 0},
};

// Pin numbers of the output connector by pin position: outputs 1-10, ground, supply.
const char* const TConstants_Zel::BAND_DECODER_OUT_PIN[NUMB_OF_OUT_PINS] = {
    "20", "21", "22", "10", "23", "11", "24", "12", "25", "13", "18", "1"};

// Indexed by pin position, like BAND_DECODER_OUT_PIN. Switch rows that show colours point at this
// array; the others carry nullptr.
const char* const TConstants_Zel::CABLE_COLOURS[NUMB_OF_OUT_PINS] = {
    "YELLOW", "ORCHID", "BROWN", "BLACK", "WHITE", "PURPLE",
    "GREEN",  "BLUE",   "GREY",  "RED",   "LIGHT GREY", "LIGHT GREY"};

// Default output vectors by band index (160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 60 m).
#define ZEL_VECTORS_10_WAY \
  {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0200, 0}
// Bit k drives output k+1. The six-way set uses outputs 1, 2, 3, 5, 7 and 9 (0x001 to 0x100),
// matching the 0x0557 pin mask of the six-way rows, which adds ground at position 10. Pairs of
// bands share an output, e.g. 30 m and 20 m both on 0x0010.
#define ZEL_VECTORS_6_WAY \
  {0x0001, 0x0002, 0x0004, 0x0010, 0x0010, 0x0040, 0x0040, 0x0100, 0x0100, 0x0100, 0x0100, 0}
// Same as the six-way set up to 15 m, but 12 m, 10 m, 6 m and 60 m also stay on output 7 (0x0040).
// This matches the R8 row's pin mask 0x0457, which enables only outputs 1, 2, 3, 5 and 7 plus
// ground.
#define ZEL_VECTORS_R8 \
  {0x0001, 0x0002, 0x0004, 0x0010, 0x0010, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0x0040, 0}
// A binary-coded switch: band numbers on outputs 1-3.
#define ZEL_VECTORS_BINARY \
  {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0007, 0x0007, 0x0007, 0}

// Labels by pin position 0-11 (outputs 1-10, ground, supply).
#define ZEL_NO_LABELS {"", "", "", "", "", "", "", "", "", "", "", ""}
// One port label per output 1 to 10; ground and supply stay unlabelled, matching the 0x07FF pin
// mask of the ten-way rows.
#define ZEL_PORTS_10_WAY {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", ""}
// Port numbers sit on the pins the six-way vectors drive (positions 0, 1, 2, 4, 6, 8); unused pins
// carry empty labels.
#define ZEL_PORTS_6_WAY {"1", "2", "3", "", "4", "", "5", "", "6", "", "", ""}
// Same pin positions as the six-way ports, numbered in reverse order.
#define ZEL_PORTS_J6_J1 {"J6", "J5", "J4", "", "J3", "", "J2", "", "J1", "", "", ""}

// clang-format off
const TAntennaSwitchTypeItem TConstants_Zel::ANTENNA_SWITCH_LIST[] = {
    // caption, code, jumper on "+", one out active, pin_mask, show colours,
    // default out vectors, port labels, terminal labels, cable colours
    {"(custom settings)", 0, 1, 1, 0x0FFF, 0, ZEL_VECTORS_10_WAY,
     ZEL_NO_LABELS,
     {"", "", "", "", "", "", "", "", "", "", "GND", "+"},
     nullptr},
    {"Orvel 10-Way Selector", 1, 1, 1, 0x07FF, 1, ZEL_VECTORS_10_WAY,
     ZEL_PORTS_10_WAY,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "GND", ""},
     CABLE_COLOURS},
    {"Orvel Dual 10-Way Selector (RIG A)", 11, 1, 1, 0x07FF, 1, ZEL_VECTORS_10_WAY,
     ZEL_PORTS_10_WAY,
     {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "GND", ""},
     CABLE_COLOURS},
    {"Orvel Dual 10-Way Selector (RIG B)", 12, 1, 1, 0x07FF, 1, ZEL_VECTORS_10_WAY,
     ZEL_PORTS_10_WAY,
     {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10", "GND", ""},
     CABLE_COLOURS},
    {"Orvel 6-Way Selector", 2, 1, 1, 0x0557, 1, ZEL_VECTORS_6_WAY,
     ZEL_PORTS_6_WAY,
     {"1", "2", "3", "", "4", "", "5", "", "6", "", "GND", ""},
     CABLE_COLOURS},
    {"Orvel Dual 6-Way Selector (RIG A)", 3, 1, 1, 0x0557, 1, ZEL_VECTORS_6_WAY,
     ZEL_PORTS_6_WAY,
     {"A1", "A2", "A3", "", "A4", "", "A5", "", "A6", "", "GND", ""},
     CABLE_COLOURS},
    {"Orvel Dual 6-Way Selector (RIG B)", 4, 1, 1, 0x0557, 1, ZEL_VECTORS_6_WAY,
     ZEL_PORTS_6_WAY,
     {"B1", "B2", "B3", "", "B4", "", "B5", "", "B6", "", "GND", ""},
     CABLE_COLOURS},
    {"Halvex Remote R8", 5, 1, 1, 0x0457, 0, ZEL_VECTORS_R8,
     {"1", "2", "3", "", "4", "", "5", "", "", "", "", ""},
     {"A", "B", "C", "", "D", "", "E", "", "", "", "G", ""},
     nullptr},
    {"Halvex Remote R10", 6, 1, 0, 0x0407, 0, ZEL_VECTORS_BINARY,
     ZEL_NO_LABELS,
     {"A", "B", "C", "", "", "", "", "", "", "", "G", ""},
     nullptr},
    {"Pendry 6-Way Box", 7, 0, 1, 0x0957, 0, ZEL_VECTORS_6_WAY,
     {"J1", "J2", "J3", "", "J4", "", "J5", "", "J6", "", "", ""},
     {"1", "2", "3", "", "4", "", "5", "", "6", "", "", "13.8V"},
     nullptr},
    {"Tarnis Relay Kit", 8, 1, 1, 0x0557, 0, ZEL_VECTORS_6_WAY,
     {"6", "5", "4", "", "3", "", "2", "", "1", "", "", ""},
     {"6", "5", "4", "", "3", "", "2", "", "1", "", "RET", ""},
     nullptr},
    {"Tarnis Sextet (RIG A)", 9, 1, 1, 0x0557, 0, ZEL_VECTORS_6_WAY,
     ZEL_PORTS_J6_J1,
     {"A160", "A80", "A40", "", "A20", "", "A15", "", "A10", "", "GND", ""},
     nullptr},
    {"Tarnis Sextet (RIG B)", 10, 1, 1, 0x0557, 0, ZEL_VECTORS_6_WAY,
     ZEL_PORTS_J6_J1,
     {"B160", "B80", "B40", "", "B20", "", "B15", "", "B10", "", "GND", ""},
     nullptr},
    {nullptr, 0, 0, 0, 0, 0, {}, {}, {}, nullptr},
};
// clang-format on

#undef ZEL_VECTORS_10_WAY
#undef ZEL_VECTORS_6_WAY
#undef ZEL_VECTORS_R8
#undef ZEL_VECTORS_BINARY
#undef ZEL_NO_LABELS
#undef ZEL_PORTS_10_WAY
#undef ZEL_PORTS_6_WAY
#undef ZEL_PORTS_J6_J1

// ---------------------------------------------------------------- lookups

namespace {

// Position of the first row whose code satisfies `matches`, or -1.
template <typename Item, typename Matches>
int IndexWhere(const Item* table, Matches matches) {
  // Linear scan up to the null-caption sentinel, so every table passed here must end with one.
  // With duplicate codes the first row wins.
  for (int i = 0; table[i].caption != nullptr; ++i)
    if (matches(table[i])) return i;
  // No row matched. This includes a table whose first row is already the sentinel.
  return -1;
}

template <typename Item>
const Item* RowWhere(const Item* table, int index) {
  // Turns an IndexWhere result into a row pointer: -1 becomes nullptr, which the Find* lookups
  // pass on to their callers.
  return index >= 0 ? &table[index] : nullptr;
}

// The rule that decides which rows of a table a drop-down list offers, in
// table order. Each list has one rule; walking it builds the list (with its
// captions) or finds a code's position in it (without building anything), so
// a filled list and a filtered index always agree.
template <typename Item, typename Admits>
struct TListRule {
  // The whole table, sentinel included. Rows are judged by their table position, so mask bits line
  // up with the TBaudRow, TProtocolRow and TInterfaceRow values.
  const Item* table;
  Admits admits;  // (row, position in the table) -> offered

  template <typename Visit>
  void ForEachOffered(Visit visit) const {
    // The position handed to admits is the table position, not the position in the offered list.
    // That is what the mask-based rules test.
    for (int i = 0; table[i].caption != nullptr; ++i)
      if (admits(table[i], i)) visit(table[i]);
  }

  // Each choice pairs the caption with a pointer to the row in a static table, so the pointer
  // stays valid for the program's whole run.
  std::vector<TListChoice<Item>> Choices() const {
    std::vector<TListChoice<Item>> choices;
    // Rows are pushed in table order, so the n-th choice is the n-th admitted row, the same count
    // PositionOf uses.
    ForEachOffered(
        [&choices](const Item& row) { choices.push_back({wxString(row.caption), &row}); });
    return choices;
  }

  template <typename Matches>
  int PositionOf(Matches matches) const {
    // seen counts admitted rows so far, which is the row's position in the list Choices would
    // build.
    int seen = 0;
    int found = -1;
    ForEachOffered([&](const Item& row) {
      // Only the first match is kept; later duplicates still advance seen but do not move found.
      // Example: rig code 71 offers 4800, 9600, 19200, 38400 and 57600, so looking up 9600 passes
      // 4800 at 0 and finds 9600 at 1.
      if (found < 0 && matches(row)) found = seen;
      ++seen;
    });
    // -1 when the code is not offered, which includes every code for a rig without a row, whose
    // mask is 0.
    return found;
  }
};

template <typename Item, typename Admits>
TListRule<Item, Admits> Rule(const Item* table, Admits admits) {
  // Deduces the lambda's type for TListRule, so each rule can be built without spelling out that
  // type.
  return {table, admits};
}

// Rows at the positions of a mask; bits at or beyond the table's end admit nothing.
template <typename Item>
auto InMask(const Item* table, uint32_t mask) {
  return Rule(table, [mask](const Item&, int position) {
    // The position < 32 test keeps the shift inside a uint32_t. A table longer than 32 rows could
    // therefore never offer rows past position 31.
    return position < 32 && ((mask >> position) & 1u) != 0;
  });
}

template <typename Item>
auto AllOf(const Item* table) {
  // Admits every row, for lists that are not filtered by rig or option.
  return Rule(table, [](const Item&, int) { return true; });
}

int CodeIndex(const TCodeItem* table, uint8_t code) {
  // Shared match-by-code search for the TCodeItem tables; returns the table position or -1.
  return IndexWhere(table, [code](const TCodeItem& row) { return row.code == code; });
}

}  // namespace

int TConstants_Zel::RigTypeCount() { return CountRows(RIG_TYPE_LIST); }
int TConstants_Zel::CatProtocolCount() { return CountRows(CAT_PROTOCOL_LIST); }
int TConstants_Zel::AntennaSwitchTypeCount() { return CountRows(ANTENNA_SWITCH_LIST); }

int TConstants_Zel::BandInFrequencyOrder(int k) {
  // Maps the k-th band in frequency order (0 to 10) to its band index via BAND_DATA[k + 1] - 1;
  // out-of-range k gives -1. Example: k = 2 reads BAND_DATA[3] = 11 and returns 10, the 60 m band,
  // which lies between 80 m and 40 m in frequency.
  return k >= 0 && k < NUMB_OF_BANDS ? BAND_DATA[k + 1] - 1 : -1;
}

const char* TConstants_Zel::GetBandName(int band) {
  // An out-of-range band index yields an empty caption instead of reading past BAND_NAME.
  return band >= 0 && band < NUMB_OF_BANDS ? BAND_NAME[band] : "";
}

const TRigTypeItem* TConstants_Zel::FindRigType(uint8_t type) {
  // Pointer into RIG_TYPE_LIST, or nullptr when no row carries this code. Every rig getter below
  // goes through this lookup.
  return RowWhere(RIG_TYPE_LIST, GetIndexOfThisRigType(type));
}

const TCatProtocolItem* TConstants_Zel::FindCatProtocol(uint8_t code) {
  // Pointer into CAT_PROTOCOL_LIST, or nullptr for an unknown code. The protocol getters and mode
  // lookups start here.
  return RowWhere(CAT_PROTOCOL_LIST, GetIndexOfThisCatProtocol(code));
}

const TAntennaSwitchTypeItem* TConstants_Zel::FindAntennaSwitchType(uint8_t code) {
  // Pointer into ANTENNA_SWITCH_LIST, or nullptr when no row has this switch_type.
  return RowWhere(ANTENNA_SWITCH_LIST, GetIndexOfThisAntennaSwitchType(code));
}

// ---------------------------------------------------------------- rig properties

int TConstants_Zel::GetIndexOfThisRigType(uint8_t type) {
  // Matches the rig_type code column, not the position, and returns the table position or -1.
  return IndexWhere(RIG_TYPE_LIST, [type](const TRigTypeItem& row) { return row.rig_type == type; });
}

wxString TConstants_Zel::GetRigCaption(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  // An unknown code gives an empty string.
  return row != nullptr ? wxString(row->caption) : wxString();
}

uint8_t TConstants_Zel::GetDefaultCatBaudRate(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  // An unknown rig gives 0, as in the other default getters below.
  return row != nullptr ? row->default_baud_rate : 0;
}

uint8_t TConstants_Zel::GetDefaultCatProtocol(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  return row != nullptr ? row->default_cat_protocol : 0;
}

uint8_t TConstants_Zel::GetDefaultFullRigInterface(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  return row != nullptr ? row->default_full_rig_interface : 0;
}

uint8_t TConstants_Zel::GetDefaultIcomAddress(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  return row != nullptr ? row->default_icom_address : 0;
}

uint32_t TConstants_Zel::GetDefaultCatBps(uint8_t type) {
  const TRigTypeItem* row = FindRigType(type);
  // Two lookups: the rig row's default baud code, then that code's BAUD_RATE_LIST row for the bps
  // value.
  if (row == nullptr) return 0;
  const int index = GetIndexOfThisBaudRate(row->default_baud_rate);
  // Example: rig code 71 stores BAUD_RATE_9600, found at position 4, so 9600 is returned. A code
  // that matches no BAUD_RATE_LIST row also gives 0.
  return index >= 0 ? BAUD_RATE_LIST[index].bps : 0;
}

namespace {

uint32_t RigFlags(uint8_t type, uint32_t mask, uint32_t unknown = 0) {
  const TRigTypeItem* row = TConstants_Zel::FindRigType(type);
  // Returns the masked raw bits, not 0 or 1, so callers must test for non-zero. unknown is what a
  // rig without a row gets.
  return row != nullptr ? (row->rig_flags & mask) : unknown;
}

}  // namespace

// Each getter returns only its own flag bits, or 0 for an unknown rig.
uint32_t TConstants_Zel::IsModeForced(uint8_t type) { return RigFlags(type, RIG_MODE_IS_FORCED); }
uint32_t TConstants_Zel::GetForcedMode(uint8_t type) { return RigFlags(type, RIG_FORCED_MODE); }
uint32_t TConstants_Zel::GetHasDualReceive(uint8_t type) { return RigFlags(type, RIG_DUAL_RECEIVE); }
uint32_t TConstants_Zel::GetInvertedFsk(uint8_t type) { return RigFlags(type, RIG_INVERTED_FSK); }
uint32_t TConstants_Zel::GetOrionFlag(uint8_t type) { return RigFlags(type, RIG_ORION); }
uint32_t TConstants_Zel::GetShowModeButtons(uint8_t type) {
  return RigFlags(type, RIG_SHOW_MODE_BUTTONS);
}
uint32_t TConstants_Zel::GetFt9000PatchFlag(uint8_t type) { return RigFlags(type, RIG_FT9000_PATCH); }

uint32_t TConstants_Zel::GetHasFrMode(uint8_t type, int modeClass) {
  // Only mode class 2 consults the rig; every other class reports 1.
  if (modeClass != 2) return 1;
  const TRigTypeItem* row = FindRigType(type);
  // An unknown rig also reports 1 here, unlike the plain flag getters, which report 0.
  return row != nullptr ? (row->rig_flags & RIG_HAS_FR_MODE) : 1;
}

uint32_t TConstants_Zel::GetOverwriteBaudRateFlag(uint8_t type, uint32_t bps) {
  // Only the rates 56000 and 57600 have overwrite flags; any other rate gives 0 without looking up
  // the rig.
  if (bps == 56000) return RigFlags(type, RIG_OVERWRITE_56000);
  if (bps == 57600) return RigFlags(type, RIG_OVERWRITE_57600);
  return 0;
}

uint32_t TConstants_Zel::GetWhatShow(uint8_t type) {
  // A known rig yields whichever of the three bits it has set. An unknown rig gets RIG_WHAT_SHOW
  // alone.
  return RigFlags(type, RIG_SHOW_MODE_BUTTONS | RIG_WHAT_SHOW | RIG_ORION, RIG_WHAT_SHOW);
}

uint32_t TConstants_Zel::GetWhatTake(uint8_t type) {
  // An unknown rig gets RIG_WHAT_TAKE set; a known rig gets its own bit, which may be 0.
  return RigFlags(type, RIG_WHAT_TAKE, RIG_WHAT_TAKE);
}

bool TConstants_Zel::IsNoRig(uint8_t type) {
  // These fixed codes count as no rig, and none of them has a row in RIG_TYPE_LIST.
  return type == 248 || type == 249 || type == 250 || type == 251 || type == 254;
}

wxString TConstants_Zel::GetVfoCaption(uint8_t type, int i) {
  // Gives no caption for those codes or for a VFO index outside 0 to 2. Otherwise the RIG_ORION
  // bit picks the caption row.
  if (IsNoRig(type) || i < 0 || i > 2) return wxString();
  return VFOS_CAPTIONS[GetOrionFlag(type) != 0 ? 1 : 0][i];
}

// ---------------------------------------------------------------- protocol properties

uint32_t TConstants_Zel::GetProtocolFlags(uint8_t protocol) {
  const TCatProtocolItem* row = FindCatProtocol(protocol);
  // An unknown protocol gives 0, so every family test below reports false for it.
  return row != nullptr ? row->protocol_flags : 0;
}

int TConstants_Zel::GetNumberOfModes(uint8_t protocol) {
  const TCatProtocolItem* row = FindCatProtocol(protocol);
  // The slot count as stored, without the clamp that SlotCount applies.
  return row != nullptr ? row->number_of_modes : 0;
}

bool TConstants_Zel::IsIcomProtocol(uint8_t protocol) {
  // Family membership comes from a flag bit in the protocol row, not from the code.
  return (GetProtocolFlags(protocol) & PROTOCOL_ICOM_FAMILY) != 0;
}

bool TConstants_Zel::IsYaesuProtocol(uint8_t protocol) {
  return (GetProtocolFlags(protocol) & PROTOCOL_YAESU_FAMILY) != 0;
}

bool TConstants_Zel::IsKenwoodProtocol(uint8_t protocol) {
  // Tests the code itself, so only KENWOOD_GENERAL_PROTOCOL counts, whatever flags other rows
  // carry.
  return protocol == KENWOOD_GENERAL_PROTOCOL;
}

int TConstants_Zel::GetDefaultStopBits(uint8_t protocol) {
  // Two stop bits for protocols with the PROTOCOL_YAESU_FAMILY flag; 0 for all others, including
  // unknown codes.
  return IsYaesuProtocol(protocol) ? 2 : 0;
}

namespace {

bool HasNarrowModes(uint8_t protocol) {
  // Only these two protocols accept mode numbers with bit 0x80 set as narrow variants of a base
  // slot.
  return protocol == YAESU_8x7_PROTOCOL || protocol == YAESU_847_PROTOCOL;
}

// The number of usable slots of a row: never more than it has.
int SlotCount(const TCatProtocolItem& row) {
  // Clamps number_of_modes into 0 to NUMB_OF_MODE_SLOTS, so a row never indexes past its modes
  // array.
  if (row.number_of_modes < 0) return 0;
  return row.number_of_modes < NUMB_OF_MODE_SLOTS ? row.number_of_modes : NUMB_OF_MODE_SLOTS;
}

}  // namespace

const char* TConstants_Zel::GetModeCaption(uint8_t protocol, int mode) {
  const TCatProtocolItem* row = FindCatProtocol(protocol);
  if (row == nullptr || mode < 0) return nullptr;
  const int slots = SlotCount(*row);
  // A plain mode indexes its slot directly and may return nullptr for a NO_MODE slot.
  if (mode < slots) return row->modes[mode].caption;
  // Drops bit 0x80 to get the base slot. Example: with YAESU_8x7_PROTOCOL, mode 0x82 gives slot 2
  // and "CW(N)", while mode 0x85 gives slot 5, whose narrow caption is null.
  const int narrow = mode & 0x7F;
  // The slot must exist in the protocol row and in the 13-entry caption array. YAESU_847_PROTOCOL
  // has 9 slots, so only narrow slots 0 to 8 resolve for it.
  if (HasNarrowModes(protocol) && narrow < slots && narrow < 13)
    return YAESU_8x7_NARROW_MODE_CAPTIONS[narrow];
  return nullptr;
}

uint8_t TConstants_Zel::GetFrMode(uint8_t rigType, uint8_t protocol, int mode) {
  const TCatProtocolItem* row = FindCatProtocol(protocol);
  if (row == nullptr || mode < 0) return 0;
  const int slots = SlotCount(*row);
  if (mode < slots) {
    const uint8_t fr = row->modes[mode].fr_mode;
    // For rig code 68, an FR code of 2 is reported as 3; every other rig gets the table value.
    return rigType == 68 && fr == 2 ? 3 : fr;
  }
  const int narrow = mode & 0x7F;
  // A narrow mode reuses its base slot's FR code, without the rig 68 adjustment. Example:
  // YAESU_8x7_PROTOCOL mode 0x88 gives slot 8, FR code 0x80.
  if (HasNarrowModes(protocol) && narrow < slots) return row->modes[narrow].fr_mode;
  // An unknown protocol, a negative mode or an out-of-range slot all yield 0.
  return 0;
}

// ---------------------------------------------------------------- index lookups

int TConstants_Zel::GetIndexOfThisBps(uint32_t bps) {
  // Matches by bps value, so 0 finds the "None" row at position 0.
  return IndexWhere(BAUD_RATE_LIST, [bps](const TBaudRateItem& row) { return row.bps == bps; });
}

int TConstants_Zel::GetIndexOfThisBaudRate(uint8_t code) {
  // Matches the code column; GetDefaultCatBps uses this to turn a rig's default code into a row.
  return IndexWhere(BAUD_RATE_LIST, [code](const TBaudRateItem& row) { return row.code == code; });
}

int TConstants_Zel::GetIndexOfThisCatProtocol(uint8_t code) {
  // Returns the table position of the protocol code, or -1. FindCatProtocol builds on this lookup.
  return IndexWhere(CAT_PROTOCOL_LIST,
                    [code](const TCatProtocolItem& row) { return row.code == code; });
}

int TConstants_Zel::GetIndexOfThisFullRigInterface(uint8_t code) {
  // Matches the full column, the code that rig rows store as default_full_rig_interface, not the
  // level-converter code.
  return IndexWhere(FULL_RIG_INTERFACE_LIST,
                    [code](const TFullRigInterfaceItem& row) { return row.full == code; });
}

int TConstants_Zel::GetIndexOfThisCwPttSource(uint8_t code) {
  // Position in CW_PTT_SOURCE_LIST without the RTS/CTS filter; GetFilteredIndexOfThisCwPttSource
  // gives the filtered one.
  return CodeIndex(CW_PTT_SOURCE_LIST, code);
}

int TConstants_Zel::GetIndexOfThisAntennaSwitchType(uint8_t code) {
  // Matches switch_type, which differs from the table position; for example, code 11 sits at
  // position 2.
  return IndexWhere(ANTENNA_SWITCH_LIST,
                    [code](const TAntennaSwitchTypeItem& row) { return row.switch_type == code; });
}

int TConstants_Zel::GetIndexOfThisMultiOutMode(uint8_t code) {
  // Table position of the multi-output code, or -1.
  return CodeIndex(MULTI_OUT_LIST, code);
}

int TConstants_Zel::GetIndexOfThisProtGroupSize(uint8_t code) {
  // Table position of the group-size code, or -1.
  return CodeIndex(PROT_GROUP_SIZE_LIST, code);
}

int TConstants_Zel::GetIndexOfThisFreqInterval(uint8_t code) {
  // Bit 0x80 of the stored code is ignored when matching. Example: 0xBA and 0x3A both find "1.00
  // kHz" at position 0, since 0x3A means 10^(3-2) kHz / 10.
  return CodeIndex(FREQ_INTERVAL_LIST, static_cast<uint8_t>(code & 0x7F));
}

// ---------------------------------------------------------------- list rules

namespace {

auto CatRigRule() {
  // Admits rigs with band_data 0, which is every row except the band data input row, so CAT
  // positions run one lower than table positions. Example: rig code 68 is at table position 1 but
  // CAT position 0.
  return Rule(TConstants_Zel::RIG_TYPE_LIST,
              [](const TRigTypeItem& row, int) { return row.band_data == 0; });
}

// A rig without a row offers nothing.
uint32_t RigMask(uint8_t rig, uint32_t TRigTypeItem::*mask) {
  const TRigTypeItem* row = TConstants_Zel::FindRigType(rig);
  // Reads one mask column through a member pointer, so a single helper serves all three mask
  // columns.
  return row != nullptr ? row->*mask : 0;
}

auto CatBaudRateRule(uint8_t rig) {
  // Baud rows offered for a rig are those set in its baud_rate_mask, in table order. Both the
  // builder and the filtered lookups use this one rule.
  return InMask(TConstants_Zel::BAUD_RATE_LIST, RigMask(rig, &TRigTypeItem::baud_rate_mask));
}

auto CatProtocolRule(uint8_t rig) {
  // Protocol rows offered for a rig come from its cat_protocol_mask; most rigs offer just one
  // protocol row.
  return InMask(TConstants_Zel::CAT_PROTOCOL_LIST, RigMask(rig, &TRigTypeItem::cat_protocol_mask));
}

auto FullRigInterfaceRule(uint8_t rig) {
  // Interface rows come from full_rig_interface_mask. Positions in this list count only the
  // admitted interface rows.
  return InMask(TConstants_Zel::FULL_RIG_INTERFACE_LIST,
                RigMask(rig, &TRigTypeItem::full_rig_interface_mask));
}

// The amplifier's CI-V stream runs at 1200 to 9600 bps.
auto IcomPw1BaudRateRule() {
  // Range(B_1200, B_9600) is bits 1 to 4, so the list offers 1200, 2400, 4800 and 9600, with
  // "None" left out.
  return InMask(TConstants_Zel::BAUD_RATE_LIST, Range(B_1200, B_9600));
}

// With RTS/CTS in use the COM port's control lines are taken.
auto CwPttSourceRule(bool respectCts) {
  return Rule(TConstants_Zel::CW_PTT_SOURCE_LIST, [respectCts](const TCodeItem& row, int) {
    // With respectCts false, every row is offered.
    return !(respectCts && row.code == COM_CW_PTT_SOURCE);
  });
}

}  // namespace

// ---------------------------------------------------------------- list builders

TRigTypeChoices TConstants_Zel::BuildRigTypeChoices() { return AllOf(RIG_TYPE_LIST).Choices(); }

// Leaves out the band data row, so positions agree with GetCatFilteredIndexOfThisRigType.
TRigTypeChoices TConstants_Zel::BuildCatRigTypeChoices() { return CatRigRule().Choices(); }

TBaudRateChoices TConstants_Zel::BuildCatBaudRateChoices(uint8_t rig) {
  // Empty when the rig code has no row, since its mask is then 0.
  return CatBaudRateRule(rig).Choices();
}

TCatProtocolChoices TConstants_Zel::BuildCatProtocolChoices(uint8_t rig) {
  // Holds only the protocols the rig's mask admits; GetFilteredIndexOfThisCatProtocol returns
  // positions in this list.
  return CatProtocolRule(rig).Choices();
}

TFullRigInterfaceChoices TConstants_Zel::BuildFullRigInterfaceChoices(uint8_t rig) {
  // Holds only the interfaces the rig's mask admits, in FULL_RIG_INTERFACE_LIST order.
  return FullRigInterfaceRule(rig).Choices();
}

TBaudRateChoices TConstants_Zel::BuildIcomPw1BaudRateChoices() {
  // Fixed four-entry list from 1200 to 9600 bps, the same for every rig.
  return IcomPw1BaudRateRule().Choices();
}

TCodeChoices TConstants_Zel::BuildCwPttSourceChoices(bool respectCts) {
  // With respectCts set, the list holds "None" and "LPT", so "LPT" sits at position 1 instead of
  // 2.
  return CwPttSourceRule(respectCts).Choices();
}

TModeChoices TConstants_Zel::BuildModeChoices(uint8_t protocol, bool skipEmpty) {
  TModeChoices choices;
  const TCatProtocolItem* row = FindCatProtocol(protocol);
  // An unknown protocol gives an empty list.
  if (row == nullptr) return choices;
  const int slots = SlotCount(*row);
  // Each choice carries its mode number, so list positions need not equal mode numbers once
  // entries are skipped.
  for (int m = 0; m < slots; ++m) {
    const char* caption = row->modes[m].caption;
    // skipEmpty drops only null captions. Without it, null slots become empty entries, and
    // positions equal slot numbers.
    if (skipEmpty && caption == nullptr) continue;
    choices.push_back({wxString(caption != nullptr ? caption : ""), m});
  }
  // Narrow entries follow all plain ones and carry the base slot with bit 0x80 set, the form
  // GetModeCaption and GetFrMode decode. Example: YAESU_8x7_PROTOCOL with skipEmpty gives 9 plain
  // and 9 narrow entries.
  if (HasNarrowModes(protocol)) {
    // Bounded by both the protocol's slot count and the 13 narrow captions, so YAESU_847_PROTOCOL
    // stops at slot 8.
    for (int m = 0; m < slots && m < 13; ++m) {
      const char* caption = YAESU_8x7_NARROW_MODE_CAPTIONS[m];
      if (skipEmpty && caption == nullptr) continue;
      choices.push_back({wxString(caption != nullptr ? caption : ""), m | 0x80});
    }
  }
  return choices;
}

TAntennaSwitchChoices TConstants_Zel::BuildAntennaSwitchTypeChoices() {
  // Lists every switch row in table order, so positions are table positions, the same ones
  // GetIndexOfThisAntennaSwitchType returns.
  return AllOf(ANTENNA_SWITCH_LIST).Choices();
}

TCodeChoices TConstants_Zel::BuildProtGroupSizeChoices() {
  // Unfiltered list: positions are the same ones GetIndexOfThisProtGroupSize returns.
  return AllOf(PROT_GROUP_SIZE_LIST).Choices();
}

TCodeChoices TConstants_Zel::BuildPulseFreqIntervalChoices() {
  // Unfiltered list: positions are the same ones GetIndexOfThisFreqInterval returns.
  return AllOf(FREQ_INTERVAL_LIST).Choices();
}

// ---------------------------------------------------------------- filtered lookups

int TConstants_Zel::GetCatFilteredIndexOfThisRigType(uint8_t type) {
  // Position in the list from BuildCatRigTypeChoices, or -1 for the band data row or an unknown
  // code.
  return CatRigRule().PositionOf([type](const TRigTypeItem& row) { return row.rig_type == type; });
}

int TConstants_Zel::GetFilteredIndexOfThisCatBps(uint32_t bps, uint8_t rig) {
  // Looks up by bps value in the rig's filtered baud list; -1 when the rig does not offer that
  // rate.
  return CatBaudRateRule(rig).PositionOf([bps](const TBaudRateItem& row) { return row.bps == bps; });
}

int TConstants_Zel::GetFilteredIndexOfThisCatBaudRate(uint8_t code, uint8_t rig) {
  // Same list as the bps lookup, matched by baud code instead.
  return CatBaudRateRule(rig).PositionOf(
      [code](const TBaudRateItem& row) { return row.code == code; });
}

int TConstants_Zel::GetFilteredIndexOfThisCatProtocol(uint8_t code, uint8_t rig) {
  // Position within the rig's filtered protocol list, or -1 when the rig does not offer the code.
  return CatProtocolRule(rig).PositionOf(
      [code](const TCatProtocolItem& row) { return row.code == code; });
}

int TConstants_Zel::GetFilteredIndexOfThisFullRigInterface(uint8_t code, uint8_t rig) {
  // Matches the full interface code within the rig's filtered list.
  return FullRigInterfaceRule(rig).PositionOf(
      [code](const TFullRigInterfaceItem& row) { return row.full == code; });
}

int TConstants_Zel::GetFilteredIndexOfThisIcomPw1BaudRate(uint8_t code, uint8_t /*rig*/) {
  // The rig argument is ignored, because this list is the same for every rig.
  return IcomPw1BaudRateRule().PositionOf(
      [code](const TBaudRateItem& row) { return row.code == code; });
}

int TConstants_Zel::GetFilteredIndexOfThisCwPttSource(uint8_t code, bool respectCts) {
  // Must be called with the same respectCts as BuildCwPttSourceChoices; otherwise the index points
  // into a different list.
  return CwPttSourceRule(respectCts).PositionOf(
      [code](const TCodeItem& row) { return row.code == code; });
}
