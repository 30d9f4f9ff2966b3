// Stack switch option tables: rows, classification, lookups and the filtered
// AUX and RX/TX lists with the positions computed for stored values.
#include "Qdr_const.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

// Copies each choice's caption into a std::string, keeping list order, so a whole built list can
// be compared against one vector literal with a single EXPECT_EQ.
Captions CaptionsOf(const TRxTxChoices& choices) {
  Captions captions;
  for (const auto& choice : choices) captions.push_back(choice.caption.ToStdString());
  return captions;
}

// Checks every row of STACK_TYPE_LIST against the table below, position by position. Row order
// matters because GetIndexOfThisStackType must return the row position, and the rows are not
// sorted by code: row 0 holds code 1 and row 8 holds code 2.
TEST(StackTypeTable, NumericColumnsOfEveryRow) {
  struct Row {
    uint8_t code, ant, cfg, cfg2, aux, auxDefault, feed, bopLength;
    uint8_t bop0, bop1, bopDefaultLength;
  };
  // Possible and default antennas, and possible and default feed, are equal in every row.
  const Row rows[] = {
      {1, 0x07, 0xFE, 0x04, 0x07, 0x07, 0x07, 2, 0x23, 0x26, 0},
      {9, 0x07, 0xFE, 0x04, 0x00, 0x00, 0x07, 0, 0, 0, 0},
      {10, 0x03, 0xEC, 0x04, 0x00, 0x00, 0x03, 0, 0, 0, 0},
      {8, 0x00, 0xEC, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {13, 0x07, 0xFE, 0x04, 0x00, 0x00, 0x07, 0, 0, 0, 0},
      {15, 0x03, 0xEC, 0x04, 0x00, 0x00, 0x03, 0, 0, 0, 0},
      {16, 0x00, 0xEC, 0x04, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {17, 0xFF, 0xEC, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {2, 0x0F, 0xFF, 0x04, 0x00, 0x00, 0x0F, 0, 0, 0, 0},
      {3, 0x07, 0xFE, 0x04, 0x01, 0x00, 0x07, 1, 0x00, 0, 0},
      {4, 0x03, 0xEC, 0x04, 0x01, 0x00, 0x03, 1, 0x33, 0, 1},
      {5, 0x00, 0xEC, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {6, 0x00, 0xEC, 0x04, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {7, 0x00, 0xEC, 0x04, 0x00, 0x00, 0x00, 0, 0, 0, 0},
      {11, 0x0F, 0xFE, 0x04, 0x00, 0x00, 0x0F, 0, 0, 0, 0},
      {12, 0x0F, 0xFE, 0x04, 0x00, 0x00, 0x0F, 0, 0, 0, 0},
      {14, 0x0F, 0xEC, 0x00, 0x00, 0x00, 0x0F, 0, 0, 0, 0},
  };
  // The list ends at a row whose caption is nullptr. Counting up to it, and asserting the count
  // before the loop, keeps rows[i] from being read past its 17 entries.
  int count = 0;
  while (TConstants_Qdr::STACK_TYPE_LIST[count].caption != nullptr) ++count;
  ASSERT_EQ(count, 17);
  for (int i = 0; i < count; ++i) {
    const Row& r = rows[i];
    const TStackTypeItem& item = TConstants_Qdr::STACK_TYPE_LIST[i];
    // Failures inside the loop are labelled with the caption of the row being checked.
    SCOPED_TRACE(item.caption);
    EXPECT_EQ(item.stack_type, r.code);
    // Looking up a row's code must lead back to that same row, so no code may appear twice in the
    // table.
    EXPECT_EQ(TConstants_Qdr::GetIndexOfThisStackType(r.code), i);
    EXPECT_EQ(item.possible_antennas, r.ant);
    EXPECT_EQ(item.default_enabled_antennas, r.ant);
    // All rows share the same default inhibit time.
    EXPECT_EQ(item.default_inhibit_time, 26);
    EXPECT_EQ(item.default_cfg_flags, r.cfg);
    EXPECT_EQ(item.default_cfg_flags_2, r.cfg2);
    EXPECT_EQ(item.possible_enabled_aux, r.aux);
    EXPECT_EQ(item.default_enabled_aux, r.auxDefault);
    EXPECT_EQ(item.possible_enabled_main_radio_feed, r.feed);
    EXPECT_EQ(item.default_enabled_main_radio_feed, r.feed);
    EXPECT_EQ(item.possible_bop_list_length, r.bopLength);
    EXPECT_EQ(item.possible_bop_list[0], r.bop0);
    EXPECT_EQ(item.possible_bop_list[1], r.bop1);
    EXPECT_EQ(item.default_bop_list_length, r.bopDefaultLength);
    // The default BOP list repeats the first possible entry only when its default length is
    // nonzero, and is zero otherwise. Example: code 4 has default length 1, so its first default
    // entry is 0x33; code 3 has default length 0, so its first default entry is 0.
    EXPECT_EQ(item.default_bop_list[0], r.bopDefaultLength ? r.bop0 : 0);
    // These are length limits only: the description is at most 24 characters and each of the four
    // base button labels at most 5.
    EXPECT_LE(std::string(item.default_switch_description).size(), 24u);
    for (int n = 0; n < 4; ++n)
      EXPECT_LE(std::string(item.default_base_button_label[n]).size(), 5u);
  }
  // Spot checks of exact text at two fixed positions: a caption in row 10 and a switch description
  // in the last row, 16.
  EXPECT_STREQ(TConstants_Qdr::STACK_TYPE_LIST[10].caption, "Tarnis Stack Pairer (Velko BOP mod.)");
  EXPECT_STREQ(TConstants_Qdr::STACK_TYPE_LIST[16].default_switch_description,
               "Basic Four-Way Selector");
}

// Codes with no row get -1 from the index lookup and a null pointer from FindStackType. The list
// covers zero, the two codes just past the table, and the top of the uint8_t range.
TEST(StackTypeTable, CodesWithoutRow) {
  for (int code : {0, 18, 19, 255}) {
    EXPECT_EQ(TConstants_Qdr::GetIndexOfThisStackType(static_cast<uint8_t>(code)), -1) << code;
    EXPECT_EQ(TConstants_Qdr::FindStackType(static_cast<uint8_t>(code)), nullptr) << code;
  }
}

// The class string is indexed by code 0..19, so each code belongs to at most one class. For
// example, codes 14 and 17 are switches and 16 is a vertical array, while 11 and 12 have table
// rows but fall in none of the three classes.
TEST(StackTypeClasses, EveryCode) {
  // s = stack, v = vertical array, w = switch, - = none of the three.
  const char* classes = "-ssssvvvvss--swsvw--";
  for (int code = 0; code < 20; ++code) {
    const char c = classes[code];
    EXPECT_EQ(TConstants_Qdr::IsThisStack(static_cast<uint8_t>(code)), c == 's') << code;
    EXPECT_EQ(TConstants_Qdr::IsThisVerticalArray(static_cast<uint8_t>(code)), c == 'v') << code;
    EXPECT_EQ(TConstants_Qdr::IsThisSwitch(static_cast<uint8_t>(code)), c == 'w') << code;
  }
  // A code far beyond the table is neither a stack nor a vertical array.
  EXPECT_FALSE(TConstants_Qdr::IsThisStack(255));
  EXPECT_FALSE(TConstants_Qdr::IsThisVerticalArray(255));
}

// Being a combiner does not follow the stack class. Codes 11 and 12 are combiners without being
// stacks, and code 14 is not a combiner.
TEST(StackTypeClasses, AntennaCombinersAreTheFreelyCombiningStacks) {
  // c = any combination of the reachable antennas; the rest pick single antennas or patterns.
  const char* combiners = "-cccc----ccccc-c----";
  for (int code = 0; code < 20; ++code)
    EXPECT_EQ(TConstants_Qdr::IsThisAntennaCombiner(static_cast<uint8_t>(code)),
              combiners[code] == 'c')
        << code;
  EXPECT_FALSE(TConstants_Qdr::IsThisAntennaCombiner(255));
}

// Only bits 0x01, 0x02 and 0x08 choose the row; all other bits are ignored. So 0xF4 maps like 0x00
// (row 5) and 0xFF like 0x0B (row 4). Without the base bit, the toggle bit changes nothing: 0x02
// and 0x03 both give row 2.
TEST(ButtonModes, EveryCombinationOfTheModeBitsHasOneRow) {
  // flags 0..7 of bits toggle(1), memory(2), base(8) -> row
  const struct {
    uint8_t flags;
    int row;
  } cases[] = {{0x00, 5}, {0x01, 5}, {0x02, 2}, {0x03, 2}, {0x08, 0},
               {0x09, 1}, {0x0A, 3}, {0x0B, 4}, {0xF4, 5}, {0xFF, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(TConstants_Qdr::GetIndexOfThisButtonMode(c.flags), c.row) << int(c.flags);
}

// These lookups match exact values only. 0x03 is no AUX row and 0x11 no RX/TX row, so both give
// -1.
TEST(PlainLookups, AuxAndRxTx) {
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisAux(0x04), 3);
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisAux(0x03), -1);
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisRxTx(0x00), 19);  // the "AUX" row
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisRxTx(0x0F), 18);
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisRxTx(0x80), 7);
  EXPECT_EQ(TConstants_Qdr::GetIndexOfThisRxTx(0x11), -1);
}

// BuildAuxChoices(0xF5) offers "none" plus one entry per enabled low bit: 0x01 and 0x04 are set
// and 0x02 is clear, so AUX(2) is dropped and the upper bits add nothing.
// GetFilteredIndexOfThisAux(value, enabled) then gives the value's position in that filtered list.
// Example: 0x04 with enabled 0x05 lands at position 2, after "none" and AUX(1).
TEST(FilteredAux, ListAndPositions) {
  Captions captions;
  for (const auto& choice : TConstants_Qdr::BuildAuxChoices(0xF5))
    captions.push_back(choice.caption.ToStdString());
  EXPECT_EQ(captions, (Captions{"none", "AUX(1)", "AUX(3)"}));
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisAux(0x04, 0x05), 2);
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisAux(0x84, 0x05),
            2);  // the T/R split bit is not an antenna
  // With nothing enabled, value 0 still maps to the "none" entry at position 0.
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisAux(0x00, 0x00), 0);
  // A disabled AUX (0x02 when 0x05 is enabled) is not found. A two-bit value (0x03) is not found
  // even when both bits are enabled, since the list holds only single-AUX entries.
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisAux(0x02, 0x05), -1);
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisAux(0x03, 0x0F), -1);
}

// Holds one set of BuildRxTxChoices arguments and the expected captions; name becomes the
// generated test's name.
struct RxTxListCase {
  const char* name;
  uint8_t stackType;
  bool bypass;
  uint8_t feed;
  uint8_t memoryAux;
  uint8_t bopLength;
  std::vector<uint8_t> bopList;  // empty: no list at all
  bool independent;
  Captions expected;
};

class RxTxListTest : public ::testing::TestWithParam<RxTxListCase> {};

TEST_P(RxTxListTest, Captions) {
  const RxTxListCase& c = GetParam();
  // An empty bopList is passed as a null pointer. This tests the builder with no BOP list at all:
  // noBopListGiven asks for length 4 and still gets only "1".
  const uint8_t* list = c.bopList.empty() ? nullptr : c.bopList.data();
  EXPECT_EQ(CaptionsOf(TConstants_Qdr::BuildRxTxChoices(c.stackType, c.bypass, c.feed, c.memoryAux,
                                                        c.bopLength, list, c.independent)),
            c.expected);
}

// ORVEL_BOPS has two nonzero entries followed by zeros, and NO_BOPS is all zeros. Both have four
// entries, so .data() always points at a full list.
const std::vector<uint8_t> ORVEL_BOPS = {0x23, 0x26, 0, 0};
const std::vector<uint8_t> NO_BOPS = {0, 0, 0, 0};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, RxTxListTest,
    ::testing::Values(
        RxTxListCase{"orvelAuxOnAntenna2", 1, false, 0x07, 0x02, 0, {0, 0, 0, 0}, false,
                     {"1", "3", "1+3"}},
        RxTxListCase{"orvelAuxHidesBopOnAntenna2", 1, false, 0x07, 0x02, 2, ORVEL_BOPS, false,
                     {"1", "3", "1+3"}},
        RxTxListCase{"orvelWithBops", 1, false, 0x07, 0x00, 2, ORVEL_BOPS, false,
                     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "BOP(1+2)", "BOP(2+3)"}},
        RxTxListCase{"orvelBopOnlyOnce", 1, false, 0x07, 0x00, 1, ORVEL_BOPS, false,
                     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "BOP(1+2)"}},
        RxTxListCase{"pairerBypassIndependentBop", 3, true, 0x07, 0x05, 1, {0, 0, 0, 0}, true,
                     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "AUX"}},
        RxTxListCase{"velkoBop", 4, true, 0x03, 0x00, 1, {0x33, 0, 0, 0}, false,
                     {"1", "2", "1+2", "AUX", "BOP(1+2)"}},
        RxTxListCase{"bopWithoutAntennas", 3, false, 0x07, 0x00, 1, {0x10, 0, 0, 0}, false,
                     {"1", "2", "3", "1+2", "1+3", "2+3", "1+2+3", "BOP"}},
        RxTxListCase{"fourWayEnabled1and3", 14, false, 0x05, 0x00, 0, {}, false, {"ANT1", "ANT3"}},
        RxTxListCase{"fourWayNoAntennas", 14, false, 0x00, 0x00, 0, {}, false, {}},
        RxTxListCase{"eightWayIgnoresEnabled", 17, false, 0x03, 0x00, 0, {}, false,
                     {"1", "2", "3", "4", "5", "6", "7", "8"}},
        RxTxListCase{"fourSquare", 5, false, 0x00, 0x00, 0, {}, false,
                     {"NE", "SE", "SW", "NW", "OMNI"}},
        RxTxListCase{"quendaQ4", 8, false, 0x00, 0x0F, 0, {}, false, {"NW", "NE", "SE", "SW"}},
        RxTxListCase{"triangle", 6, false, 0x00, 0x00, 0, {}, false, {"1", "2", "3"}},
        RxTxListCase{"doubleVertical", 7, false, 0x00, 0x00, 0, {}, false, {"1", "2", "BROADSIDE"}},
        RxTxListCase{"quendaV2", 16, false, 0x00, 0x00, 0, {}, false, {"DIR1", "DIR2", "BROADSIDE"}},
        RxTxListCase{"leaderAllFour", 2, false, 0x0F, 0x00, 0, {}, true,
                     {"1", "2", "3", "4", "1+2", "1+3", "1+4", "2+3", "2+4", "3+4", "1+2+3",
                      "1+2+4", "1+3+4", "2+3+4", "1+2+3+4"}},
        RxTxListCase{"unknownCodeAsStack", 200, false, 0x03, 0x00, 0, {}, false, {"1", "2", "1+2"}},
        // A length beyond the list's four entries offers the four entries, no more.
        RxTxListCase{"bopLengthBeyondList", 2, false, 0x0F, 0x00, 9, {0x01, 0x02, 0x04, 0x08}, false,
                     {"1", "2", "3", "4", "1+2", "1+3", "1+4", "2+3", "2+4", "3+4", "1+2+3",
                      "1+2+4", "1+3+4", "2+3+4", "1+2+3+4", "BOP(1)", "BOP(2)", "BOP(3)", "BOP(4)"}},
        RxTxListCase{"noBopListGiven", 1, false, 0x01, 0x00, 4, {}, false, {"1"}}),
    [](const ::testing::TestParamInfo<RxTxListCase>& info) { return std::string(info.param.name); });
// clang-format on

struct RxTxIndexCase {
  // expected is the position the value takes in the list BuildRxTxChoices builds from the same
  // settings, or -1 when it is absent. Example: orvelAll finds 0x07 at 6, which is "1+2+3" in the
  // orvelWithBops list, and orvelBop0 finds its value at 7, which is "BOP(1+2)".
  const char* name;
  uint8_t value;
  // Chooses which BOP list entry the value is matched against. orvelBop1 uses entry 1 and reaches
  // position 8, the second BOP caption. An index past the list (bopIndexBeyondList) gives -1.
  uint8_t bopIndex;
  uint8_t stackType;
  bool bypass;
  uint8_t feed;
  uint8_t memoryAux;
  uint8_t bopLength;
  std::vector<uint8_t> bopList;
  bool independent;
  int expected;
};

class RxTxIndexTest : public ::testing::TestWithParam<RxTxIndexCase> {};

TEST_P(RxTxIndexTest, Position) {
  const RxTxIndexCase& c = GetParam();
  // Every case supplies ORVEL_BOPS or NO_BOPS, so the pointer passed here is never null.
  EXPECT_EQ(TConstants_Qdr::GetFilteredIndexOfThisRxTx(c.value, c.stackType, c.bopIndex, c.bypass,
                                                       c.feed, c.memoryAux, c.bopLength,
                                                       c.bopList.data(), c.independent),
            c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Positions, RxTxIndexTest,
    ::testing::Values(
        RxTxIndexCase{"orvelBop0", 0x23, 0, 1, false, 0x07, 0, 2, ORVEL_BOPS, false, 7},
        RxTxIndexCase{"orvelBop1", 0x26, 1, 1, false, 0x07, 0, 2, ORVEL_BOPS, false, 8},
        RxTxIndexCase{"orvelAll", 0x07, 0, 1, false, 0x07, 0, 2, ORVEL_BOPS, false, 6},
        RxTxIndexCase{"orvelNoBopNotFound", 0x23, 0, 1, false, 0x07, 0, 0, ORVEL_BOPS, false, -1},
        RxTxIndexCase{"bopIndexBeyondList", 0x30, 7, 1, false, 0x07, 0, 200, ORVEL_BOPS, false, -1},
        RxTxIndexCase{"pairerAux", 0x10, 0, 3, true, 0x07, 0, 1, NO_BOPS, true, 7},
        RxTxIndexCase{"pairerOneWithBop", 0x11, 0, 3, true, 0x07, 0, 1, NO_BOPS, true, 0},
        RxTxIndexCase{"stackComparesAllBits", 0x11, 0, 1, false, 0x07, 0, 0, NO_BOPS, false, -1},
        RxTxIndexCase{"fourWayDisabledAntenna", 0x02, 0, 14, false, 0x05, 0, 0, NO_BOPS, false, -1},
        RxTxIndexCase{"fourWayAntenna3", 0x04, 0, 14, false, 0x05, 0, 0, NO_BOPS, false, 1},
        RxTxIndexCase{"fourWayEmptyList", 0x01, 0, 14, false, 0x00, 0, 0, NO_BOPS, false, -1},
        RxTxIndexCase{"fourSquareOmni", 0x0F, 0, 5, false, 0x00, 0, 0, NO_BOPS, false, 4},
        RxTxIndexCase{"eightWayAntenna6", 0x20, 0, 17, false, 0x0F, 0, 0, NO_BOPS, false, 5},
        RxTxIndexCase{"verticalFlagBitsCount", 0x13, 0, 7, false, 0x00, 0, 0, NO_BOPS, false, -1}),
    [](const ::testing::TestParamInfo<RxTxIndexCase>& info) { return std::string(info.param.name); });
// clang-format on

// Whatever a file or a device hands us, a position found lies inside the list
// built for the same arguments.
TEST(FilteredRxTx, PositionsNeverPointPastTheList) {
  // Sweeps all codes 0..19, including those without a row, together with assorted feeds, AUX masks
  // and lengths (255 is far past the four-entry list) and both bypass settings. The independent
  // flag is set only for codes 2 and 3.
  const uint8_t bops[4] = {0x3F, 0x00, 0x23, 0xFF};
  for (int code = 0; code <= 19; ++code) {
    for (uint8_t feed : {0x00, 0x05, 0x0F, 0xFF}) {
      for (uint8_t aux : {0x00, 0x02, 0x8F}) {
        for (uint8_t length : {0, 3, 4, 255}) {
          for (bool bypass : {false, true}) {
            const bool independent = code == 2 || code == 3;
            // The list is built once per argument set. Each position found for those arguments
            // must be -1 or lie within [0, size).
            const size_t size =
                TConstants_Qdr::BuildRxTxChoices(static_cast<uint8_t>(code), bypass, feed, aux,
                                                 length, bops, independent)
                    .size();
            // The probe values include ones absent from most lists, so -1 results are exercised as
            // well as hits.
            for (int value : {0x00, 0x01, 0x0F, 0x10, 0x23, 0x80, 0xFF}) {
              for (uint8_t bopIndex : {0, 3, 15}) {
                const int index = TConstants_Qdr::GetFilteredIndexOfThisRxTx(
                    static_cast<uint8_t>(value), static_cast<uint8_t>(code), bopIndex, bypass, feed,
                    aux, length, bops, independent);
                // ASSERT stops at the first failure instead of reporting it again across all 40320
                // lookups (1920 argument sets times 7 values times 3 BOP indexes).
                ASSERT_GE(index, -1);
                ASSERT_LT(index, static_cast<int>(size)) << code << " " << value;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
