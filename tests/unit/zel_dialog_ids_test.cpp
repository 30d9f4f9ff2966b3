// The band decoder dialog's identifier arithmetic and its typed-value rules,
// without a display.
#include "Zel_dialog_ids.h"
#include "Zel_dialog_values.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Ids = TDialogIds_Zel;
using Values = TDialogValues_Zel;

TEST(ZelDialogIds, OutputCheckBoxesCoverTheirRangeOnceEach) {
  struct TCase {
    int band, sub, output, id;
  };
  const TCase cases[] = {
      {0, 0, 0, 3050}, {0, 0, 9, 3059}, {0, 1, 0, 3060},  {0, 3, 9, 3089},
      {1, 0, 0, 3090}, {2, 2, 4, 3154}, {10, 0, 0, 3450}, {10, 3, 9, 3489},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "band " << c.band << " sub " << c.sub << " output " << c.output);
    // Checkbox ids are 3050 + 40·band + 10·sub + output. For example, band 2, sub 2, output 4
    // gives 3050 + 80 + 20 + 4 = 3154.
    EXPECT_EQ(Ids::OutCheckBoxId(c.band, c.sub, c.output), c.id);
    Ids::TOutRef ref{};
    ASSERT_TRUE(Ids::DecodeOutCheckBoxId(c.id, ref));
    EXPECT_EQ(ref.band, c.band);
    EXPECT_EQ(ref.sub, c.sub);
    EXPECT_EQ(ref.output, c.output);
  }
  std::set<int> ids;
  for (int band = 0; band < 11; ++band)
    for (int sub = 0; sub < 4; ++sub)
      for (int output = 0; output < 10; ++output) ids.insert(Ids::OutCheckBoxId(band, sub, output));
  // 11 × 4 × 10 = 440 distinct ids spanning 3050–3489, so no two cells share an id and the range
  // has no gaps.
  EXPECT_EQ(ids.size(), 440u);
  EXPECT_EQ(*ids.begin(), 3050);
  EXPECT_EQ(*ids.rbegin(), 3489);
}

TEST(ZelDialogIds, SplitRadiosAndBandPlanTexts) {
  struct TSplit {
    int band;
    Ids::TSplitChoice choice;
    int id;
  };
  const TSplit splits[] = {{0, Ids::SPLIT_NONE, 3490},
                           {0, Ids::SPLIT_BY_FREQUENCY, 3491},
                           {0, Ids::SPLIT_BY_EXTERNAL_SWITCH, 3492},
                           {1, Ids::SPLIT_NONE, 3493},
                           {10, Ids::SPLIT_BY_EXTERNAL_SWITCH, 3522}};
  for (const TSplit& c : splits) {
    // Split radio ids start right after the checkboxes at 3490, three per band. For example, band
    // 10 with the external switch choice gives 3490 + 30 + 2 = 3522.
    EXPECT_EQ(Ids::SplitRadioId(c.band, c.choice), c.id);
    Ids::TSplitRef ref{};
    ASSERT_TRUE(Ids::DecodeSplitRadioId(c.id, ref));
    EXPECT_EQ(ref.band, c.band);
    EXPECT_EQ(ref.choice, c.choice);
  }
  struct TText {
    Ids::TBandPlanField field;
    int band, id;
  };
  // The band plan texts run as low 3016–3026, high 3027–3037 and split 3038–3048, and
  // ID_TEXT_BAND_PLAN_LAST must equal the last of them.
  EXPECT_EQ(Ids::ID_TEXT_BAND_PLAN_LAST, Ids::BandPlanTextId(Ids::BAND_SPLIT, 10));
  const TText texts[] = {{Ids::BAND_LOW, 0, 3016},   {Ids::BAND_LOW, 10, 3026},
                         {Ids::BAND_HIGH, 0, 3027},  {Ids::BAND_HIGH, 10, 3037},
                         {Ids::BAND_SPLIT, 0, 3038}, {Ids::BAND_SPLIT, 10, 3048}};
  for (const TText& c : texts) {
    EXPECT_EQ(Ids::BandPlanTextId(c.field, c.band), c.id);
    Ids::TBandPlanRef ref{};
    ASSERT_TRUE(Ids::DecodeBandPlanTextId(c.id, ref));
    EXPECT_EQ(ref.field, c.field);
    EXPECT_EQ(ref.band, c.band);
  }
}

TEST(ZelDialogIds, IdentifiersOutsideTheirRangesStandForNothing) {
  Ids::TOutRef out{};
  Ids::TSplitRef split{};
  Ids::TBandPlanRef plan{};
  // These ids are the neighbours just outside each range, plus 0 and −1; decoding any of them must
  // fail.
  for (int id : {3049, 3490, 0, -1}) EXPECT_FALSE(Ids::DecodeOutCheckBoxId(id, out)) << id;
  for (int id : {3489, 3523, 0}) EXPECT_FALSE(Ids::DecodeSplitRadioId(id, split)) << id;
  for (int id : {3015, 3049}) EXPECT_FALSE(Ids::DecodeBandPlanTextId(id, plan)) << id;
  // Each encoder returns −1 for any index out of range, including negative ones.
  EXPECT_EQ(Ids::OutCheckBoxId(11, 0, 0), -1);
  EXPECT_EQ(Ids::OutCheckBoxId(0, 4, 0), -1);
  EXPECT_EQ(Ids::OutCheckBoxId(0, 0, 10), -1);
  EXPECT_EQ(Ids::OutCheckBoxId(-1, 0, 0), -1);
  EXPECT_EQ(Ids::SplitRadioId(11, Ids::SPLIT_NONE), -1);
  EXPECT_EQ(Ids::BandPlanTextId(Ids::BAND_LOW, 11), -1);
}

TEST(ZelDialogIds, MultifunctionRadiosAndModes) {
  const struct {
    int id;
    int mode;
  } radios[] = {{3526, 0}, {3527, 1}, {3528, 2}, {3531, 3}, {3532, 5}, {3534, 6}, {3539, 7}};
  for (const auto& r : radios) {
    EXPECT_EQ(Ids::MultiOutModeOfRadio(r.id), r.mode);
    EXPECT_EQ(Ids::MultiOutModeRadioId(static_cast<uint8_t>(r.mode)), r.id);
  }
  EXPECT_EQ(Ids::MultiOutModeRadioId(4), -1);
  EXPECT_EQ(Ids::MultiOutModeRadioId(0xFF), -1);
  EXPECT_EQ(Ids::MultiOutModeOfRadio(3529), -1);
}

TEST(ZelDialogValues, TypedTextsBecomeStoredValues) {
  struct TCase {
    const char* text;
    uint32_t value;
    bool clamped;
  };
  // The text is in kHz and stored in Hz. Any non-digit makes the value 0 without clamping. 4294967
  // kHz is the largest that fits 32 bits in Hz, and anything above it clamps to that value with
  // the flag set.
  const TCase frequencies[] = {
      {"1810", 1810000, false},
      {"0", 0, false},
      {"", 0, false},
      {"7,0", 0, false},
      {"12a", 0, false},
      {"4294967", 4294967000u, false},
      {"4294968", 4294967000u, true},
      {"9999999", 4294967000u, true},
      {"99999999999999", 4294967000u, true},
  };
  for (const TCase& c : frequencies) {
    const TTypedValue typed = Values::FrequencyFromText(c.text);
    EXPECT_EQ(typed.value, c.value) << c.text;
    EXPECT_EQ(typed.clamped, c.clamped) << c.text;
  }
  // Addresses are hex in either case, at most 0xFF; larger values clamp.
  const TCase addresses[] = {{"6E", 0x6E, false}, {"6e", 0x6E, false}, {"0", 0, false},
                             {"G5", 0, false},    {"", 0, false},      {"FF", 0xFF, false},
                             {"1FF", 0xFF, true}, {"100", 0xFF, true}};
  for (const TCase& c : addresses) {
    const TTypedValue typed = Values::AddressFromText(c.text);
    EXPECT_EQ(typed.value, c.value) << c.text;
    EXPECT_EQ(typed.clamped, c.clamped) << c.text;
  }
  // Unlike frequencies, pulse lengths keep leading digits before junk: "12x" gives 12, but "x12"
  // gives 0.
  const TCase pulses[] = {{"50", 50, false}, {"12x", 12, false},  {"x12", 0, false},
                          {"", 0, false},    {"255", 255, false}, {"256", 255, true},
                          {"300", 255, true}};
  for (const TCase& c : pulses) {
    const TTypedValue typed = Values::PulseLengthFromText(c.text);
    EXPECT_EQ(typed.value, c.value) << c.text;
    EXPECT_EQ(typed.clamped, c.clamped) << c.text;
  }
  // The spin value is clamped into 26–200 with no flag reported.
  EXPECT_EQ(Values::HotSwitchFromSpin(250), 200);
  EXPECT_EQ(Values::HotSwitchFromSpin(10), 26);
  EXPECT_EQ(Values::HotSwitchFromSpin(100), 100);
}

TEST(ZelDialogValues, ShownTexts) {
  // Shown frequencies drop the Hz below a whole kHz: 1810500 becomes "1810".
  EXPECT_EQ(Values::FrequencyText(1810500), "1810");
  EXPECT_EQ(Values::FrequencyText(0xFFFFFFFFu), "4294967");
  EXPECT_EQ(Values::FrequencyText(0), "0");
  EXPECT_EQ(Values::AddressText(0x6E), "6E");
  EXPECT_EQ(Values::AddressText(0x04), "04");
  EXPECT_EQ(Values::PulseLengthText(50), "50");
  EXPECT_EQ(Values::HotSwitchOutsideNote(), "outside 26-200, kept until changed");
  // The longest texts fit their fields' lengths.
  EXPECT_LE(Values::FrequencyText(0xFFFFFFFFu).length(), Values::FREQUENCY_TEXT_LENGTH);
  EXPECT_LE(Values::AddressText(0xFF).length(), Values::ADDRESS_TEXT_LENGTH);
  EXPECT_LE(Values::PulseLengthText(255).length(), Values::PULSE_LENGTH_TEXT_LENGTH);
}

TEST(ZelDialogValues, OutputCellsAndSplitLabels) {
  using Layout = TBandCellLayout_Zel;
  struct TCase {
    bool split, ext, acc;
    int rows[4];  // -1 hidden
    int columns[4];
    bool labels;
    const char* upper;
    const char* lower;
  };
  // Without a split, only sub-vector 0 shows, in row 1, and the labels are hidden. Only the split,
  // external switch and acc settings together show all four sub-vectors, as a two-by-two grid
  // labelled "3 4" over "1 2".
  const TCase cases[] = {
      {false, false, false, {1, -1, -1, -1}, {0, 0, 0, 0}, false, "hi", "lo"},
      {true, false, false, {1, 0, -1, -1}, {0, 0, 0, 0}, true, "hi", "lo"},
      {true, false, true, {1, 0, -1, -1}, {0, 0, 0, 0}, true, "hi", "lo"},
      {true, true, false, {1, 0, -1, -1}, {0, 0, 0, 0}, true, "on", "off"},
      {true, true, true, {1, 1, 0, 0}, {0, 1, 0, 1}, true, "3 4", "1 2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.split << c.ext << c.acc);
    const Layout layout = Layout::For(c.split, c.ext, c.acc);
    for (int sub = 0; sub < 4; ++sub) {
      EXPECT_EQ(layout.place[sub].row, c.rows[sub]) << sub;
      if (c.rows[sub] >= 0) {
        EXPECT_EQ(layout.place[sub].column, c.columns[sub]) << sub;
      }
    }
    EXPECT_EQ(layout.labelsShown, c.labels);
    EXPECT_EQ(layout.upperLabel, c.upper);
    EXPECT_EQ(layout.lowerLabel, c.lower);
  }
}

}  // namespace
