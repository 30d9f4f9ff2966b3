// Stack switch configuration: defaults, the cascades of the setters, memories,
// label texts, and the configuration file keys.
#include "Qdr_configuration.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <array>
#include <string>
#include <vector>

#include "settings_text.h"

namespace {

using Memory = std::array<int, 4>;  // aux, bop_index, rx, tx

// Puts a memory's four bytes in the order aux, bop_index, rx, tx, so one comparison checks them
// all and a failure prints every one.
Memory M(const t_status& m) {
  return {m.aux, m.bop_index, m.rx, m.tx};
}

// The four base button labels as stored, each five characters with its padding kept.
std::vector<std::string> BaseLabels(const TConfiguration_Qdr& c) {
  std::vector<std::string> labels;
  for (int b = 0; b < 4; ++b) labels.push_back(c.GetStrBaseButtonLabel(b).ToStdString());
  return labels;
}

// SetStackType resets the record to the type's defaults, so this gives the fresh state of that
// type.
TConfiguration_Qdr OfType(uint8_t code) {
  TConfiguration_Qdr c;
  c.SetStackType(code);
  return c;
}

using settings_text::SavedText;

// A record loaded from configuration text; SavedText is its counterpart.
const auto Loaded = settings_text::LoadedFrom<TConfiguration_Qdr>;

// Every list position a page or dialog would select lies inside the list it fills.
void ExpectSelectionsInsideLists(const TConfiguration_Qdr& c) {
  // For each memory, the rx and tx positions must fall inside the list the dialog fills, or be -1
  // when that list is empty.
  for (int i = 0; i < 4; ++i) {
    const t_status m = c.GetMemory(i);
    const int size = static_cast<int>(c.GetMemRxTxChoices(m).size());
    for (int index : {c.GetFilteredIndexOfMemRx(m), c.GetFilteredIndexOfMemTx(m)}) {
      if (size == 0)
        EXPECT_EQ(index, -1) << "memory " << i;
      else
        EXPECT_TRUE(index >= 0 && index < size) << "memory " << i << " index " << index;
    }
    // The aux list is built from aux antennas that are also connected, so the aux position must
    // lie below its size.
    const int auxSize = static_cast<int>(
        TConstants_Qdr::BuildAuxChoices(c.GetEnabledAux() & c.GetEnabledAntennas()).size());
    EXPECT_LT(c.GetFilteredIndexOfMemAux(m), auxSize);
  }
  // The BOP list never holds more than four entries, and the stack type must be found in the list
  // of types.
  EXPECT_LE(c.GetBopListLength(), 4);
  EXPECT_NE(c.GetIndexOfStackType(), -1);
}

TEST(QdrDefaults, NewRecordIsTheOrvelSelector) {
  const TConfiguration_Qdr c;
  EXPECT_EQ(c.GetStackType(), 1);
  EXPECT_EQ(c.GetEnabledAntennas(), 0x07);
  EXPECT_EQ(c.GetInhibitTime(), 26);
  EXPECT_EQ(c.GetCfgFlags(), 0xFE);
  EXPECT_EQ(c.GetCfgFlags2(), 0x04);
  EXPECT_EQ(c.GetEnabledAux(), 0x07);
  EXPECT_EQ(c.GetEnabledMainRadioFeed(), 0x07);
  EXPECT_EQ(c.GetBopListLength(), 0);
  // Labels are padded to five characters, descriptions to 24 and the call sign to 12.
  EXPECT_EQ(BaseLabels(c), (std::vector<std::string>{"ANT1 ", "ANT2 ", "ANT3 ", "ALL  "}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.GetStrMemButtonLabel(i), wxString::Format("MEM%d ", i + 1));
    EXPECT_EQ(c.GetStrMemDescription(i), wxString::Format("Memory %d                ", i + 1));
    EXPECT_EQ(M(c.GetMemory(i)), (Memory{0, 0, 0x07, 0x07}));
  }
  EXPECT_EQ(c.GetStrCallSign(), wxString(' ', 12));
  EXPECT_EQ(c.GetStrSwitchDescription(), "Orvel Stack Selector    ");
  // A new record was neither read from nor written to a device.
  EXPECT_FALSE(c.IsJustRead());
  EXPECT_FALSE(c.IsJustWritten());
}

TEST(QdrDefaults, StackTypeChangeKeepsOnlyTheCallSign) {
  TConfiguration_Qdr c;
  c.SetCallSign(wxString("OK1ABC"));
  c.SetBaseButtonLabel(0, wxString("XY"));
  // A change of type resets even the typed label; only the call sign survives, and the BOP list
  // gets the type's single entry 0x33.
  c.SetStackType(4);
  EXPECT_EQ(c.GetStrCallSign(), "OK1ABC      ");
  EXPECT_EQ(BaseLabels(c), (std::vector<std::string>{"ANT1 ", "ANT2 ", "BOTH ", "BOTH "}));
  EXPECT_EQ(c.GetBopListLength(), 1);
  EXPECT_EQ(c.GetBopList()[0], 0x33);
  EXPECT_EQ(c.GetCfgFlags(), 0xEC);
  EXPECT_EQ(c.GetStrSwitchDescription(), "Tarnis Pairer - Velko   ");
}

TEST(QdrDefaults, UnknownStackTypeIsIgnored) {
  TConfiguration_Qdr c;
  // After type 5, the codes 0, 18 and 255 are refused and leave it unchanged; the loop further
  // down treats 1 to 17 as the known codes.
  c.SetStackType(5);
  for (int code : {0, 18, 255}) {
    c.SetStackType(static_cast<uint8_t>(code));
    EXPECT_EQ(c.GetStackType(), 5);
  }
}

struct MemoryResetCase {
  uint8_t code;
  int enabled;  // -1: the type's default antennas
  // The expected rx and tx of memories 0 to 3; aux and bop_index stay 0.
  std::array<int, 4> combinations;
};

class MemoryResetTest : public ::testing::TestWithParam<MemoryResetCase> {};

TEST_P(MemoryResetTest, RxAndTxOfEachMemory) {
  const MemoryResetCase& p = GetParam();
  TConfiguration_Qdr c = OfType(p.code);
  // Changing the enabled antennas after the type rebuilds the memories from the new mask.
  if (p.enabled >= 0) c.SetEnabledAntennas(static_cast<uint8_t>(p.enabled));
  for (int i = 0; i < 4; ++i) {
    const int v = p.combinations[i];
    EXPECT_EQ(M(c.GetMemory(i)), (Memory{0, 0, v, v})) << "memory " << i;
  }
}

// Some types give every memory the same mask (type 2 with 0x05 gives 5 in each); others give the
// memories different antennas (type 14 with 0x05 gives 1, 4, 4, 4), and type 14 without antennas
// leaves every memory 0.
INSTANTIATE_TEST_SUITE_P(
    EveryType, MemoryResetTest,
    ::testing::Values(
        MemoryResetCase{1, -1, {7, 7, 7, 7}}, MemoryResetCase{2, -1, {15, 15, 15, 15}},
        MemoryResetCase{3, -1, {7, 7, 7, 7}}, MemoryResetCase{4, -1, {3, 3, 3, 3}},
        MemoryResetCase{9, -1, {7, 7, 7, 7}}, MemoryResetCase{10, -1, {3, 3, 3, 3}},
        MemoryResetCase{11, -1, {15, 15, 15, 15}}, MemoryResetCase{12, -1, {15, 15, 15, 15}},
        MemoryResetCase{13, -1, {7, 7, 7, 7}}, MemoryResetCase{15, -1, {3, 3, 3, 3}},
        MemoryResetCase{5, -1, {1, 2, 4, 8}}, MemoryResetCase{8, -1, {1, 2, 4, 8}},
        MemoryResetCase{6, -1, {1, 2, 4, 4}}, MemoryResetCase{7, -1, {1, 2, 3, 3}},
        MemoryResetCase{16, -1, {1, 2, 3, 3}}, MemoryResetCase{14, -1, {1, 2, 4, 8}},
        MemoryResetCase{14, 0x05, {1, 4, 4, 4}}, MemoryResetCase{14, 0x00, {0, 0, 0, 0}},
        MemoryResetCase{17, -1, {0x10, 0x20, 0x40, 0x80}}, MemoryResetCase{17, 0x0F, {8, 8, 8, 8}},
        MemoryResetCase{17, 0x21, {0x20, 0x20, 0x20, 0x20}},
        MemoryResetCase{2, 0x05, {5, 5, 5, 5}}));

struct LabelCase {
  uint8_t code;
  int enabled;  // -1: the type's default antennas
  std::vector<std::string> base;
};

class BaseLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BaseLabelTest, DefaultLabels) {
  const LabelCase& p = GetParam();
  TConfiguration_Qdr c = OfType(p.code);
  if (p.enabled >= 0) c.SetEnabledAntennas(static_cast<uint8_t>(p.enabled));
  EXPECT_EQ(BaseLabels(c), p.base);
}

// A disabled antenna's label is blank: type 2 with 0x0C empties the first two, and type 14 with
// 0x05 blanks the second and fourth.
INSTANTIATE_TEST_SUITE_P(
    Types, BaseLabelTest,
    ::testing::Values(LabelCase{10, -1, {"ANT1 ", "ANT2 ", "BOTH ", "BOTH "}},
                      LabelCase{15, -1, {"TOP  ", "BTM  ", "BOTH ", "BOTH "}},
                      LabelCase{2, 0x03, {"ANT1 ", "ANT2 ", "ALL  ", "ALL  "}},
                      LabelCase{2, 0x0C, {"     ", "     ", "ANT3 ", "ANT4 "}},
                      LabelCase{5, -1, {"NE   ", "SE   ", "SW   ", "NW   "}},
                      LabelCase{6, -1, {"1    ", "2    ", "3    ", "     "}},
                      LabelCase{16, -1, {"DIR1 ", "DIR2 ", "     ", "     "}},
                      LabelCase{17, -1, {"1/5  ", "2/6  ", "3/7  ", "4/8  "}},
                      LabelCase{17, 0x1E, {"5    ", "2    ", "3    ", "4    "}},
                      LabelCase{14, -1, {"ANT1 ", "ANT2 ", "ANT3 ", "ANT4 "}},
                      LabelCase{14, 0x05, {"ANT1 ", "     ", "ANT3 ", "     "}}));

TEST(QdrDisplayStrings, FourWaySelectorBlanksMemoriesOfDisabledAntennas) {
  // The memory of a disabled antenna gets a blank label and a blank 24-character description, as
  // its base label does.
  TConfiguration_Qdr c = OfType(14);
  c.SetEnabledAntennas(0x05);
  EXPECT_EQ(c.GetStrMemButtonLabel(0), "ANT1 ");
  EXPECT_EQ(c.GetStrMemButtonLabel(1), "     ");
  EXPECT_EQ(c.GetStrMemDescription(1), wxString(' ', 24));
  EXPECT_EQ(c.GetStrMemDescription(2), "Antenna 3               ");
}

TEST(QdrCascades, AntennaChangeReplacesTypedTextsButNotCallSignOrDescription) {
  TConfiguration_Qdr c = OfType(2);
  c.SetBaseButtonLabel(0, wxString("XX"));
  c.SetMemDescription(0, wxString("mine"));
  c.SetCallSign(wxString("DL0XYZ"));
  c.SetSwitchDescription(wxString("roof"));
  c.SetMemoryTrSplit(0, true);
  // Disabling antenna 3 on type 2 resets every typed label, description and memory and turns the
  // split off; rx and tx become 0x07, the default 0x0F without bit 0x08.
  c.SetEnabledAntenna(3, false);
  EXPECT_EQ(c.GetStrBaseButtonLabel(0), "ANT1 ");
  EXPECT_EQ(c.GetStrMemDescription(0), "Memory 1                ");
  EXPECT_EQ(c.GetStrCallSign(), "DL0XYZ      ");
  // The call sign and the switch description are kept, padded to 12 and 24.
  EXPECT_EQ(c.GetStrSwitchDescription(), "roof                    ");
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0, 0, 0x07, 0x07}));
}

TEST(QdrCascades, RemovingAMainFeedAntennaDropsItsBop) {
  TConfiguration_Qdr c;
  const uint8_t bops[4] = {0x23, 0x26, 0, 0};
  // The BOP list holds 0x23 and 0x26, and memory 1 chooses the second entry.
  c.SetBopList(2, bops);
  c.SetMemoryRx(1, true, false, 1);
  // Taking the main feed off antenna 2 drops the entry that uses it and resets every memory, the
  // one that chose it included, to 0x03, the mask 0x07 without bit 0x04.
  c.SetEnabledMainRadioFeedOnAntenna(2, false);
  EXPECT_EQ(c.GetBopListLength(), 1);
  EXPECT_EQ(c.GetBopList()[0], 0x23);
  EXPECT_EQ(c.GetBopList()[1], 0x00);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(M(c.GetMemory(i)), (Memory{0, 0, 0x03, 0x03}));
}

TEST(QdrCascades, FirstOfTwoBopsDroppedMovesTheSecondDown) {
  TConfiguration_Qdr c;
  const uint8_t bops[4] = {0x26, 0x23, 0, 0};
  c.SetBopList(2, bops);
  // The first entry goes, so the second moves into its place and the freed slot is zeroed.
  c.SetEnabledMainRadioFeedOnAntenna(2, false);
  EXPECT_EQ(c.GetBopListLength(), 1);
  EXPECT_EQ(c.GetBopList()[0], 0x23);
  EXPECT_EQ(c.GetBopList()[1], 0x00);
}

TEST(QdrCascades, AuxFollowsTheEnabledAntennas) {
  TConfiguration_Qdr c;  // subradio feed AUX on 1-3
  // Type 1 narrows its aux and main feed to the antennas still enabled: 0x07 becomes 0x05.
  c.SetEnabledAntennas(0x05);
  EXPECT_EQ(c.GetEnabledAux(), 0x05);
  EXPECT_EQ(c.GetEnabledMainRadioFeed(), 0x05);
  TConfiguration_Qdr pairer = OfType(3);  // bypass AUX: not narrowed by antennas
  pairer.SetEnabledBypassAux(true);
  // With bypass aux on type 3, aux reads 0x01 though antenna 1 is off, so here it is not narrowed
  // by the antenna mask.
  pairer.SetEnabledAntennas(0x06);
  EXPECT_EQ(pairer.GetEnabledAux(), 0x01);
  EXPECT_TRUE(pairer.IsPossibleBypassAux());
  EXPECT_FALSE(pairer.IsPossibleSubradioFeedAux());
}

TEST(QdrCascades, BopListLengthIsBoundedWhereItEnters) {
  TConfiguration_Qdr c = OfType(2);
  const uint8_t bops[4] = {0x01, 0x02, 0x04, 0x08};
  // A length above four is cut to four.
  c.SetBopList(200, bops);
  EXPECT_EQ(c.GetBopListLength(), 4);
  // A null list empties it whatever length is given, and zeroes the entries.
  c.SetBopList(3, nullptr);
  EXPECT_EQ(c.GetBopListLength(), 0);
  EXPECT_EQ(c.GetBopList()[0], 0);
}

TEST(QdrMemories, TrSplitOffMergesRxIntoTx) {
  TConfiguration_Qdr c = OfType(2);
  c.SetMemoryTrSplit(0, true);
  c.SetMemoryRx(0, false, false, 0x01);
  c.SetMemoryTx(0, false, false, 0x02);
  // With the split on, a whole memory is stored as given, aux 0x80 included; setting the split
  // again changes nothing.
  c.SetMemory(0, t_status{0x80, 0x21, 0x01, 0x02});
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0x80, 0x21, 0x01, 0x02}));
  c.SetMemoryTrSplit(0, true);
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0x80, 0x21, 0x01, 0x02}));
  // Turning the split off clears aux, copies rx into tx, and turns bop_index 0x21 into 0x11, the
  // same digit in both halves.
  c.SetMemoryTrSplit(0, false);
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0x00, 0x11, 0x01, 0x01}));
}

TEST(QdrMemories, AuxChoiceResetsRxTxAndSplit) {
  TConfiguration_Qdr c;
  c.SetMemoryTrSplit(1, true);
  // Aux 0x82 is stored as 0x02, the split goes off, and rx and tx become 0x05, the default 0x07
  // without the aux antenna's bit 0x02.
  c.SetMemoryAuxOnly(1, 0x82);
  EXPECT_EQ(M(c.GetMemory(1)), (Memory{0x02, 0, 0x05, 0x05}));
  EXPECT_FALSE(c.IsMemoryTrSplit(1));
}

TEST(QdrMemories, IndependentBopBitTravelsWithRxOfPairer) {
  TConfiguration_Qdr c = OfType(3);
  // Bit 0x10 marks the independent BOP: 0x07 becomes 0x17 in both rx and tx.
  c.SetMemoryIndependentBop(2, false, true);
  EXPECT_EQ(M(c.GetMemory(2)), (Memory{0, 0, 0x17, 0x17}));
  // A new rx keeps the bit: 0x01 becomes 0x11.
  c.SetMemoryRx(2, false, false, 0x01);
  EXPECT_EQ(M(c.GetMemory(2)), (Memory{0, 0, 0x11, 0x11}));
  EXPECT_TRUE(c.IsMemoryIndependentBop(2, true));
  c.SetMemoryTrSplit(2, true);
  c.SetMemoryIndependentBop(2, true, false);
  // With the split on, the bit can be taken from tx alone, and aux shows the split bit 0x80.
  EXPECT_EQ(M(c.GetMemory(2)), (Memory{0x80, 0, 0x11, 0x01}));
}

TEST(QdrMemories, BopChoiceOfVelkoSetsTheBopBit) {
  TConfiguration_Qdr c = OfType(4);
  // On type 4 choosing BOP 0 stores the list's single entry 0x33 as rx and, with the split off, as
  // tx.
  c.SetMemoryRx(0, true, false, 0);
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0, 0x00, 0x33, 0x33}));
  // A BOP index past the list falls back to entry 0.
  c.SetMemoryTrSplit(0, true);
  c.SetMemoryTx(0, true, false, 9);
  // Index 9 is past the one-entry list, so entry 0 is used and tx stays 0x33.
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0x80, 0x00, 0x33, 0x33}));
  c.SetMemoryTx(0, false, false, 0x01);
  // A plain antenna for tx leaves rx on the BOP entry.
  EXPECT_EQ(M(c.GetMemory(0)), (Memory{0x80, 0x00, 0x33, 0x01}));
}

TEST(QdrMemories, OrvelBopChoiceStoresIndexAndEntry) {
  TConfiguration_Qdr c;
  const uint8_t bops[4] = {0x23, 0x26, 0, 0};
  c.SetBopList(2, bops);
  c.SetMemoryRx(3, true, false, 1);
  // The chosen index goes into both halves of bop_index (0x11) and the entry 0x26 into rx and tx;
  // the dialog lists this BOP at position 8.
  EXPECT_EQ(M(c.GetMemory(3)), (Memory{0, 0x11, 0x26, 0x26}));
  EXPECT_EQ(c.GetFilteredIndexOfMemRx(c.GetMemory(3)), 8);
  EXPECT_EQ(c.GetFilteredIndexOfMemTx(c.GetMemory(3)), 8);
}

TEST(QdrMemories, IndicesOutsideTheRecordAreIgnored) {
  TConfiguration_Qdr c;
  const TConfiguration_Qdr before = c;
  // Memory indices -1, 4 and 1000, and antenna indices -1, 12 and 1008, all lie outside the
  // record.
  for (int i : {-1, 4, 1000}) {
    c.SetMemory(i, t_status{1, 2, 3, 4});
    c.SetMemoryRx(i, true, false, 3);
    c.SetMemoryTx(i, false, false, 3);
    c.SetMemoryAuxOnly(i, 1);
    c.SetMemoryTrSplit(i, true);
    c.SetMemoryIndependentBop(i, false, true);
    c.SetBaseButtonLabel(i, wxString("X"));
    c.SetEnabledAntenna(i < 0 ? i : i + 8, true);
    // Getters answer such indices with an all-zero memory and a blank description.
    EXPECT_EQ(M(c.GetMemory(i)), (Memory{0, 0, 0, 0}));
    EXPECT_EQ(c.GetStrMemDescription(i), wxString(' ', 24));
    EXPECT_FALSE(c.IsEnabledAntenna(i < 0 ? i : i + 8));
  }
  // No setter changed anything: the saved text equals that of the untouched copy.
  EXPECT_EQ(SavedText(c), SavedText(before));
}

TEST(QdrMemories, SelectionsOfStoredValues) {
  TConfiguration_Qdr c;
  t_status gone{0, 0, 0x08, 0x08};  // antenna 4 is not offered by this kind
  // Antenna bit 0x08 is not offered by type 1, so its rx lands on position 0.
  EXPECT_EQ(c.GetFilteredIndexOfMemRx(gone), 0);
  EXPECT_EQ(c.GetFilteredIndexOfMemAux(t_status{0x08, 0, 0, 0}), 0);
  // Aux 0x08 is not offered either and gives 0; aux 0x04 sits at position 3.
  EXPECT_EQ(c.GetFilteredIndexOfMemAux(t_status{0x04, 0, 0, 0}), 3);
  // A four-way selector without antennas has nothing to select.
  TConfiguration_Qdr empty = OfType(14);
  empty.SetEnabledAntennas(0);
  // Type 14 without antennas offers no rx or tx choice, and both positions are -1.
  EXPECT_TRUE(empty.GetMemRxTxChoices(empty.GetMemory(0)).empty());
  EXPECT_EQ(empty.GetFilteredIndexOfMemRx(empty.GetMemory(0)), -1);
  EXPECT_EQ(empty.GetFilteredIndexOfMemTx(empty.GetMemory(0)), -1);
}

TEST(QdrTexts, StripAndCenter) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", "   "},          {"A", "  A"},      {"AB", "  AB"},
               {" ABC ", " ABC"},    {"ABCD", " ABCD"}, {"ABCDE", "ABCDE"},
               {"ABCDEFG", "ABCDE"}, {"  AB ", "  AB"}, {"A B", " A B"}};
  // After stripping, (width - length + 1) / 2 spaces go in front and none after: "A" gets 2, "ABC"
  // gets 1, "" gets 3; text longer than 5 is cut.
  for (const auto& c : cases) EXPECT_EQ(TConfiguration_Qdr::StripAndCenter(c.in, 5), c.out) << c.in;
  TConfiguration_Qdr c;
  // The setter stores the centred text padded to five, "  AB " here, and the stripped getter takes
  // the spaces off again.
  c.SetBaseButtonLabelStripedCentered(1, "  AB ");
  EXPECT_EQ(c.GetStrBaseButtonLabel(1), "  AB ");
  EXPECT_EQ(c.GetStripedStrBaseButtonLabel(1), "AB");
  c.SetMemButtonLabelStripedCentered(2, "LONGER");
  EXPECT_EQ(c.GetStrMemButtonLabel(2), "LONGE");
}

TEST(QdrTexts, ArraysAreCutPaddedAndSingleByte) {
  char field[6] = {'x', 'x', 'x', 'x', 'x', '#'};
  // Exactly 5 bytes are written, padded with spaces, and the sixth byte '#' is untouched.
  TConfiguration_Qdr::SetArrayFromString(field, 5, "AB");
  EXPECT_EQ(std::string(field, 6), "AB   #");
  TConfiguration_Qdr::SetArrayFromString(field, 5, "ABCDEFGH");
  EXPECT_EQ(std::string(field, 6), "ABCDE#");
  TConfiguration_Qdr::SetArrayFromString(
      field, 5, wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"));  // e-acute, euro
  // e-acute becomes the single byte 0xE9, and the euro sign, which has no single byte here,
  // becomes '?'.
  EXPECT_EQ(static_cast<unsigned char>(field[0]), 0xE9);
  EXPECT_EQ(field[1], '?');
  TConfiguration_Qdr c;
  const uint8_t raw[5] = {0xE9, 'A', 0, ' ', 'Z'};
  // The raw label has a zero byte inside and still reads back as five characters, with 0xE9 as
  // U+00E9.
  c.SetMemButtonLabel(0, raw);
  EXPECT_EQ(c.GetStrMemButtonLabel(0).length(), 5u);
  EXPECT_EQ(c.GetStrMemButtonLabel(0)[0], wxUniChar(0xE9));
}

// ---------------------------------------------------------------- files

TEST(QdrFile, SavedKeysOfANewRecord) {
  // The store starts from an empty stream, so every key read back was written by Save, in memory
  // only.
  wxStringInputStream empty(wxString{});
  wxFileConfig store(empty);
  TConfiguration_Qdr().Save(&store);
  // Each stored byte is two upper-case hex digits, 20 for a space; 16 spaces of the 24-character
  // description appear here.
  const std::string spaces16 = "20202020202020202020202020202020";
  const struct {
    const char* key;
    std::string value;
  } cases[] = {{"stack_type", "01"},
               {"enabled_antennas", "07"},
               {"inhibit_time", "001A"},
               {"cfg_flags", "FE"},
               {"cfg_flags_2", "04"},
               {"enabled_aux", "07"},
               {"enabled_main_radio_feed", "07"},
               {"bop_list_length", "00"},
               {"bop_list/bop3", "00"},
               {"base_button_labels/button0", "414E543120"},
               {"base_button_labels/button3", "414C4C2020"},
               {"mem_button_labels/button1", "4D454D3220"},
               {"mem_descriptions/mem0", "4D656D6F72792031" + spaces16},
               {"call_sign", "202020202020202020202020"},
               {"switch_description", "4F7276656C20537461636B2053656C6563746F7220202020"},
               {"memories/memory0/aux", "00"},
               {"memories/memory0/bop_index", "00"},
               {"memories/memory3/rx", "07"},
               {"memories/memory3/tx", "07"}};
  // "<missing>" as the default makes a key that Save did not write fail visibly.
  for (const auto& c : cases)
    EXPECT_EQ(store.Read(c.key, "<missing>").ToStdString(), c.value) << c.key;
}

// The whole saved text of one record: key names, forms, groups and their order.
TEST(QdrFile, SavedTextOfAPairerWithACallSign) {
  // Besides each value, the comparison fixes the order: top keys first, then [configurator_extra]
  // with the two flags, then each group, with the empty [memories] header before its subgroups.
  TConfiguration_Qdr c = OfType(4);
  c.SetCallSign(wxString("OK1ABC"));
  // inhibit_time takes four hex digits, 26 as 001A, while byte fields take two.
  const char* expected =
      "stack_type=04\n"
      "enabled_antennas=03\n"
      "inhibit_time=001A\n"
      "cfg_flags=EC\n"
      "cfg_flags_2=04\n"
      "enabled_aux=00\n"
      "enabled_main_radio_feed=03\n"
      "bop_list_length=01\n"
      "call_sign=4F4B31414243202020202020\n"
      "switch_description=5461726E697320506169726572202D2056656C6B6F202020\n"
      "[configurator_extra]\n"
      "just_read=0\n"
      "just_written=0\n"
      "[bop_list]\n"
      "bop0=33\n"
      "bop1=00\n"
      "bop2=00\n"
      "bop3=00\n"
      "[base_button_labels]\n"
      "button0=414E543120\n"
      "button1=414E543220\n"
      "button2=424F544820\n"
      "button3=424F544820\n"
      "[mem_button_labels]\n"
      "button0=4D454D3120\n"
      "button1=4D454D3220\n"
      "button2=4D454D3320\n"
      "button3=4D454D3420\n"
      "[mem_descriptions]\n"
      "mem0=4D656D6F7279203120202020202020202020202020202020\n"
      "mem1=4D656D6F7279203220202020202020202020202020202020\n"
      "mem2=4D656D6F7279203320202020202020202020202020202020\n"
      "mem3=4D656D6F7279203420202020202020202020202020202020\n"
      "[memories]\n"
      "[memories/memory0]\n"
      "aux=00\n"
      "bop_index=00\n"
      "rx=03\n"
      "tx=03\n"
      "[memories/memory1]\n"
      "aux=00\n"
      "bop_index=00\n"
      "rx=03\n"
      "tx=03\n"
      "[memories/memory2]\n"
      "aux=00\n"
      "bop_index=00\n"
      "rx=03\n"
      "tx=03\n"
      "[memories/memory3]\n"
      "aux=00\n"
      "bop_index=00\n"
      "rx=03\n"
      "tx=03\n";
  EXPECT_EQ(SavedText(c).ToStdString(), expected);
}

TEST(QdrFile, EveryFieldSurvivesSaveAndLoad) {
  TConfiguration_Qdr c = OfType(1);
  const uint8_t bops[4] = {0x23, 0x26, 0, 0};
  c.SetBopList(2, bops);
  // With four hex digits, 300 survives the round trip.
  c.SetInhibitTime(300);
  c.SetCfgFlags(0x5A);
  c.SetCfgFlags2(0x21);
  c.SetCallSign(wxString("OK2XYZ/P"));
  c.SetSwitchDescription(wxString("Tower 2"));
  c.SetBaseButtonLabel(3, wxString("TOP"));
  c.SetMemButtonLabel(1, wxString("DX"));
  c.SetMemDescription(2, wxString("Europe"));
  c.SetMemory(3, t_status{0x81, 0x10, 0x26, 0x03});
  // Sets a flag that the saved text carries but the loaded record must not.
  c.SetJustRead();
  const wxString text = SavedText(c);
  const TConfiguration_Qdr loaded = Loaded(text);
  EXPECT_EQ(SavedText(loaded), SavedText([&] {
              TConfiguration_Qdr modified = c;
              modified.SetModified();  // the flags are never taken back from a file
              return modified;
            }()));
  EXPECT_FALSE(loaded.IsJustRead());
  EXPECT_EQ(M(loaded.GetMemory(3)), (Memory{0x81, 0x10, 0x26, 0x03}));
  EXPECT_EQ(loaded.GetInhibitTime(), 300);
}

TEST(QdrFile, MissingKeysKeepTheDefaults) {
  const TConfiguration_Qdr c =
      Loaded("stack_type=02\nenabled_antennas=03\ncfg_flags=12\n[memories/memory1]\nrx=05\n");
  EXPECT_EQ(c.GetStackType(), 2);
  EXPECT_EQ(c.GetEnabledAntennas(), 0x03);
  EXPECT_EQ(c.GetCfgFlags(), 0x12);
  EXPECT_EQ(c.GetCfgFlags2(), 0x04);  // from the reset, not the type's row
  EXPECT_EQ(c.GetInhibitTime(), 26);
  // Memory 1 takes rx from the file and keeps tx 0x07 of the reset; loading does not rebuild
  // memories from the type and antennas it reads.
  EXPECT_EQ(M(c.GetMemory(1)), (Memory{0, 0, 0x05, 0x07}));
  // Missing texts keep the defaults of the reset (stack type 1), never zero bytes.
  EXPECT_EQ(std::string(c.GetBaseButtonLabel(0), 5), "ANT1 ");
  EXPECT_EQ(std::string(c.GetCallSign(), 12), std::string(12, ' '));
}

struct ShortTextCase {
  const char* file;
  // A plain function pointer, to which the captureless lambdas below convert, reading the raw
  // bytes of one text field.
  std::string (*field)(const TConfiguration_Qdr&);
  const char* expected;
};

TEST(QdrFile, ShortOrEmptyStoredTextsArePaddedWithSpaces) {
  const auto callSign = [](const TConfiguration_Qdr& c) {
    return std::string(c.GetCallSign(), 12);
  };
  // Hex digits fill the field from the start and spaces pad the rest; "41424" ends in a lone
  // digit, which is dropped, so it loads as AB.
  const ShortTextCase cases[] = {
      {"call_sign=\n", callSign, "            "},
      {"call_sign=414243\n", callSign, "ABC         "},
      {"call_sign=41424\n", callSign, "AB          "},
      {"call_sign=4F4B31414243444546474849\n", callSign, "OK1ABCDEFGHI"},
      {"switch_description=\n",
       [](const TConfiguration_Qdr& c) { return std::string(c.GetSwitchDescription(), 24); },
       "                        "},
      {"[base_button_labels]\nbutton0=\n",
       [](const TConfiguration_Qdr& c) { return std::string(c.GetBaseButtonLabel(0), 5); },
       "     "},
      {"[mem_button_labels]\nbutton3=4D\n",
       [](const TConfiguration_Qdr& c) { return std::string(c.GetMemButtonLabel(3), 5); }, "M    "},
      {"[mem_descriptions]\nmem2=4E4F\n",
       [](const TConfiguration_Qdr& c) { return std::string(c.GetMemDescription(2), 24); },
       "NO                      "},
  };
  for (const ShortTextCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Each text follows a known stack type, so the fields start from its defaults.
    const TConfiguration_Qdr loaded = Loaded(wxString("stack_type=01\n") + c.file);
    EXPECT_EQ(c.field(loaded), c.expected);
  }
}

TEST(QdrFile, UnknownStackTypeLoadsAsDefaults) {
  for (const char* code : {"00", "12", "FF"}) {
    // Unlike SetStackType, which keeps the previous type on an unknown code, a file with one loads
    // as a new record: the antennas and call sign it gives are dropped too.
    const TConfiguration_Qdr c =
        Loaded(wxString::Format("stack_type=%s\nenabled_antennas=0F\ncall_sign=414243\n", code));
    EXPECT_EQ(SavedText(c), SavedText(TConfiguration_Qdr())) << code;
  }
}

TEST(QdrFile, BadValuesLoadAndDisplayWithinBounds) {
  const char* texts[] = {
      // BOP length beyond the list, BOP indices above 3, memory bytes of any value.
      "stack_type=01\nbop_list_length=FF\n[bop_list]\nbop0=23\nbop1=FF\nbop2=26\nbop3=0F\n"
      "[memories/memory0]\naux=FF\nbop_index=FF\nrx=FF\ntx=FF\n[memories/"
      "memory1]\nbop_index=32\nrx=26\n",
      // A four-way selector with every antenna cleared: empty RX/TX lists.
      "stack_type=0E\nenabled_antennas=00\n[memories/memory2]\nrx=01\ntx=02\n",
      // Codes that the classification treats as none of the three.
      "stack_type=0B\nenabled_antennas=FF\nenabled_aux=FF\nbop_list_length=04\n",
      "stack_type=11\nenabled_antennas=00\nbop_list_length=05\n[memories/memory0]\naux=80\nrx=00\n",
      "stack_type=03\nenabled_aux=FF\nbop_list_length=09\n[memories/"
      "memory3]\nrx=10\nbop_index=F0\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TConfiguration_Qdr c = Loaded(text);
    // A loaded record must already give positions inside the lists, before any setter has run.
    ExpectSelectionsInsideLists(c);
    // Editing after such a load keeps everything in range as well.
    for (int i = 0; i < 4; ++i) {
      // BOP indices 0xFF and 0x0F lie past any list and must fall back into it.
      c.SetMemoryRx(i, true, false, 0xFF);
      c.SetMemoryTx(i, true, false, 0x0F);
    }
    ExpectSelectionsInsideLists(c);
    // AdjustAuxBop must also leave every position inside its list.
    c.AdjustAuxBop();
    ExpectSelectionsInsideLists(c);
  }
  // bop_list_length FF is cut to four.
  EXPECT_EQ(Loaded(texts[0]).GetBopListLength(), 4);
  EXPECT_EQ(Loaded(texts[0]).GetFilteredIndexOfMemRx(Loaded(texts[0]).GetMemory(1)), 8);
}

}  // namespace

// Switching from each known code 1 to 17 to type 2 or 3 gives the same memories as a record that
// started there, so nothing of the previous type leaks into them.
TEST(QdrStackType, NewTypeStartsFromItsOwnDefaultsWhateverCameBefore) {
  for (uint8_t previous = 1; previous <= 17; ++previous) {
    for (uint8_t next : {2, 3}) {
      TConfiguration_Qdr fresh;
      fresh.SetStackType(next);
      TConfiguration_Qdr switched;
      switched.SetStackType(previous);
      switched.SetStackType(next);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(switched.GetMemory(i).rx, fresh.GetMemory(i).rx) << int(previous) << "->" << int(next);
        EXPECT_EQ(switched.GetMemory(i).tx, fresh.GetMemory(i).tx) << int(previous) << "->" << int(next);
      }
    }
  }
}

// The BOP check boxes of the stack switch: choice k is entry k of the stack
// type's possible BOP list; the list holds the chosen entries in choice order.
TEST(QdrBopChoices, ChoicesMapToTheBopListInChoiceOrder) {
  struct TStep {
    int choice;
    bool on;
  };
  struct TCase {
    const char* name;
    uint8_t stackType;
    int choices;
    std::vector<TStep> steps;
    std::vector<int> list;  // the BOP list afterwards
    std::vector<bool> enabled;  // IsBopChoiceEnabled(0), (1)
  };
  // Choices toggle entries of the type's possible list: turning one on twice adds it once, turning
  // the first off keeps the second, indices outside the count are ignored, and an entry of 0x00
  // still counts.
  const TCase cases[] = {
      {"orvel fresh", ORVEL_STACK_SELECTOR, 2, {}, {}, {false, false}},
      {"orvel second", ORVEL_STACK_SELECTOR, 2, {{1, true}}, {0x26}, {false, true}},
      {"orvel both", ORVEL_STACK_SELECTOR, 2, {{1, true}, {0, true}}, {0x23, 0x26}, {true, true}},
      {"orvel first off", ORVEL_STACK_SELECTOR, 2, {{0, true}, {1, true}, {0, false}}, {0x26},
       {false, true}},
      {"orvel twice on", ORVEL_STACK_SELECTOR, 2, {{0, true}, {0, true}}, {0x23}, {true, false}},
      {"orvel outside", ORVEL_STACK_SELECTOR, 2, {{2, true}, {-1, true}}, {}, {false, false}},
      {"velko default", TARNIS_STACK_PAIRER_VELKO, 1, {}, {0x33}, {true, false}},
      {"velko off", TARNIS_STACK_PAIRER_VELKO, 1, {{0, false}}, {}, {false, false}},
      {"velko no second", TARNIS_STACK_PAIRER_VELKO, 1, {{1, true}}, {0x33}, {true, false}},
      {"pairer", TARNIS_STACK_PAIRER, 1, {{0, true}}, {0x00}, {true, false}},
      {"no bop", MIRAST_STACK_DESIGN, 0, {{0, true}}, {}, {false, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConfiguration_Qdr record = OfType(c.stackType);
    // GetBopChoiceCount is how many boxes the type shows: 2, 1 or 0 here.
    EXPECT_EQ(record.GetBopChoiceCount(), c.choices);
    // Steps run in order, each a click on one BOP box.
    for (const TStep& step : c.steps) record.SetBopChoiceEnabled(step.choice, step.on);
    std::vector<int> list;
    for (int i = 0; i < record.GetBopListLength(); ++i) list.push_back(record.GetBopList()[i]);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(record.IsBopChoiceEnabled(0), c.enabled[0]);
    EXPECT_EQ(record.IsBopChoiceEnabled(1), c.enabled[1]);
    // Positions -1 and 2 are enabled for none of these types.
    EXPECT_FALSE(record.IsBopChoiceEnabled(2));
    EXPECT_FALSE(record.IsBopChoiceEnabled(-1));
  }
}

TEST(QdrBopChoices, ABopOnAnAntennaTheRadioCannotReachIsNotPossible) {
  TConfiguration_Qdr selector;  // code 1: the main radio feed decides
  // A new type 1 record has every antenna reachable, so both BOP choices are possible.
  EXPECT_EQ(selector.GetUnreachableAntennas(), 0x00);
  EXPECT_TRUE(selector.IsBopChoicePossible(0));
  EXPECT_TRUE(selector.IsBopChoicePossible(1));
  selector.SetEnabledMainRadioFeedOnAntenna(2, false);
  // Taking the main feed off antenna 2 makes bit 0x04 unreachable, and only the choice that needs
  // it becomes impossible.
  EXPECT_EQ(selector.GetUnreachableAntennas(), 0x04);
  EXPECT_TRUE(selector.IsBopChoicePossible(0));   // antennas 1 and 2
  EXPECT_FALSE(selector.IsBopChoicePossible(1));  // antennas 2 and 3

  TConfiguration_Qdr stack = OfType(MIRAST_STACK_DESIGN);  // the connected antennas decide
  // For this type the connected antennas decide: 0x0B leaves bit 0x04 unreachable.
  stack.SetEnabledAntennas(0x0B);
  EXPECT_EQ(stack.GetUnreachableAntennas(), 0x04);

  TConfiguration_Qdr velko = OfType(TARNIS_STACK_PAIRER_VELKO);
  // With only antenna 1, bit 0x02 is unreachable and the single choice goes.
  velko.SetEnabledAntennas(0x01);
  EXPECT_EQ(velko.GetUnreachableAntennas(), 0x02);
  EXPECT_FALSE(velko.IsBopChoicePossible(0));

  TConfiguration_Qdr antennaSwitch = OfType(QUENDA_R8_ANTENNA_SWITCH);
  antennaSwitch.SetEnabledAntennas(0x01);
  // The antenna switch keeps both choices possible with one antenna; position 2 is past its
  // choices.
  EXPECT_TRUE(antennaSwitch.IsBopChoicePossible(0));
  EXPECT_TRUE(antennaSwitch.IsBopChoicePossible(1));
  EXPECT_FALSE(antennaSwitch.IsBopChoicePossible(2));
}

// Code 1: the enabled antennas are those either radio uses, whatever was
// cleared before; the other types simply connect or disconnect an antenna.
// One click on an antenna box of the advanced dialog, as the record takes it.
struct TAntennaStep {
  bool aux;  // else the first row: main radio feed or connected antenna
  int antenna;
  bool on;
};

void Apply(TConfiguration_Qdr& record, const std::vector<TAntennaStep>& steps) {
  for (const TAntennaStep& step : steps) {
    if (step.aux)
      record.SetAuxOnAntennaFollowingFeeds(step.antenna, step.on);
    else
      record.SetAntennaOrMainRadioFeed(step.antenna, step.on);
  }
}

TEST(QdrFeeds, TheSelectorsAntennasFollowBothFeeds) {
  struct TCase {
    const char* name;
    uint8_t stackType;
    uint8_t startAntennas;
    std::vector<TAntennaStep> steps;
    int antennas, mainFeed, aux;
  };
  // On type 1 the antennas are the union of main feed and aux: main off on antenna 2 leaves aux
  // 0x07, so antennas stay 0x07; with both off they drop to 0x03. On the stack type the first row
  // disconnects the antenna itself, 0x0F to 0x07, and the main feed stays 0x0F.
  const TCase cases[] = {
      {"main off, aux keeps it", ORVEL_STACK_SELECTOR, 0x07, {{false, 2, false}}, 0x07, 0x03, 0x07},
      {"both off", ORVEL_STACK_SELECTOR, 0x07, {{false, 2, false}, {true, 2, false}}, 0x03, 0x03,
       0x03},
      {"main back on", ORVEL_STACK_SELECTOR, 0x03, {{false, 2, true}}, 0x07, 0x07, 0x03},
      {"aux back on", ORVEL_STACK_SELECTOR, 0x03, {{true, 2, true}}, 0x07, 0x03, 0x07},
      {"outside", ORVEL_STACK_SELECTOR, 0x07, {{false, 8, false}, {true, -1, false}}, 0x07, 0x07,
       0x07},
      {"stack antenna", MIRAST_STACK_DESIGN, 0x0F, {{false, 3, false}}, 0x07, 0x0F, 0x00},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConfiguration_Qdr record = OfType(c.stackType);
    // SetEnabledAntennas narrows the feeds first, so "main back on" starts from main feed and aux
    // 0x03.
    record.SetEnabledAntennas(c.startAntennas);
    Apply(record, c.steps);
    EXPECT_EQ(record.GetEnabledAntennas(), c.antennas);
    EXPECT_EQ(record.GetEnabledMainRadioFeed(), c.mainFeed);
    EXPECT_EQ(record.GetEnabledAux(), c.aux);
  }
}

// What the advanced dialog may offer, as the record decides it: one character
// per box, '1' changeable, '0' fixed, '-' not offered by the stack type.
std::string AntennaBoxes(const TConfiguration_Qdr& c) {
  std::string boxes;
  for (int n = 0; n < 8; ++n)
    boxes += !c.IsAntennaPossible(n) ? '-' : c.CanChangeAntennaOrMainRadioFeed(n) ? '1' : '0';
  return boxes;
}

std::string AuxBoxes(const TConfiguration_Qdr& c) {
  std::string boxes;
  for (int n = 0; n < 4; ++n)
    boxes += !c.IsAuxOnAntennaPossible(n) ? '-' : c.CanChangeAuxOnAntenna(n) ? '1' : '0';
  return boxes;
}

std::string Checked(const TConfiguration_Qdr& c) {
  std::string boxes;
  for (int n = 0; n < 8; ++n) boxes += c.IsAntennaOrMainRadioFeedEnabled(n) ? 'x' : '.';
  return boxes;
}

// A stack keeps two usable antennas; code 1 weighs each main-feed antenna 2,
// or 1 when it shares it with the subradio, and keeps more than 1.
TEST(QdrDialogRules, AntennaBoxesKeepAtLeastTwoUsableAntennas) {
  struct TCase {
    const char* name;
    uint8_t stackType;
    std::vector<TAntennaStep> steps;
    const char* antennaBoxes;
    const char* auxBoxes;
    const char* checked;
  };
  // With main feed 0x03 and aux 0x01, antenna 0 weighs 1 and antenna 1 weighs 2: clearing antenna
  // 1 would leave 1, not more than 1, so its box is fixed, while clearing antenna 0 leaves 2. With
  // main feed and aux both 0x03 each weighs 1, so neither may go.
  const TCase cases[] = {
      {"selector", ORVEL_STACK_SELECTOR, {}, "111-----", "111-", "xxx....."},
      {"selector without aux", ORVEL_STACK_SELECTOR,
       {{true, 0, false}, {true, 1, false}, {true, 2, false}}, "111-----", "111-", "xxx....."},
      {"selector feeds 1 2, aux 1", ORVEL_STACK_SELECTOR,
       {{false, 2, false}, {true, 1, false}, {true, 2, false}}, "101-----", "111-", "xx......"},
      {"selector feed 2, aux 1", ORVEL_STACK_SELECTOR,
       {{false, 2, false}, {true, 1, false}, {true, 2, false}, {false, 0, false}}, "101-----",
       "101-", ".x......"},
      {"selector feeds and aux 1 2", ORVEL_STACK_SELECTOR, {{false, 2, false}, {true, 2, false}},
       "001-----", "111-", "xx......"},
      {"three antennas", ORVEL_STACK_SELECTOR_HP_3ANT, {}, "111-----", "----", "xxx....."},
      {"three antennas, two on", ORVEL_STACK_SELECTOR_HP_3ANT, {{false, 2, false}}, "001-----",
       "----", "xx......"},
      {"three antennas, back on", ORVEL_STACK_SELECTOR_HP_3ANT,
       {{false, 2, false}, {false, 2, true}}, "111-----", "----", "xxx....."},
      {"two antennas", ORVEL_STACK_SELECTOR_HP_2ANT, {}, "00------", "----", "xx......"},
      {"leader", TARNIS_STACK_LEADER, {{false, 3, false}, {false, 0, false}}, "1001----", "----",
       ".xx....."},
      {"four-way without antennas", BASIC_FOUR_WAY_SELECTOR,
       {{false, 0, false}, {false, 1, false}, {false, 2, false}, {false, 3, false}}, "1111----",
       "----", "........"},
      {"eight-way", QUENDA_R8_ANTENNA_SWITCH, {{false, 7, false}}, "11111111", "----",
       "xxxxxxx."},
      {"vertical array", TARNIS_FOUR_SQUARE, {}, "--------", "----", "........"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConfiguration_Qdr record = OfType(c.stackType);
    Apply(record, c.steps);
    // The leader, left with two antennas, fixes both; the four-way selector lets every antenna go,
    // and the eight-way switch keeps all its boxes changeable.
    EXPECT_EQ(AntennaBoxes(record), c.antennaBoxes);
    // With only the main feed on antenna 1, adding aux there would lower its weight to 1 and leave
    // 1 in all, so that aux box is fixed too.
    EXPECT_EQ(AuxBoxes(record), c.auxBoxes);
    EXPECT_EQ(Checked(record), c.checked);
    // What the stack type does not have cannot be changed either.
    for (int n = 0; n < 8; ++n) {
      if (c.antennaBoxes[n] == '-') {
        EXPECT_FALSE(record.CanChangeAntennaOrMainRadioFeed(n)) << n;
      }
    }
    for (int n = 0; n < 4; ++n) {
      if (c.auxBoxes[n] == '-') {
        EXPECT_FALSE(record.CanChangeAuxOnAntenna(n)) << n;
      }
    }
  }
  TConfiguration_Qdr record;
  // Indices past either end are neither possible, changeable nor enabled.
  for (int n : {-1, 8}) {
    EXPECT_FALSE(record.IsAntennaPossible(n));
    EXPECT_FALSE(record.CanChangeAntennaOrMainRadioFeed(n));
    EXPECT_FALSE(record.IsAntennaOrMainRadioFeedEnabled(n));
  }
  for (int n : {-1, 4}) {
    EXPECT_FALSE(record.IsAuxOnAntennaPossible(n));
    EXPECT_FALSE(record.CanChangeAuxOnAntenna(n));
  }
}

TEST(QdrDialogRules, WhatTheStackTypeOffers) {
  struct TCase {
    uint8_t stackType;
    bool antennaSelection, mainRadioFeed, independentBopAfterBopOn;
    int memAuxAllowed;
  };
  // Of these types only type 1 allows aux in memories (0x07), and only the pairer offers an
  // independent BOP, once a BOP choice is on.
  const TCase cases[] = {
      {ORVEL_STACK_SELECTOR, true, true, false, 0x07},
      {ORVEL_STACK_SELECTOR_HP_3ANT, true, false, false, 0x00},
      {TARNIS_STACK_LEADER, true, false, false, 0x00},  // offers no BOP entry
      {TARNIS_STACK_PAIRER, true, false, true, 0x00},   // relay box bypass: no subradio
      {TARNIS_STACK_PAIRER_VELKO, true, false, false, 0x00},
      {QUENDA_R8_ANTENNA_SWITCH, true, false, false, 0x00},
      {TARNIS_FOUR_SQUARE, false, false, false, 0x00},
      {QUENDA_V2_VERTICAL_ARRAY, false, false, false, 0x00},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stack type " << int(c.stackType));
    TConfiguration_Qdr record = OfType(c.stackType);
    EXPECT_EQ(record.HasAntennaSelection(), c.antennaSelection);
    EXPECT_EQ(record.HasMainRadioFeedSelection(), c.mainRadioFeed);
    EXPECT_EQ(record.GetMemAuxAllowed(), c.memAuxAllowed);
    EXPECT_FALSE(record.IsMemoryIndependentBopOffered());
    record.SetBopChoiceEnabled(0, true);
    EXPECT_EQ(record.IsMemoryIndependentBopOffered(), c.independentBopAfterBopOn);
  }
  // The subradio's antennas a memory may choose are those still connected.
  TConfiguration_Qdr selector;
  selector.SetAuxOnAntennaFollowingFeeds(1, false);
  // Taking aux off antenna 1 leaves 0x05, and aux 0x04 moves from position 3 to 2 because the list
  // lost one row before it.
  EXPECT_EQ(selector.GetMemAuxAllowed(), 0x05);
  EXPECT_EQ(selector.GetFilteredIndexOfMemAux(t_status{0x04, 0, 0, 0}), 2);
  // 0x02 is no longer offered and falls to 0.
  EXPECT_EQ(selector.GetFilteredIndexOfMemAux(t_status{0x02, 0, 0, 0}), 0);
  // Where nothing but "none" is offered, nothing else is selected, whatever
  // a file put into the memory.
  TConfiguration_Qdr pairer = OfType(TARNIS_STACK_PAIRER);
  pairer.SetEnabledBypassAux(true);
  EXPECT_EQ(pairer.GetFilteredIndexOfMemAux(t_status{0x01, 0, 0, 0}), 0);
}

TEST(QdrDialogRules, ButtonAndDisplayFlagsInEffect) {
  struct TCase {
    const char* mode;
    uint8_t buttonModeFlags;
    bool bothModes, twoLinesApplicable, descriptionsTyped;
  };
  // The byte combines the toggle 0x01, memory mode 0x02 and base mode 0x08 bits; power-up memory
  // mode and memory modification take effect only with both modes, two lines only with base mode,
  // typed descriptions only with memory mode.
  const TCase cases[] = {
      {"exclusive", 0x08, false, true, false},
      {"toggle", 0x09, false, true, false},
      {"memory", 0x02, false, false, true},
      {"exclusive and memory", 0x0A, true, true, true},
      {"toggle and memory", 0x0B, true, true, true},
      {"buttons disabled", 0x00, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.mode);
    TConfiguration_Qdr record;
    record.SetMemoryModeAtPowerUp(true);
    record.SetAllowMemoryModification(true);
    record.SetDispTxRxSimultan(true);
    record.SetDispTxRxInTwoLines(true);
    record.SetGenerMemDescription(false);
    record.SetButtonModeFlags(c.buttonModeFlags);
    EXPECT_EQ(record.SwitchesBetweenBaseAndMemoryMode(), c.bothModes);
    EXPECT_EQ(record.IsMemoryModeAtPowerUpInEffect(), c.bothModes);
    EXPECT_EQ(record.IsMemoryModificationInEffect(), c.bothModes);
    EXPECT_EQ(record.IsDispTxRxInTwoLinesApplicable(), c.twoLinesApplicable);
    EXPECT_EQ(record.IsDispTxRxInTwoLinesInEffect(), c.twoLinesApplicable);
    EXPECT_EQ(record.AreMemDescriptionsTyped(), c.descriptionsTyped);
    // The flags themselves stay as they were.
    EXPECT_TRUE(record.IsMemoryModeAtPowerUp());
    EXPECT_TRUE(record.IsAllowedMemoryModification());
    EXPECT_TRUE(record.IsDispTxRxInTwoLines());

    // Cleared flags are in effect nowhere; the conditions stay.
    record.SetMemoryModeAtPowerUp(false);
    record.SetAllowMemoryModification(false);
    record.SetDispTxRxInTwoLines(false);
    record.SetGenerMemDescription(true);
    EXPECT_FALSE(record.IsMemoryModeAtPowerUpInEffect());
    EXPECT_FALSE(record.IsMemoryModificationInEffect());
    EXPECT_FALSE(record.IsDispTxRxInTwoLinesInEffect());
    EXPECT_EQ(record.IsDispTxRxInTwoLinesApplicable(), c.twoLinesApplicable);
    EXPECT_FALSE(record.AreMemDescriptionsTyped());
    record.SetDispTxRxSimultan(false);
    // Two lines also need TX and RX shown together; without that they are not even applicable.
    EXPECT_FALSE(record.IsDispTxRxInTwoLinesApplicable());
  }
}

// The dialog's limits for the inhibit time; the round-trip test shows a loaded 300 kept as it is.
TEST(QdrDialogRules, TheInhibitTimeRange) {
  EXPECT_EQ(TConfiguration_Qdr::GetMinInhibitTime(), 26);
  EXPECT_EQ(TConfiguration_Qdr::GetMaxInhibitTime(), 200);
}

// Each flag of cfg_flags and cfg_flags_2 has one bit, which its setter alone
// changes and its getter alone reads.
TEST(QdrFlags, EachFlagIsItsOwnBit) {
  using C = TConfiguration_Qdr;
  const struct {
    const char* name;
    bool second;  // in cfg_flags_2
    uint8_t bit;
    bool (C::*get)() const;
    void (C::*set)(bool);
  } flags[] = {
      {"toggle mode", false, 0x01, &C::IsToggleMode, &C::SetToggleMode},
      {"memory mode", false, 0x02, &C::IsMemoryModeEnabled, &C::SetMemoryModeEnabled},
      {"T/R split", false, 0x04, &C::IsTrSplitEnabled, &C::SetTrSplitEnabled},
      {"base mode", false, 0x08, &C::IsBaseModeEnabled, &C::SetBaseModeEnabled},
      {"memory modification", false, 0x10, &C::IsAllowedMemoryModification, &C::SetAllowMemoryModification},
      {"PTT out instead of INH", false, 0x20, &C::IsPttOutInsteadOfInh, &C::SetPttOutInsteadOfInh},
      {"PTT on ACC", false, 0x40, &C::IsPttAccEnabled, &C::SetPttAccEnabled},
      {"INH on ACC", false, 0x80, &C::IsInhAccEnabled, &C::SetInhAccEnabled},
      {"TX and RX together", true, 0x01, &C::IsDispTxRxSimultan, &C::SetDispTxRxSimultan},
      {"two lines", true, 0x02, &C::IsDispTxRxInTwoLines, &C::SetDispTxRxInTwoLines},
      {"generated descriptions", true, 0x04, &C::IsGenerMemDescription, &C::SetGenerMemDescription},
      {"memory mode at power-up", true, 0x08, &C::IsMemoryModeAtPowerUp, &C::SetMemoryModeAtPowerUp},
      {"memory 1 at power-up", true, 0x10, &C::IsLoadMem1AtPowerUp, &C::SetLoadMem1AtPowerUp},
      {"no PTT connection test", true, 0x20, &C::IsPttConnectionTestDisabled, &C::DisablePttConnectionTest},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.name);
    C c;
    auto setRaw = [&](uint8_t byte) { f.second ? c.SetCfgFlags2(byte) : c.SetCfgFlags(byte); };
    auto raw = [&] { return f.second ? c.GetCfgFlags2() : c.GetCfgFlags(); };
    // The other byte, recorded to show that the flag's setter never touches it.
    const uint8_t other = f.second ? c.GetCfgFlags() : c.GetCfgFlags2();
    // Starting from all bits clear and from all bits set shows the setter changes its bit and no
    // other.
    for (uint8_t start : {uint8_t{0x00}, uint8_t{0xFF}}) {
      setRaw(start);
      (c.*f.set)(true);
      EXPECT_EQ(raw(), start | f.bit);
      (c.*f.set)(false);
      EXPECT_EQ(raw(), start & ~f.bit);
    }
    EXPECT_EQ(f.second ? c.GetCfgFlags() : c.GetCfgFlags2(), other) << "the other byte";
    // Only the flag's bit set reads true and every bit but it reads false, so the getter looks at
    // that bit alone.
    setRaw(f.bit);
    EXPECT_TRUE((c.*f.get)());
    setRaw(static_cast<uint8_t>(~f.bit));
    EXPECT_FALSE((c.*f.get)());
  }
}
