// The stack switch dialog's identifier arithmetic and its typed-value and
// label rules, without a display.
#include "Qdr_dialog_ids.h"

#include <gtest/gtest.h>

#include <set>

#include "Qdr_configuration.h"
#include "Qdr_dialog_values.h"

namespace {

using Ids = TDialogIds_Qdr;
using Values = TDialogValues_Qdr;

// One row's expected length and its first and last control identifiers.
struct TRowCase {
  Ids::TRow row;
  int length, first, last;
};

// Each row is a contiguous block. The gaps between rows belong to the single controls checked
// below; for example, 3015 sits between the AUX and BOP boxes. Description fields (3058) come
// after base button labels (3053).
const TRowCase ROWS[] = {
    {Ids::ANTENNA_BOXES, 8, 3003, 3010},
    {Ids::AUX_BOXES, 4, 3011, 3014},
    {Ids::BOP_BOXES, 2, 3016, 3017},
    {Ids::MEM_AUX_LISTS, 4, 3025, 3028},
    {Ids::MEM_TR_SPLIT_BOXES, 4, 3029, 3032},
    {Ids::MEM_RX_LISTS, 4, 3033, 3036},
    {Ids::MEM_TX_LISTS, 4, 3037, 3040},
    {Ids::MEM_RX_BOP_BOXES, 4, 3041, 3044},
    {Ids::MEM_TX_BOP_BOXES, 4, 3045, 3048},
    {Ids::MEM_DESCRIPTION_FIELDS, 4, 3058, 3061},
    {Ids::BASE_BUTTON_LABEL_FIELDS, 4, 3053, 3056},
    {Ids::MEM_BUTTON_LABEL_FIELDS, 4, 3062, 3065},
};

// Id(row, i) must equal first + i, and IndexOf must map each identifier back to its index.
TEST(QdrDialogIds, EachRowRunsFromItsFirstToItsLastIdentifier) {
  for (const TRowCase& c : ROWS) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    EXPECT_EQ(Ids::RowLength(c.row), c.length);
    EXPECT_EQ(Ids::Id(c.row, 0), c.first);
    EXPECT_EQ(Ids::Id(c.row, c.length - 1), c.last);
    for (int index = 0; index < c.length; ++index) {
      EXPECT_EQ(Ids::Id(c.row, index), c.first + index);
      EXPECT_EQ(Ids::IndexOf(c.row, c.first + index), index);
    }
  }
}

TEST(QdrDialogIds, TheNamedLastIdentifiersCloseTheirRows) {
  // The event tables bind each row from its first to its last identifier.
  const struct {
    // The named first and last constants of each row, paired with the numbers they must equal.
    int first, last, expectedFirst, expectedLast;
  } rows[] = {
      {Ids::ID_CHECK_ANTENNA_1, Ids::ID_CHECK_ANTENNA_LAST, 3003, 3010},
      {Ids::ID_CHECK_ENABLE_AUX_ON_1, Ids::ID_CHECK_ENABLE_AUX_ON_LAST, 3011, 3014},
      {Ids::ID_CHECK_ENABLE_BOP_1, Ids::ID_CHECK_ENABLE_BOP_2, 3016, 3017},
      {Ids::ID_COMBO_MEM_AUX_1, Ids::ID_COMBO_MEM_AUX_LAST, 3025, 3028},
      {Ids::ID_CHECK_MEM_TR_SPLIT_1, Ids::ID_CHECK_MEM_TR_SPLIT_LAST, 3029, 3032},
      {Ids::ID_COMBO_MEM_RX_1, Ids::ID_COMBO_MEM_RX_LAST, 3033, 3036},
      {Ids::ID_COMBO_MEM_TX_1, Ids::ID_COMBO_MEM_TX_LAST, 3037, 3040},
      {Ids::ID_CHECK_MEM_RX_BOP_1, Ids::ID_CHECK_MEM_RX_BOP_LAST, 3041, 3044},
      {Ids::ID_CHECK_MEM_TX_BOP_1, Ids::ID_CHECK_MEM_TX_BOP_LAST, 3045, 3048},
      {Ids::ID_TEXT_BASE_BUTTON_LABEL_1, Ids::ID_TEXT_BASE_BUTTON_LABEL_LAST, 3053, 3056},
      {Ids::ID_TEXT_MEM_DESCRIPTION_1, Ids::ID_TEXT_MEM_DESCRIPTION_LAST, 3058, 3061},
      {Ids::ID_TEXT_MEM_BUTTON_LABEL_1, Ids::ID_TEXT_MEM_BUTTON_LABEL_LAST, 3062, 3065},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.first, r.expectedFirst);
    EXPECT_EQ(r.last, r.expectedLast);
  }
}

// These single controls fill exactly the gaps left between the rows.
TEST(QdrDialogIds, TheSingleControlsKeepTheirIdentifiers) {
  const struct {
    int id, expected;
  } controls[] = {
      {Ids::ID_COMBO_STACK_TYPE, 3002},
      {Ids::ID_CHECK_ENABLE_AUX, 3015},
      {Ids::ID_SPIN_INHIBIT_TIME, 3018},
      {Ids::ID_CHECK_PTT_OUT_INSTEAD_OF_INH, 3019},
      {Ids::ID_CHECK_DISABLE_PTT_CONNECTION_TEST, 3020},
      {Ids::ID_COMBO_BUTTON_MODE, 3021},
      {Ids::ID_CHECK_MEMORY_MODE_AT_POWER_UP, 3022},
      {Ids::ID_CHECK_ENABLE_TR_SPLIT, 3023},
      {Ids::ID_CHECK_ALLOW_MODIFY_MEMORIES, 3024},
      {Ids::ID_CHECK_LOAD_MEM1_AT_POWER_UP, 3049},
      {Ids::ID_TEXT_CALL_SIGN, 3050},
      {Ids::ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY, 3051},
      {Ids::ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES, 3052},
      {Ids::ID_CHECK_GENER_MEM_DESCRIPTION, 3057},
      {Ids::ID_TEXT_SWITCH_DESCRIPTION, 3066},
  };
  for (const auto& c : controls) EXPECT_EQ(c.id, c.expected);
}

// The rows hold 8 + 4 + 2 + 9 × 4 = 50 identifiers. The set must also reach 50, so no two row
// positions share one.
TEST(QdrDialogIds, EveryIdentifierStandsForOneControlAtMost) {
  std::set<int> ids;
  size_t count = 0;
  for (const TRowCase& c : ROWS)
    for (int index = 0; index < c.length; ++index, ++count) ids.insert(Ids::Id(c.row, index));
  EXPECT_EQ(ids.size(), count);
  // Each identifier belongs to its own row only.
  for (const TRowCase& c : ROWS) {
    for (const TRowCase& other : ROWS) {
      if (other.row != c.row) {
        // The first identifier of each row must give -1 in every other row.
        EXPECT_EQ(Ids::IndexOf(other.row, c.first), -1) << c.first;
      }
    }
  }
}

// These identifiers lie just before or just after a row, plus 0 and -1. Any of them must map to
// index -1.
TEST(QdrDialogIds, IdentifiersAndIndicesOutsideARowStandForNothing) {
  const struct {
    Ids::TRow row;
    int id;
  } outside[] = {
      {Ids::ANTENNA_BOXES, 3002},
      {Ids::ANTENNA_BOXES, 3011},
      {Ids::AUX_BOXES, 3010},
      {Ids::AUX_BOXES, 3015},
      {Ids::BOP_BOXES, 3015},
      {Ids::BOP_BOXES, 3018},
      {Ids::MEM_AUX_LISTS, 3029},
      {Ids::MEM_TX_BOP_BOXES, 3049},
      {Ids::MEM_DESCRIPTION_FIELDS, 3057},
      {Ids::MEM_BUTTON_LABEL_FIELDS, 3066},
      {Ids::MEM_RX_LISTS, 0},
      {Ids::MEM_RX_LISTS, -1},
  };
  for (const auto& c : outside) EXPECT_EQ(Ids::IndexOf(c.row, c.id), -1) << c.id;
  for (const TRowCase& c : ROWS) {
    EXPECT_EQ(Ids::Id(c.row, -1), -1);
    EXPECT_EQ(Ids::Id(c.row, c.length), -1);
  }
  // 12 stands here for a value outside the listed rows; its length is 0 and every lookup in it
  // gives -1.
  const auto unknown = static_cast<Ids::TRow>(12);
  EXPECT_EQ(Ids::RowLength(unknown), 0);
  EXPECT_EQ(Ids::Id(unknown, 0), -1);
  EXPECT_EQ(Ids::IndexOf(unknown, 3003), -1);
}

// While typing, the value is only held to the uint16 range. On OK it is held to 26..200. For
// example, 70000 shows as 65535 and is stored as 200, and -5 shows as 0 and is stored as 26.
TEST(QdrDialogValues, TheInhibitTimeAsTypedAndOnOk) {
  const struct {
    int spin;
    uint16_t typing, ok;
  } cases[] = {
      {26, 26, 26}, {100, 100, 100}, {200, 200, 200}, {201, 201, 200},     {300, 300, 200},
      {25, 25, 26}, {0, 0, 26},      {-5, 0, 26},     {65535, 65535, 200}, {70000, 65535, 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Values::InhibitTimeWhileTyping(c.spin), c.typing) << c.spin;
    EXPECT_EQ(Values::InhibitTimeOnOk(c.spin), c.ok) << c.spin;
  }
}

// Only trailing spaces are removed. Leading and inner spaces stay, and a field of only spaces
// shows as empty.
TEST(QdrDialogValues, FieldsShowTextsWithoutTheirPadding) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"OK1ABC      ", "OK1ABC"},
      {"  AB ", "  AB"},
      {"     ", ""},
      {"Memory 1                ", "Memory 1"},
      {"A B C", "A B C"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Values::FieldText(c.stored), c.shown) << c.stored;
}

// Only ORVEL_STACK_SELECTOR gets the main radio feed label, and only the two Tarnis types get the
// short BOP label.
TEST(QdrDialogValues, LabelsFollowTheStackType) {
  const struct {
    uint8_t stackType;
    const char* antennaRow;
    const char* firstBop;
  } cases[] = {
      {ORVEL_STACK_SELECTOR, "Enable main radio feed:", "Enable BOP on antennas 1 and 2"},
      {ORVEL_STACK_SELECTOR_HP_3ANT, "Connected antennas:", "Enable BOP on antennas 1 and 2"},
      {TARNIS_STACK_PAIRER, "Connected antennas:", "Enable BOP"},
      {TARNIS_STACK_PAIRER_VELKO, "Connected antennas:", "Enable BOP"},
      {QUENDA_R8_ANTENNA_SWITCH, "Connected antennas:", "Enable BOP on antennas 1 and 2"},
  };
  for (const auto& c : cases) {
    TConfiguration_Qdr configuration;
    configuration.SetStackType(c.stackType);
    EXPECT_EQ(Values::AntennaRowLabel(configuration), c.antennaRow) << int(c.stackType);
    EXPECT_EQ(Values::FirstBopBoxLabel(configuration), c.firstBop) << int(c.stackType);
  }
  // The WIDEST constants equal the longer of the two labels in each column of the table above.
  EXPECT_STREQ(Values::WIDEST_ANTENNA_ROW_LABEL, "Enable main radio feed:");
  EXPECT_STREQ(Values::WIDEST_FIRST_BOP_BOX_LABEL, "Enable BOP on antennas 1 and 2");
}

TEST(QdrDialogValues, EveryCaptionAListCanShow) {
  const wxArrayString stackTypes = Values::StackTypeCaptions();
  // There are seventeen stack type captions, the first being the Orvel Stack Selector.
  ASSERT_EQ(stackTypes.size(), 17u);
  EXPECT_EQ(stackTypes[0], "Orvel Stack Selector");
  EXPECT_EQ(Values::ButtonModeCaptions(),
            wxSplit("exclusive,toggle,memory,exclusive and memory (selected in operation),"
                    "toggle and memory (selected in operation),buttons disabled",
                    ','));
  EXPECT_EQ(Values::AuxCaptions(), wxSplit("none,AUX(1),AUX(2),AUX(3),AUX(4)", ','));

  // The RX/TX captions must be free of duplicates and must include each of the sample captions
  // listed below.
  const wxArrayString rxTx = Values::RxTxCaptions();
  std::set<wxString> distinct(rxTx.begin(), rxTx.end());
  EXPECT_EQ(distinct.size(), rxTx.size()) << "each caption once";
  for (const char* caption :
       {"1", "1+2+3+4", "ANT4", "NW", "OMNI", "DIR2", "BROADSIDE", "BOP(1+2)", "BOP(2+3)", "8"})
    EXPECT_NE(rxTx.Index(caption), wxNOT_FOUND) << caption;
}

}  // namespace
