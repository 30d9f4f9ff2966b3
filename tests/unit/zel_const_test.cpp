// Band decoder option tables: rules that hold across every row, a few whole
// rows as golden values, the edge cases of the lookups, and the filtered
// lists against their indices.
#include "Zel_const.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Z = TConstants_Zel;

// Turns a null C string into the text "<null>" so possibly-null captions can be compared and
// printed by EXPECT_EQ; a null caption and an empty caption therefore compare unequal ("<null>"
// against "").
std::string Str(const char* text) {
  return text != nullptr ? std::string(text) : std::string("<null>");
}

// Copies the caption of each choice, through ToStdString, into a vector so that a whole built list
// can be compared with one expected vector of strings; it works for any container whose elements
// have such a caption.
template <typename Choices>
std::vector<std::string> Captions(const Choices& choices) {
  std::vector<std::string> captions;
  for (const auto& choice : choices) captions.push_back(choice.caption.ToStdString());
  return captions;
}

// Row counts of three tables, used later as mask widths: a rig mask shifted right by one of these
// must be zero, so no bit may sit at or beyond the last row of its list.
constexpr int BAUD_ROWS = 8;
constexpr int INTERFACE_ROWS = 7;
constexpr int PROTOCOL_ROWS = 27;

// ---------------------------------------------------------------- sizes and codes

TEST(ZelTables, RowCounts) {
  // Three tables are counted with CountRows and others through the class's count methods; the
  // counts must agree with the constants above, since later tests use them as bit widths.
  EXPECT_EQ(CountRows(Z::BAUD_RATE_LIST), BAUD_ROWS);
  EXPECT_EQ(CountRows(Z::FULL_RIG_INTERFACE_LIST), INTERFACE_ROWS);
  EXPECT_EQ(CountRows(Z::CW_PTT_SOURCE_LIST), 3);
  EXPECT_EQ(Z::RigTypeCount(), 80);
  EXPECT_EQ(Z::CatProtocolCount(), PROTOCOL_ROWS);
  EXPECT_EQ(Z::AntennaSwitchTypeCount(), 13);
  EXPECT_EQ(CountRows(Z::MULTI_OUT_LIST), 7);
  EXPECT_EQ(CountRows(Z::PROT_GROUP_SIZE_LIST), 6);
  EXPECT_EQ(CountRows(Z::FREQ_INTERVAL_LIST), 21);
}

TEST(ZelTables, CodesAreUniqueInEveryTable) {
  // Walks a table up to its row with a null caption and puts each row's code into a set; insert
  // reports false on a repeat, and the caption of the repeated row is streamed into the failure
  // message.
  auto unique = [](auto table, auto code) {
    std::set<int> seen;
    for (int i = 0; table[i].caption != nullptr; ++i)
      EXPECT_TRUE(seen.insert(code(table[i])).second) << table[i].caption;
  };
  unique(Z::RIG_TYPE_LIST, [](const TRigTypeItem& r) { return r.rig_type; });
  unique(Z::CAT_PROTOCOL_LIST, [](const TCatProtocolItem& r) { return r.code; });
  unique(Z::BAUD_RATE_LIST, [](const TBaudRateItem& r) { return r.code; });
  // Interface rows are keyed by their full field and switch rows by switch_type, not by a field
  // called code.
  unique(Z::FULL_RIG_INTERFACE_LIST, [](const TFullRigInterfaceItem& r) { return r.full; });
  unique(Z::ANTENNA_SWITCH_LIST, [](const TAntennaSwitchTypeItem& r) { return r.switch_type; });
  unique(Z::MULTI_OUT_LIST, [](const TCodeItem& r) { return r.code; });
  unique(Z::PROT_GROUP_SIZE_LIST, [](const TCodeItem& r) { return r.code; });
  unique(Z::FREQ_INTERVAL_LIST, [](const TCodeItem& r) { return r.code; });
}

TEST(ZelTables, SecondBaudRateCodes) {
  // Pins the exact values of three second-table baud constants, so a change to any of them fails
  // here.
  EXPECT_EQ(T2_BAUD_RATE_600, 64384);
  EXPECT_EQ(T2_BAUD_RATE_9600, 65464);
  EXPECT_EQ(T2_BAUD_RATE_230400, 65533);
}

// ---------------------------------------------------------------- rigs over every row

TEST(ZelRigTable, MasksSelectListPositionsInsideTheirLists) {
  // Visits every rig row by position, from 0 to RigTypeCount minus one.
  for (int i = 0; i < Z::RigTypeCount(); ++i) {
    const TRigTypeItem& r = Z::RIG_TYPE_LIST[i];
    SCOPED_TRACE(r.caption);
    // Shifting by the list length leaves only bits past the last row. Example: the ORION II mask
    // 0x80 (bit 7, 57600) shifted by 8 gives 0, while a bit 8 would survive and fail.
    EXPECT_EQ(r.baud_rate_mask >> BAUD_ROWS, 0u);
    EXPECT_EQ(r.full_rig_interface_mask >> INTERFACE_ROWS, 0u);
    EXPECT_EQ(r.cat_protocol_mask >> PROTOCOL_ROWS, 0u);
    // The list lengths equal the number of mask bits: positions, not codes.
    EXPECT_EQ(Z::BuildCatBaudRateChoices(r.rig_type).size(),
              static_cast<size_t>(__builtin_popcount(r.baud_rate_mask)));
    EXPECT_EQ(Z::BuildCatProtocolChoices(r.rig_type).size(),
              static_cast<size_t>(__builtin_popcount(r.cat_protocol_mask)));
    EXPECT_EQ(Z::BuildFullRigInterfaceChoices(r.rig_type).size(),
              static_cast<size_t>(__builtin_popcount(r.full_rig_interface_mask)));
  }
}

// For every rig the default interface must be among its offered interfaces; rows with band data
// must have empty baud and protocol masks and NONE defaults, and skip the remaining checks.
TEST(ZelRigTable, EveryCatRigAdmitsItsDefaults) {
  for (int i = 0; i < Z::RigTypeCount(); ++i) {
    const TRigTypeItem& r = Z::RIG_TYPE_LIST[i];
    SCOPED_TRACE(r.caption);
    EXPECT_GE(Z::GetFilteredIndexOfThisFullRigInterface(r.default_full_rig_interface, r.rig_type),
              0);
    if (r.band_data != 0) {
      // The band data source: no baud rate and no protocol at all.
      EXPECT_EQ(r.baud_rate_mask, 0u);
      EXPECT_EQ(r.cat_protocol_mask, 0u);
      EXPECT_EQ(r.default_baud_rate, NONE_BAUD_RATE);
      EXPECT_EQ(r.default_cat_protocol, NONE_PROTOCOL);
      continue;
    }
    // The default protocol of each CAT rig must appear in that rig's filtered protocol list, so a
    // dialog can preselect it.
    EXPECT_GE(Z::GetFilteredIndexOfThisCatProtocol(r.default_cat_protocol, r.rig_type), 0);
    // A default outside BAUD_RATE_LIST (code 2 of the ORION II) cannot be offered.
    if (Z::GetIndexOfThisBaudRate(r.default_baud_rate) >= 0)
      EXPECT_GE(Z::GetFilteredIndexOfThisCatBaudRate(r.default_baud_rate, r.rig_type), 0);
    else
      EXPECT_EQ(r.rig_type, 94);
  }
}

// Positions 0 and last are left out of the loop: the band data row offers no protocol, and the
// custom row offers all protocols but None.
TEST(ZelRigTable, EachRigButTheFirstAndLastOffersExactlyItsDefaultProtocol) {
  const int last = Z::RigTypeCount() - 1;
  for (int i = 1; i < last; ++i) {
    const TRigTypeItem& r = Z::RIG_TYPE_LIST[i];
    SCOPED_TRACE(r.caption);
    const TCatProtocolChoices choices = Z::BuildCatProtocolChoices(r.rig_type);
    // ASSERT ends the whole test on the first rig with a wrong count, so choices[0] is never read
    // from an empty list.
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].item->code, r.default_cat_protocol);
  }
  // The table starts with the band data rig (code 255) and ends with the custom rig (code 0).
  EXPECT_EQ(Z::RIG_TYPE_LIST[0].rig_type, 255);
  EXPECT_EQ(Z::RIG_TYPE_LIST[last].rig_type, 0);
  // The custom mask 0x07FFFFFE sets bits 1 to 26 and leaves bit 0 (None) clear, which gives 27 - 1
  // = 26 choices, the first being row 1, "Icom general".
  const TCatProtocolChoices custom = Z::BuildCatProtocolChoices(0);
  ASSERT_EQ(custom.size(), static_cast<size_t>(PROTOCOL_ROWS - 1));
  EXPECT_EQ(custom.front().caption, "Icom general");
}

TEST(ZelRigTable, IcomAddressesBelongToIcomProtocolsAndNoRowSetsTheUnusedFlags) {
  for (int i = 0; i < Z::RigTypeCount(); ++i) {
    const TRigTypeItem& r = Z::RIG_TYPE_LIST[i];
    SCOPED_TRACE(r.caption);
    // A rig whose default protocol is not Icom has address 0; an Icom default needs a nonzero
    // address, except on the custom row, whose default protocol 2 is in the Icom family while its
    // address is 0x00.
    if (!Z::IsIcomProtocol(r.default_cat_protocol)) EXPECT_EQ(r.default_icom_address, 0);
    else if (r.rig_type != 0) EXPECT_NE(r.default_icom_address, 0);
    // No row may set any bit of this mask.
    EXPECT_EQ(r.rig_flags & 0x01000387u, 0u);
    // band_data is 1 on the row with code 255 and 0 on every other row.
    EXPECT_EQ(r.band_data, r.rig_type == 255 ? 1 : 0);
  }
}

TEST(ZelRigTable, GoldenRows) {
  // Mirrors the fields of TRigTypeItem that are checked, in the order of the checks below.
  struct Row {
    const char* caption;
    uint8_t code, bandData;
    uint32_t bauds;
    uint8_t defaultBaud;
    uint32_t protocols;
    uint8_t defaultProtocol;
    uint32_t interfaces;
    uint8_t defaultInterface, address;
    uint32_t flags;
  };
  // Baud bits by list position: None 0, 1200 1, 2400 2, 4800 3, 9600 4, 19200 5, 38400 6, 57600 7.
  // Interface bits: None 0, CI-V 1, IF232 2, IF232+RTS/CTS 3, RS232 4, RS232+RTS/CTS 5, FIF 6.
  // Protocol bits: row positions of the protocol list (Icom IC-7800 4, Kenwood general 6,
  // TenTec Orion 7, Yaesu FT-8x7 17).
  const Row rows[] = {
      {"PC (LPT port) or Yaesu BAND DATA", 255, 1, 0x00, 0, 0x0, 0, 0x7E, 4, 0x00, 0x00000000},
      {"Icom IC-756 ProIII", 74, 0, 0x3E, 244, 1u << 4, 52, 0x02, 1, 0x6E, 0x00550020},
      {"Kenwood TS 940", 81, 0, 0x1F, 232, 1u << 6, 1, 0x0C, 2, 0x00, 0x00770030},
      {"Ten-Tec ORION II", 94, 0, 0x80, 2, 1u << 7, 32, 0x30, 5, 0x00, 0x00000068},
      {"Yaesu FT-817", 41, 0, 0x58, 232, 1u << 17, 6, 0x40, 6, 0x00, 0x00550000},
      {"(custom settings)", 0, 0, 0xFE, 160, 0x07FFFFFE, 2, 0x7E, 1, 0x00, 0x00000000},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.caption);
    // Rows are found by rig code through FindRigType, not by position, so reordering the table
    // does not break this test; the ASSERT stops before a null row is dereferenced.
    const TRigTypeItem* r = Z::FindRigType(e.code);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Str(r->caption), e.caption);
    EXPECT_EQ(r->band_data, e.bandData);
    EXPECT_EQ(r->baud_rate_mask, e.bauds);
    EXPECT_EQ(r->default_baud_rate, e.defaultBaud);
    EXPECT_EQ(r->cat_protocol_mask, e.protocols);
    EXPECT_EQ(r->default_cat_protocol, e.defaultProtocol);
    EXPECT_EQ(r->full_rig_interface_mask, e.interfaces);
    EXPECT_EQ(r->default_full_rig_interface, e.defaultInterface);
    EXPECT_EQ(r->default_icom_address, e.address);
    EXPECT_EQ(r->rig_flags, e.flags);
  }
}

TEST(ZelRigTable, ListOrderAtTheEnds) {
  // The full rig list keeps table order, with the band data row at index 0 and the custom row
  // last.
  const TRigTypeChoices rigs = Z::BuildRigTypeChoices();
  ASSERT_EQ(rigs.size(), 80u);
  EXPECT_EQ(rigs[1].caption, "Elecraft K2");
  EXPECT_EQ(rigs[78].caption, "Barrett 900");
  // The CAT list drops only the band data row, so every other rig moves down by one: the K2 (code
  // 68) goes from index 1 to 0, the custom row from 79 to 78, and 255 is not found.
  const TRigTypeChoices cat = Z::BuildCatRigTypeChoices();
  ASSERT_EQ(cat.size(), 79u);
  EXPECT_EQ(cat[0].caption, "Elecraft K2");
  EXPECT_EQ(Z::GetCatFilteredIndexOfThisRigType(68), 0);
  EXPECT_EQ(Z::GetCatFilteredIndexOfThisRigType(255), -1);
  EXPECT_EQ(Z::GetCatFilteredIndexOfThisRigType(0), 78);
}

// ---------------------------------------------------------------- rig accessors

TEST(ZelRigAccessors, UnknownRig) {
  // Code 200 has no row. Most accessors then return zero or an empty string, but GetHasFrMode
  // returns 1, and GetWhatShow and GetWhatTake return the whole masks 0x000F0000 and 0x00F00000.
  const uint8_t unknown = 200;
  ASSERT_EQ(Z::GetIndexOfThisRigType(unknown), -1);
  EXPECT_EQ(Z::GetRigCaption(unknown), "");
  EXPECT_EQ(Z::GetDefaultCatBaudRate(unknown), 0);
  EXPECT_EQ(Z::GetDefaultCatProtocol(unknown), 0);
  EXPECT_EQ(Z::GetDefaultFullRigInterface(unknown), 0);
  EXPECT_EQ(Z::GetDefaultIcomAddress(unknown), 0);
  EXPECT_EQ(Z::GetDefaultCatBps(unknown), 0u);
  EXPECT_EQ(Z::IsModeForced(unknown), 0u);
  EXPECT_EQ(Z::GetForcedMode(unknown), 0u);
  EXPECT_EQ(Z::GetHasDualReceive(unknown), 0u);
  EXPECT_EQ(Z::GetInvertedFsk(unknown), 0u);
  EXPECT_EQ(Z::GetOrionFlag(unknown), 0u);
  EXPECT_EQ(Z::GetShowModeButtons(unknown), 0u);
  EXPECT_EQ(Z::GetFt9000PatchFlag(unknown), 0u);
  EXPECT_EQ(Z::GetOverwriteBaudRateFlag(unknown, 57600), 0u);
  EXPECT_EQ(Z::GetHasFrMode(unknown, 2), 1u);
  EXPECT_EQ(Z::GetWhatShow(unknown), 0x000F0000u);
  EXPECT_EQ(Z::GetWhatTake(unknown), 0x00F00000u);
  // Its dependent lists are empty, so no index into them exists.
  EXPECT_TRUE(Z::BuildCatBaudRateChoices(unknown).empty());
  EXPECT_TRUE(Z::BuildCatProtocolChoices(unknown).empty());
  EXPECT_TRUE(Z::BuildFullRigInterfaceChoices(unknown).empty());
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatBaudRate(BAUD_RATE_9600, unknown), -1);
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatProtocol(ICOM_GENERAL_PROTOCOL, unknown), -1);
  EXPECT_EQ(Z::GetFilteredIndexOfThisFullRigInterface(FULL_CIV_INTERFACE, unknown), -1);
}

TEST(ZelRigAccessors, KnownRigs) {
  EXPECT_EQ(Z::GetRigCaption(74), "Icom IC-756 ProIII");
  // The ORION II default baud code 2 is not in the baud list, so no bps value is found and 0 comes
  // back, the same as for the band data rig.
  EXPECT_EQ(Z::GetDefaultCatBps(74), 9600u);
  EXPECT_EQ(Z::GetDefaultCatBps(94), 0u);  // ORION II: code 2 is not in the baud list
  EXPECT_EQ(Z::GetDefaultCatBps(255), 0u);
  EXPECT_EQ(Z::GetOrionFlag(64), 0x40u);
  EXPECT_EQ(Z::GetHasDualReceive(75), 0x08u);  // IC-7800
  EXPECT_EQ(Z::GetInvertedFsk(81), 0x10u);     // TS 940
  // For rig 74, GetHasFrMode(…, 2) returns the flag bit 0x20 from rig_flags 0x00550020; for the K2
  // it is 0 with argument 2 and 1 with argument 1.
  EXPECT_EQ(Z::GetHasFrMode(74, 2), 0x20u);
  EXPECT_EQ(Z::GetHasFrMode(68, 2), 0u);
  EXPECT_EQ(Z::GetHasFrMode(68, 1), 1u);
  EXPECT_EQ(Z::GetWhatShow(64), 0x00000040u);
  // Both values are fields of the ProIII flags 0x00550020: masking with 0x000F0000 leaves
  // 0x00050000, and masking with 0x00F00000 leaves 0x00500000.
  EXPECT_EQ(Z::GetWhatShow(74), 0x00050000u);
  EXPECT_EQ(Z::GetWhatTake(74), 0x00500000u);
  EXPECT_EQ(Z::GetOverwriteBaudRateFlag(74, 9600), 0u);
}

TEST(ZelRigAccessors, NoRigCodesAndVfoCaptions) {
  // Tries all 256 codes: IsNoRig is true for 248 to 251 and for 254 only, and none of those codes
  // has a table row.
  for (int code = 0; code < 256; ++code) {
    const bool noRig = code == 248 || code == 249 || code == 250 || code == 251 || code == 254;
    EXPECT_EQ(Z::IsNoRig(static_cast<uint8_t>(code)), noRig) << code;
    if (noRig) EXPECT_EQ(Z::GetIndexOfThisRigType(static_cast<uint8_t>(code)), -1);
  }
  // The VFO caption depends on both the rig and the VFO index; index 3 on rig 64 and any index on
  // a no-rig code give an empty string.
  EXPECT_EQ(Z::GetVfoCaption(74, 0), "operating:");
  EXPECT_EQ(Z::GetVfoCaption(74, 2), "VFO B:");
  EXPECT_EQ(Z::GetVfoCaption(64, 0), "main TX:");
  EXPECT_EQ(Z::GetVfoCaption(94, 2), "sub RX:");
  EXPECT_EQ(Z::GetVfoCaption(64, 3), "");
  EXPECT_EQ(Z::GetVfoCaption(248, 0), "");
}

// ---------------------------------------------------------------- protocols

TEST(ZelProtocolTable, SlotsBeyondTheModeCountAreEmpty) {
  // For each protocol, the mode count must fit in the slot array, and every slot past that count
  // must hold a null caption and fr_mode 0; the ASSERTs check the range before modes[m] is read.
  for (int i = 0; i < Z::CatProtocolCount(); ++i) {
    const TCatProtocolItem& p = Z::CAT_PROTOCOL_LIST[i];
    SCOPED_TRACE(p.caption);
    ASSERT_GE(p.number_of_modes, 0);
    ASSERT_LE(p.number_of_modes, NUMB_OF_MODE_SLOTS);
    for (int m = p.number_of_modes; m < NUMB_OF_MODE_SLOTS; ++m) {
      EXPECT_EQ(p.modes[m].caption, nullptr);
      EXPECT_EQ(p.modes[m].fr_mode, 0);
    }
  }
}

TEST(ZelProtocolTable, GoldenRows) {
  // Expected mode slot: its caption, which may be null for a gap, and its fr_mode value.
  struct Mode {
    const char* caption;
    uint8_t fr;
  };
  struct Row {
    int position;
    const char* caption;
    uint8_t code;
    uint32_t flags;
    std::vector<Mode> modes;
  };
  // Rows are taken by position in CAT_PROTOCOL_LIST. Null captions inside a row, such as Kenwood
  // slots 0 and 8, are gaps that still count toward number_of_modes.
  const Row rows[] = {
      {0, "None", 0, 0x000, {}},
      {6, "Kenwood general", 1, 0x127,
       {{nullptr, 0}, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0}, {"FM", 0x80}, {"AM", 1}, {"FSK", 2},
        {"CW-R", 0}, {nullptr, 0}, {"FSK-R", 2}}},
      {17, "Yaesu FT-8x7", 6, 0x042,
       {{"LSB", 0x80}, {"USB", 0x80}, {"CW", 0}, {"CWR", 0}, {"AM", 1}, {nullptr, 0}, {"WFM", 1},
        {nullptr, 0}, {"FM", 0x80}, {nullptr, 0}, {"DIG", 3}, {nullptr, 0}, {"PKT", 3}}},
      {25, "Yaesu FT-450", 67, 0x127,
       {{nullptr, 0}, {"LSB", 0x80}, {"USB", 0x80}, {"CW", 0}, {"FM", 1}, {"AM", 1},
        {"DATA(RTTY-LSB)", 2}, {"CW-R", 0}, {"USER-L", 3}, {"DATA(RTTY-USB)", 2}, {"PKT-FM", 3},
        {"FM-N", 0x80}, {"USER-L", 3}}},
      {26, "Barrett 900", 48, 0x003,
       {{"J3E-LSB", 0x80}, {"J3E-USB", 0x80}, {"H3E", 1}, {"F1B", 2}, {"J2A", 0}}},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.caption);
    const TCatProtocolItem& p = Z::CAT_PROTOCOL_LIST[e.position];
    EXPECT_EQ(Str(p.caption), e.caption);
    EXPECT_EQ(p.code, e.code);
    EXPECT_EQ(p.protocol_flags, e.flags);
    // ASSERT on the count first, so the slot loop never reads past the expected vector.
    ASSERT_EQ(p.number_of_modes, static_cast<int>(e.modes.size()));
    for (size_t m = 0; m < e.modes.size(); ++m) {
      EXPECT_EQ(Str(p.modes[m].caption), Str(e.modes[m].caption)) << m;
      EXPECT_EQ(p.modes[m].fr_mode, e.modes[m].fr) << m;
    }
  }
}

TEST(ZelProtocolTable, Families) {
  // Icom and Yaesu family codes; Yaesu protocols default to 2 stop bits and every other protocol
  // returns 0.
  const std::set<int> icom = {2, 3, 51, 52};
  const std::set<int> yaesu = {4, 10, 5, 11, 14, 6, 12, 7, 8, 9};
  for (int i = 0; i < Z::CatProtocolCount(); ++i) {
    const uint8_t code = Z::CAT_PROTOCOL_LIST[i].code;
    SCOPED_TRACE(Z::CAT_PROTOCOL_LIST[i].caption);
    EXPECT_EQ(Z::IsIcomProtocol(code), icom.count(code) == 1);
    EXPECT_EQ(Z::IsYaesuProtocol(code), yaesu.count(code) == 1);
    EXPECT_EQ(Z::GetDefaultStopBits(code), yaesu.count(code) == 1 ? 2 : 0);
    EXPECT_EQ(Z::IsKenwoodProtocol(code), code == KENWOOD_GENERAL_PROTOCOL);
  }
  // The new Yaesu protocols share the Kenwood flags but are not Kenwood.
  EXPECT_EQ(Z::GetProtocolFlags(NEW_YAESU_950_PROTOCOL),
            Z::GetProtocolFlags(KENWOOD_GENERAL_PROTOCOL));
  EXPECT_FALSE(Z::IsKenwoodProtocol(NEW_YAESU_950_PROTOCOL));
  // An unknown protocol code gives zero flags and zero modes.
  EXPECT_EQ(Z::GetProtocolFlags(200), 0u);
  EXPECT_EQ(Z::GetNumberOfModes(200), 0);
}

TEST(ZelProtocolTable, ModeCaptionsAndFrModes) {
  const struct {
    uint8_t protocol;
    int mode;
    const char* caption;
  } cases[] = {
      {YAESU_8x7_PROTOCOL, 0x8C, "PKT(N)"},
      {YAESU_8x7_PROTOCOL, 0x85, nullptr},
      {YAESU_847_PROTOCOL, 0x85, nullptr},
      {YAESU_847_PROTOCOL, 0x80, "LSB(N)"},
      {YAESU_847_PROTOCOL, 0x89, nullptr},  // beyond the FT-847's nine modes
      {ICOM_GENERAL_PROTOCOL, 0x8C, nullptr},
      {ICOM_GENERAL_PROTOCOL, 6, ""},
      {KENWOOD_GENERAL_PROTOCOL, 0, nullptr},
      {KENWOOD_GENERAL_PROTOCOL, 9, "FSK-R"},
      {KENWOOD_GENERAL_PROTOCOL, 10, nullptr},
      {200, 0, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Str(Z::GetModeCaption(c.protocol, c.mode)), Str(c.caption))
        << int(c.protocol) << " " << c.mode;
  // The result depends on the rig as well as on the protocol: the same Icom mode 4 gives 2 for rig
  // 0 and 3 for the K2.
  EXPECT_EQ(Z::GetFrMode(0, ICOM_GENERAL_PROTOCOL, 4), 2);
  EXPECT_EQ(Z::GetFrMode(68, ICOM_GENERAL_PROTOCOL, 4), 3);  // the K2 reports data for RTTY
  EXPECT_EQ(Z::GetFrMode(68, ICOM_GENERAL_PROTOCOL, 3), 0);
  // The narrow bit is ignored here: 0x8A reads slot 10, "DIG", whose fr_mode is 3; on Icom, 0x80
  // gives 0.
  EXPECT_EQ(Z::GetFrMode(0, YAESU_8x7_PROTOCOL, 0x8A), 3);
  EXPECT_EQ(Z::GetFrMode(0, ICOM_GENERAL_PROTOCOL, 0x80), 0);
  EXPECT_EQ(Z::GetFrMode(0, 200, 0), 0);
}

TEST(ZelProtocolTable, ModeLists) {
  const TModeChoices narrow = Z::BuildModeChoices(YAESU_847_PROTOCOL, true);
  // The narrow captions follow the slot numbers 0-8, whatever the slot itself holds.
  const std::vector<std::string> expected = {"LSB",    "USB",    "CW",    "CW-R",  "AM",
                                             "FM",     "LSB(N)", "USB(N)", "CW(N)", "CWR(N)",
                                             "AM(N)",  "WFM(N)", "FM(N)"};
  EXPECT_EQ(Captions(narrow), expected);
  // slot holds the mode number itself, with 0x80 marking a narrow entry, for example 0x86 and 0x88
  // for "WFM(N)" and "FM(N)".
  EXPECT_EQ(narrow[5].slot, 8);
  EXPECT_EQ(narrow[11].slot, 0x86);
  EXPECT_EQ(narrow[12].slot, 0x88);
  EXPECT_EQ(Z::BuildModeChoices(YAESU_847_PROTOCOL, false).size(), 18u);
  // With false, Kenwood gives all ten slots; with true it gives 8, the number of non-null captions
  // in its golden row.
  EXPECT_EQ(Z::BuildModeChoices(KENWOOD_GENERAL_PROTOCOL, false).size(), 10u);
  EXPECT_EQ(Z::BuildModeChoices(KENWOOD_GENERAL_PROTOCOL, true).size(), 8u);
  EXPECT_TRUE(Z::BuildModeChoices(200, false).empty());
}

// ---------------------------------------------------------------- small lists

TEST(ZelSmallLists, CwPttSourceWithAndWithoutRtsCts) {
  // With RTS/CTS requested, COM is left out of the list, and the filtered indices follow that
  // shorter list: LPT moves from 2 to 1, and COM is then -1.
  EXPECT_EQ(Captions(Z::BuildCwPttSourceChoices(false)),
            (std::vector<std::string>{"None", "COM", "LPT"}));
  EXPECT_EQ(Captions(Z::BuildCwPttSourceChoices(true)), (std::vector<std::string>{"None", "LPT"}));
  EXPECT_EQ(Z::GetFilteredIndexOfThisCwPttSource(LPT_CW_PTT_SOURCE, true), 1);
  EXPECT_EQ(Z::GetFilteredIndexOfThisCwPttSource(COM_CW_PTT_SOURCE, true), -1);
  EXPECT_EQ(Z::GetFilteredIndexOfThisCwPttSource(LPT_CW_PTT_SOURCE, false), 2);
  // Code 3 is not a source at all, so it gives -1 even in the full list.
  EXPECT_EQ(Z::GetFilteredIndexOfThisCwPttSource(3, false), -1);
}

TEST(ZelSmallLists, IcomPw1BaudRates) {
  // The PW1 list is always the same four rates; 19200 and None are not in it, so they give -1
  // whatever the rig.
  EXPECT_EQ(Captions(Z::BuildIcomPw1BaudRateChoices()),
            (std::vector<std::string>{"1200 bps", "2400 bps", "4800 bps", "9600 bps"}));
  EXPECT_EQ(Z::GetFilteredIndexOfThisIcomPw1BaudRate(BAUD_RATE_19200, 74), -1);
  EXPECT_EQ(Z::GetFilteredIndexOfThisIcomPw1BaudRate(BAUD_RATE_9600, 0), 3);
  EXPECT_EQ(Z::GetFilteredIndexOfThisIcomPw1BaudRate(NONE_BAUD_RATE, 0), -1);
}

TEST(ZelSmallLists, BaudRatesByBpsAndCode) {
  // Lookups by bps value and by baud code both give positions in BAUD_RATE_LIST; 56000 has a code
  // constant but no row.
  EXPECT_EQ(Z::GetIndexOfThisBps(57600), 7);
  EXPECT_EQ(Z::GetIndexOfThisBps(56000), -1);
  EXPECT_EQ(Z::GetIndexOfThisBaudRate(BAUD_RATE_56000), -1);
  EXPECT_EQ(Z::GetIndexOfThisBaudRate(BAUD_RATE_2400), 2);
  // TS 940 offers None and 1200-9600: 4800 bps is its fourth entry.
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatBps(4800, 81), 3);
  // 0 bps matches the None row, which is the first entry of the TS 940 list.
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatBps(0, 81), 0);
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatBps(19200, 81), -1);
}

TEST(ZelSmallLists, FullRigInterfaces) {
  const struct {
    // Each full interface code carries a line level and a CTS flag; each RTS/CTS variant shares
    // its level with the plain form, and FIF shares level 1 with CI-V.
    uint8_t full, level, cts;
    const char* caption;
  } rows[] = {{0, 0, 0, "None"},  {1, 1, 0, "CI-V"},  {2, 2, 0, "IF232"},
              {3, 2, 1, "IF232 with RTS/CTS"}, {4, 3, 0, "RS232"},
              {5, 3, 1, "RS232 with RTS/CTS"}, {6, 1, 0, "FIF 232 (CI-V connector)"}};
  for (const auto& e : rows) {
    const int i = Z::GetIndexOfThisFullRigInterface(e.full);
    ASSERT_GE(i, 0);
    const TFullRigInterfaceItem& r = Z::FULL_RIG_INTERFACE_LIST[i];
    EXPECT_EQ(Str(r.caption), e.caption);
    EXPECT_EQ(r.rig_interface, e.level);
    EXPECT_EQ(r.respect_cts, e.cts);
  }
}

TEST(ZelSmallLists, BandsInFrequencyOrder) {
  std::vector<std::string> names;
  // BandInFrequencyOrder maps a rank to a band index; band indices are not in frequency order
  // themselves, since index 10 starts at 5.33 MHz while index 9 ends at 54 MHz.
  for (int k = 0; k < NUMB_OF_BANDS; ++k)
    names.push_back(Z::GetBandName(Z::BandInFrequencyOrder(k)));
  EXPECT_EQ(names, (std::vector<std::string>{"160m", "80m", "60m", "40m", "30m", "20m", "17m",
                                             "15m", "12m", "10m", "6m"}));
  EXPECT_EQ(Z::BAND_DATA[0], 0);
  // Out-of-range ranks give -1, and out-of-range band indices give a non-null empty name.
  EXPECT_EQ(Z::BandInFrequencyOrder(11), -1);
  EXPECT_EQ(Str(Z::GetBandName(11)), "");
  EXPECT_EQ(Str(Z::GetBandName(-1)), "");
}

TEST(ZelSmallLists, DefaultBandPlanLiesInsideEachBand) {
  // Each default split frequency must lie strictly between its band's low and high bounds.
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    SCOPED_TRACE(Z::BAND_NAME[b]);
    EXPECT_LT(Z::DEFAULT_BAND_BOUNDARIES[b].low, Z::DEFAULT_SPLIT_FREQUENCY[b]);
    EXPECT_LT(Z::DEFAULT_SPLIT_FREQUENCY[b], Z::DEFAULT_BAND_BOUNDARIES[b].high);
  }
  EXPECT_EQ(Z::DEFAULT_BAND_BOUNDARIES[10].low, 5330000u);
  EXPECT_EQ(Z::DEFAULT_SPLIT_FREQUENCY[5], 18110000u);
  EXPECT_EQ(Z::DEFAULT_BAND_BOUNDARIES[9].high, 54000000u);
}

TEST(ZelSmallLists, MultiOutModesGroupSizesAndIntervals) {
  // Codes are not positions: multi-out code 4 does not exist although row 4 is the multilock mode,
  // while group size 5 is both code and index.
  EXPECT_EQ(Z::GetIndexOfThisMultiOutMode(4), -1);
  EXPECT_EQ(Z::GetIndexOfThisMultiOutMode(MULTI_HERCULES_BANDS), 6);
  EXPECT_EQ(Str(Z::MULTI_OUT_LIST[4].caption), "the same band protection (multilock)");
  EXPECT_EQ(Z::GetIndexOfThisProtGroupSize(5), 5);
  EXPECT_EQ(Z::GetIndexOfThisProtGroupSize(6), -1);
  // Bit 7 is the pulse polarity: 0xCA is interval 0x4A.
  EXPECT_EQ(Str(Z::FREQ_INTERVAL_LIST[Z::GetIndexOfThisFreqInterval(0xCA)].caption), "10.0 kHz");
  EXPECT_EQ(Str(Z::FREQ_INTERVAL_LIST[Z::GetIndexOfThisFreqInterval(0x3A)].caption), "1.00 kHz");
  EXPECT_EQ(Str(Z::FREQ_INTERVAL_LIST[Z::GetIndexOfThisFreqInterval(0xD2)].caption), "500 kHz");
  // 0 and 0x80 both reduce to interval 0, which has no row.
  EXPECT_EQ(Z::GetIndexOfThisFreqInterval(0), -1);
  EXPECT_EQ(Z::GetIndexOfThisFreqInterval(0x80), -1);
  // The pulse list has all 21 interval rows in table order.
  const std::vector<std::string> intervals = Captions(Z::BuildPulseFreqIntervalChoices());
  ASSERT_EQ(intervals.size(), 21u);
  EXPECT_EQ(intervals[6], "5.00 kHz");
  EXPECT_EQ(intervals[7], "10.0 kHz");
  EXPECT_EQ(intervals[20], "500 kHz");
}

// Each interval code means 10^(h-2) kHz / d; its caption shows that value.
TEST(ZelSmallLists, IntervalCodesMatchTheirCaptions) {
  for (int i = 0; Z::FREQ_INTERVAL_LIST[i].caption != nullptr; ++i) {
    const uint8_t code = Z::FREQ_INTERVAL_LIST[i].code;
    SCOPED_TRACE(Z::FREQ_INTERVAL_LIST[i].caption);
    // Stored codes never carry the polarity bit.
    EXPECT_EQ(code & 0x80, 0);
    // The high nibble h gives 10^(h-2) kHz, and the low nibble divides it. Example: 0x4A gives h
    // 4, so 100 / 10 = 10 kHz, matching "10.0 kHz"; 0x52 gives 1000 / 2 = 500 kHz.
    double khz = 1.0;
    for (int h = 2; h < (code >> 4); ++h) khz *= 10;
    khz /= (code & 0x0F);
    // stod reads only the leading number of the caption; the 0.6 % margin allows for captions
    // rounded to three figures.
    EXPECT_NEAR(std::stod(Z::FREQ_INTERVAL_LIST[i].caption), khz, khz * 0.006);
  }
}

// ---------------------------------------------------------------- antenna switches

TEST(ZelSwitchTable, VectorsLieInsideThePinMaskAndLabelsAreComplete) {
  // Every default vector may use only pins in the low ten bits of pin_mask, and the top six bits
  // must be clear; entry 11, one past the last band, must be 0.
  for (int i = 0; i < Z::AntennaSwitchTypeCount(); ++i) {
    const TAntennaSwitchTypeItem& s = Z::ANTENNA_SWITCH_LIST[i];
    SCOPED_TRACE(s.caption);
    for (int b = 0; b < NUMB_OF_BANDS; ++b) {
      EXPECT_EQ(s.default_out_vectors[b] & ~(s.pin_mask & 0x03FF), 0) << "band " << b;
      EXPECT_EQ(s.default_out_vectors[b] & 0xFC00, 0) << "band " << b;
    }
    EXPECT_EQ(s.default_out_vectors[11], 0);
    for (int p = 0; p < NUMB_OF_OUT_PINS; ++p) {
      EXPECT_NE(s.port_labels[p], nullptr);
      EXPECT_NE(s.terminal_labels[p], nullptr);
    }
    // Cable colours exist exactly when show_colours is set.
    EXPECT_EQ(s.cable_colours != nullptr, s.show_colours != 0);
    // One active output per band wherever the switch asks for it.
    if (s.one_out_active)
      for (int b = 0; b < NUMB_OF_BANDS; ++b)
        EXPECT_EQ(__builtin_popcount(s.default_out_vectors[b]), 1) << "band " << b;
  }
}

TEST(ZelSwitchTable, GoldenRows) {
  using Labels = std::vector<std::string>;
  // Expected switch row; position is its index in ANTENNA_SWITCH_LIST and is checked against the
  // lookup by code.
  struct Row {
    int position;
    const char* caption;
    uint8_t code, jumperPlus, oneOut;
    uint16_t pinMask;
    bool colours;
    std::vector<uint16_t> vectors;
    Labels ports, terminals;
  };
  const Row rows[] = {
      {0, "(custom settings)", 0, 1, 1, 0x0FFF, false,
       {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0200},
       Labels(12, ""),
       {"", "", "", "", "", "", "", "", "", "", "GND", "+"}},
      {5, "Orvel Dual 6-Way Selector (RIG A)", 3, 1, 1, 0x0557, true,
       {0x0001, 0x0002, 0x0004, 0x0010, 0x0010, 0x0040, 0x0040, 0x0100, 0x0100, 0x0100, 0x0100},
       {"1", "2", "3", "", "4", "", "5", "", "6", "", "", ""},
       {"A1", "A2", "A3", "", "A4", "", "A5", "", "A6", "", "GND", ""}},
      {8, "Halvex Remote R10", 6, 1, 0, 0x0407, false,
       {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0007, 0x0007, 0x0007},
       Labels(12, ""),
       {"A", "B", "C", "", "", "", "", "", "", "", "G", ""}},
      {9, "Pendry 6-Way Box", 7, 0, 1, 0x0957, false,
       {0x0001, 0x0002, 0x0004, 0x0010, 0x0010, 0x0040, 0x0040, 0x0100, 0x0100, 0x0100, 0x0100},
       {"J1", "J2", "J3", "", "J4", "", "J5", "", "J6", "", "", ""},
       {"1", "2", "3", "", "4", "", "5", "", "6", "", "", "13.8V"}},
      {12, "Tarnis Sextet (RIG B)", 10, 1, 1, 0x0557, false,
       {0x0001, 0x0002, 0x0004, 0x0010, 0x0010, 0x0040, 0x0040, 0x0100, 0x0100, 0x0100, 0x0100},
       {"J6", "J5", "J4", "", "J3", "", "J2", "", "J1", "", "", ""},
       {"B160", "B80", "B40", "", "B20", "", "B15", "", "B10", "", "GND", ""}},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.caption);
    const TAntennaSwitchTypeItem& s = Z::ANTENNA_SWITCH_LIST[e.position];
    EXPECT_EQ(Str(s.caption), e.caption);
    EXPECT_EQ(s.switch_type, e.code);
    EXPECT_EQ(Z::GetIndexOfThisAntennaSwitchType(e.code), e.position);
    EXPECT_EQ(s.jumper_plus, e.jumperPlus);
    EXPECT_EQ(s.one_out_active, e.oneOut);
    EXPECT_EQ(s.pin_mask, e.pinMask);
    EXPECT_EQ(s.show_colours != 0, e.colours);
    // Only the eleven band entries are compared; entry 11 is covered by the test above.
    EXPECT_EQ(std::vector<uint16_t>(s.default_out_vectors, s.default_out_vectors + 11), e.vectors);
    Labels ports, terminals;
    for (int p = 0; p < NUMB_OF_OUT_PINS; ++p) {
      ports.push_back(Str(s.port_labels[p]));
      terminals.push_back(Str(s.terminal_labels[p]));
    }
    EXPECT_EQ(ports, e.ports);
    EXPECT_EQ(terminals, e.terminals);
  }
  // The row at position 1 has a colour per pin, checked at its first, tenth and last pins.
  const TAntennaSwitchTypeItem& orvel = Z::ANTENNA_SWITCH_LIST[1];
  ASSERT_NE(orvel.cable_colours, nullptr);
  EXPECT_EQ(Str(orvel.cable_colours[0]), "YELLOW");
  EXPECT_EQ(Str(orvel.cable_colours[9]), "RED");
  EXPECT_EQ(Str(orvel.cable_colours[11]), "LIGHT GREY");
  // Out-pin names are strings, and their order does not follow the pin index.
  EXPECT_EQ(Str(Z::BAND_DECODER_OUT_PIN[0]), "20");
  EXPECT_EQ(Str(Z::BAND_DECODER_OUT_PIN[10]), "18");
  EXPECT_EQ(Str(Z::BAND_DECODER_OUT_PIN[11]), "1");
}

// ---------------------------------------------------------------- lists and indices agree

// For every rig and every possible code, the filtered index is the position of
// the code in the list that a filler would build, or -1 when it is not there.
TEST(ZelFilteredLists, IndicesAgreeWithTheBuiltListsForEveryRigAndCode) {
  // Uses every rig code in the table plus 200, which has no row, so the empty lists are checked
  // too.
  std::vector<int> rigs;
  for (int i = 0; i < Z::RigTypeCount(); ++i) rigs.push_back(Z::RIG_TYPE_LIST[i].rig_type);
  rigs.push_back(200);  // no row
  for (int rig : rigs) {
    const uint8_t r = static_cast<uint8_t>(rig);
    const TBaudRateChoices bauds = Z::BuildCatBaudRateChoices(r);
    const TCatProtocolChoices protocols = Z::BuildCatProtocolChoices(r);
    const TFullRigInterfaceChoices interfaces = Z::BuildFullRigInterfaceChoices(r);
    // All 256 codes are tried against each rig's three built lists.
    for (int code = 0; code < 256; ++code) {
      const uint8_t c = static_cast<uint8_t>(code);
      // Linear search over a built list that returns the first matching position, or -1 when no
      // entry matches; each filtered index function must give the same result for every rig and
      // code.
      auto position = [c](const auto& choices, auto codeOf) {
        for (size_t i = 0; i < choices.size(); ++i)
          if (codeOf(*choices[i].item) == c) return static_cast<int>(i);
        return -1;
      };
      EXPECT_EQ(Z::GetFilteredIndexOfThisCatBaudRate(c, r),
                position(bauds, [](const TBaudRateItem& x) { return x.code; }));
      EXPECT_EQ(Z::GetFilteredIndexOfThisCatProtocol(c, r),
                position(protocols, [](const TCatProtocolItem& x) { return x.code; }));
      EXPECT_EQ(Z::GetFilteredIndexOfThisFullRigInterface(c, r),
                position(interfaces, [](const TFullRigInterfaceItem& x) { return x.full; }));
    }
  }
}

}  // namespace
