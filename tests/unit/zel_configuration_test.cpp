// Band decoder configuration: the default record, the coupling rules of the
// setters, the rules the windows ask for, file keys, and untrusted codes.
#include "Zel_configuration.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

#include "settings_text.h"

namespace {

using Z = TConstants_Zel;

// The per-band part of the file keys, typed out in band index order.
const char* const BAND_KEYS[NUMB_OF_BANDS] = {"160m", "080m", "040m", "030m", "020m", "017m",
                                             "015m", "012m", "010m", "006m", "060m"};

using settings_text::SavedText;

// Turns settings text into a record through the shared settings_text helper. Empty text yields a
// record equal to a freshly built one, as the missing-keys test checks.
const auto Loaded = settings_text::LoadedFrom<TConfiguration_Zel>;

// Collects a band's sub-vectors in index order so that one EXPECT_EQ compares them all. A failure
// then prints the whole band rather than one sub-vector.
std::vector<uint16_t> Subs(const TConfiguration_Zel& c, int band) {
  std::vector<uint16_t> v;
  for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s) v.push_back(c.GetOutVector(band, s));
  return v;
}

// Always four equal values, one per sub-vector. Comparing with Subs only passes while
// NUMB_OF_SUB_VECTORS is four.
std::vector<uint16_t> Same(uint16_t v) { return {v, v, v, v}; }

// Goes through SetRigType, not field assignment, so the rig's own defaults and the coupling rules
// of the setter are applied just as when a user picks the rig.
TConfiguration_Zel WithRig(uint8_t rig) {
  TConfiguration_Zel c;
  c.SetRigType(rig);
  return c;
}

// Every position a page or dialog would select lies inside the list it fills,
// and every row the record hands out is a real row.
void ExpectSelectionsInsideLists(const TConfiguration_Zel& c) {
  // Lists that depend on the rig are rebuilt here for the record's own rig, so the check follows
  // whatever rig a loaded file holds, known or not.
  const uint8_t rig = c.GetRigType();
  // Index 0 always passes, even for an empty list, because a page with nothing to show selects its
  // first position. A negative index or one at or past the end fails, so a filtered lookup that
  // found nothing (-1) must have been turned into 0 by the record.
  auto inside = [](int index, size_t size) {
    return index == 0 || (index > 0 && size_t(index) < size);
  };
  // The trailing empty() test lets any index pass when the rig offers no choices at all, as for an
  // unknown rig whose baud list is empty.
  EXPECT_TRUE(inside(c.GetFilteredIndexOfCatBaudRate(), Z::BuildCatBaudRateChoices(rig).size()) ||
              Z::BuildCatBaudRateChoices(rig).empty());
  EXPECT_TRUE(inside(c.GetFilteredIndexOfCatProtocol(), Z::BuildCatProtocolChoices(rig).size()) ||
              Z::BuildCatProtocolChoices(rig).empty());
  EXPECT_TRUE(inside(c.GetFilteredIndexOfFullRigInterface(),
                     Z::BuildFullRigInterfaceChoices(rig).size()) ||
              Z::BuildFullRigInterfaceChoices(rig).empty());
  // The CW/PTT list depends on the respect-CTS flag, so it is built with the record's current
  // flag. Casting to size_t turns a negative index into a huge value, so EXPECT_LT also rejects
  // -1.
  EXPECT_LT(size_t(c.GetFilteredIndexOfCwPttSource()),
            Z::BuildCwPttSourceChoices(c.GetRespectCts()).size());
  EXPECT_LT(size_t(c.GetFilteredIndexOfIcomPw1BaudRate()), Z::BuildIcomPw1BaudRateChoices().size());
  // The raw indexes point into full tables, not filtered lists, so they are bounded by the table's
  // row count.
  EXPECT_LT(c.GetIndexOfRigType(), Z::RigTypeCount());
  EXPECT_LT(c.GetIndexOfCatBaudRate(), CountRows(Z::BAUD_RATE_LIST));
  EXPECT_LT(c.GetIndexOfCatProtocol(), Z::CatProtocolCount());
  EXPECT_LT(c.GetIndexOfCwPttSource(), CountRows(Z::CW_PTT_SOURCE_LIST));
  EXPECT_LT(c.GetIndexOfFullRigInterface(), CountRows(Z::FULL_RIG_INTERFACE_LIST));
  EXPECT_LT(c.GetIndexOfAntennaSwitchType(), Z::AntennaSwitchTypeCount());
  EXPECT_LT(c.GetIndexOfMultiOutMode(), CountRows(Z::MULTI_OUT_LIST));
  EXPECT_LT(c.GetIndexOfProtGroupSize(), CountRows(Z::PROT_GROUP_SIZE_LIST));
  EXPECT_LT(c.GetIndexOfFreqInterval(), CountRows(Z::FREQ_INTERVAL_LIST));
  EXPECT_LT(c.GetIndexOfIcomPw1BaudRate(), CountRows(Z::BAUD_RATE_LIST));
  // These five come back as int and are also checked for being non-negative. With only the
  // EXPECT_LT checks above, an index of -1 would pass.
  for (int index : {c.GetIndexOfRigType(), c.GetIndexOfCatBaudRate(), c.GetIndexOfCatProtocol(),
                    c.GetIndexOfAntennaSwitchType(), c.GetIndexOfMultiOutMode()})
    EXPECT_GE(index, 0);
  // A non-null caption shows the row handed out is a real table row. For an unknown code this is
  // the custom-settings row, as the unknown-rig test shows.
  EXPECT_NE(c.GetRigTypeItem().caption, nullptr);
  EXPECT_NE(c.GetAntennaSwitchItem().caption, nullptr);
}

// ---------------------------------------------------------------- default record

TEST(ZelDefaults, NewRecordIsTheDefaultRecord) {
  // Every field of a new record, in the order they are saved. Rig type 255 is the one the
  // band-data tests choose to turn 4-bit band data on.
  const TConfiguration_Zel c;
  EXPECT_EQ(c.GetRigType(), 255);
  EXPECT_EQ(c.GetCatBaudRate(), 0);
  EXPECT_EQ(c.GetCatProtocol(), 0);
  EXPECT_EQ(c.GetIcomAddress(), 0);
  EXPECT_EQ(c.GetFullRigInterface(), 4);
  EXPECT_EQ(c.GetRigInterface(), 3);
  EXPECT_EQ(c.GetCfgFlags(), 0x05);
  EXPECT_EQ(c.GetCwPttSource(), COM_CW_PTT_SOURCE);
  EXPECT_EQ(c.GetSplitMask(), 0);
  EXPECT_EQ(c.GetAntennaSwitchType(), 1);
  EXPECT_EQ(c.GetJastelFlags(), 0x03);
  EXPECT_EQ(c.GetIcomPw1BaudRate(), 0);
  EXPECT_EQ(c.GetIcomPw1Address(), 0);
  EXPECT_EQ(c.GetExternalSwitchSplitMask(), 0);
  EXPECT_EQ(c.GetMultiOutMode(), 0);
  EXPECT_EQ(c.GetChangePulseLength(), 0);
  EXPECT_EQ(c.GetChangePulseMode(), 0);
  EXPECT_EQ(c.GetCfgFlags2(), 0);
  EXPECT_EQ(c.GetProtectionGroupSize(), 0);
  EXPECT_EQ(c.GetHotSwitchProtTime(), 26);
  // The band plan starts flagged as default; the round-trip test clears this flag before changing
  // boundaries.
  EXPECT_TRUE(c.IsBandPlanRealyDefault());
  // Three samples of the band plan; the full plan is checked in the saved-text test.
  EXPECT_EQ(c.GetLowBandBoundary(0), 1800000u);
  EXPECT_EQ(c.GetSplitFrequency(10), 5367000u);
  EXPECT_EQ(c.GetHighBandBoundary(9), 54000000u);
  // Band b on output b+1, 60 m on output 10, the same in all four sub-vectors.
  const uint16_t outputs[NUMB_OF_BANDS] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020,
                                           0x0040, 0x0080, 0x0100, 0x0200, 0x0200};
  // Streaming b names the failing band, since the loop would otherwise report eleven identical
  // messages.
  for (int b = 0; b < NUMB_OF_BANDS; ++b) EXPECT_EQ(Subs(c, b), Same(outputs[b])) << b;
  // Neither device state is set until a read or write marks it.
  EXPECT_FALSE(c.IsJustRead());
  EXPECT_FALSE(c.IsJustWritten());
}

// Each call below moves a different part of the record away from its default: rig, switch
// permission, split kind, switch type, multi-out mode, boundary, protection time and device state.
TEST(ZelDefaults, ResetAfterChangesGivesTheSameRecord) {
  TConfiguration_Zel c;
  c.SetRigType(74);
  c.SetAllowExternalSwitch(true);
  c.SetBandSplitKind(3, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetAntenaSwitchType(6);
  c.SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  c.SetLowBandBoundary(2, 7001000);
  c.SetHotSwitchProtTime(99);
  c.SetJustRead();
  c.ResetToDefault();
  // One whole-record comparison against a fresh record proves ResetToDefault misses no field. The
  // just-read state is checked on its own next.
  EXPECT_TRUE(c.SameFieldsAs(TConfiguration_Zel()));
  EXPECT_FALSE(c.IsJustRead());
}

// The rig, multi-out mode and an output are changed together with the just-written state, so the
// copy must carry both fields and device state.
TEST(ZelDefaults, CopiesCarryEveryFieldAndTheDeviceState) {
  TConfiguration_Zel c;
  c.SetRigType(99);
  c.SetMultiOutMode(MULTI_IC_PW1_STREAM);
  c.SetOut(4, 0, 7, true);
  c.SetJustWritten();
  TConfiguration_Zel copy(c);
  EXPECT_TRUE(copy.SameFieldsAs(c));
  EXPECT_TRUE(copy.IsJustWritten());
  TConfiguration_Zel assigned;
  assigned = c;
  EXPECT_TRUE(assigned.SameFieldsAs(c));
  EXPECT_TRUE(assigned.IsJustWritten());
  // Guards the two checks above: if SameFieldsAs could not tell a changed record from a default
  // one, the copies passing would prove nothing.
  EXPECT_FALSE(TConfiguration_Zel().SameFieldsAs(c));
}

// ---------------------------------------------------------------- rig and CAT

TEST(ZelRig, ChoosingARigTakesItsDefaults) {
  // Each row is the state expected right after choosing that rig on a default record. Only rig
  // 91's cfg flags differ from 0x04, because its RS-232 interface with RTS/CTS also sets
  // RESPECT_CTS and moves CW/PTT to LPT.
  const struct {
    uint8_t rig, baud, protocol, full, level, address, cfgFlags;
  } cases[] = {
      // Icom IC-756 ProIII: CI-V, 9600 bps, IC-7800 protocol, address 6E; 4-bit data off.
      {74, BAUD_RATE_9600, ICOM_7800_PROTOCOL, FULL_CIV_INTERFACE, CIV_INTERFACE, 0x6E, 0x04},
      // Kenwood TS 450: IF232.
      {22, BAUD_RATE_4800, KENWOOD_GENERAL_PROTOCOL, FULL_IF232_INTERFACE, IF232_INTERFACE, 0,
       0x04},
      // Yaesu FT-100: FIF 232 shares the CI-V converter.
      {29, BAUD_RATE_4800, YAESU_100_PROTOCOL, FULL_FIF232_INTERFACE, FIF232_INTERFACE, 0, 0x04},
      // JRC: RTS/CTS moves CW/PTT from COM to LPT.
      {91, BAUD_RATE_4800, JRC_JST_245_PROTOCOL, FULL_RS232_INTERFACE_WITH_RTSCTS, RS232_INTERFACE,
       0, RESPECT_CTS | ENABLE_CW_PTT_FROM_LPT},
      // Custom settings.
      {0, BAUD_RATE_1200, ICOM_GENERAL_PROTOCOL, FULL_CIV_INTERFACE, CIV_INTERFACE, 0, 0x04},
  };
  for (const auto& e : cases) {
    // The cast to int makes the trace print the rig as a number, not as a uint8_t character.
    SCOPED_TRACE(int(e.rig));
    const TConfiguration_Zel c = WithRig(e.rig);
    EXPECT_EQ(c.GetRigType(), e.rig);
    EXPECT_EQ(c.GetCatBaudRate(), e.baud);
    EXPECT_EQ(c.GetCatProtocol(), e.protocol);
    EXPECT_EQ(c.GetFullRigInterface(), e.full);
    EXPECT_EQ(c.GetRigInterface(), e.level);
    EXPECT_EQ(c.GetIcomAddress(), e.address);
    EXPECT_EQ(c.GetCfgFlags(), e.cfgFlags);
    // After every rig choice the page selections must still land inside the rebuilt lists.
    ExpectSelectionsInsideLists(c);
  }
}

TEST(ZelRig, OrionTwoKeepsTheBaudRateAndMovesCwPttToLpt) {
  // Starts from a rig whose default is 9600 bps, so the next choice can show that the baud rate is
  // kept rather than replaced.
  TConfiguration_Zel c = WithRig(74);  // 9600 bps
  c.SetCwPttSource(COM_CW_PTT_SOURCE);
  // Rig 94 keeps the previous baud rate but takes its own protocol and an RTS/CTS interface. That
  // sets respect-CTS and moves a COM CW/PTT source to LPT.
  c.SetRigType(94);
  EXPECT_EQ(c.GetCatBaudRate(), BAUD_RATE_9600);
  EXPECT_EQ(c.GetCatProtocol(), TENTEC_ORION_PROTOCOL);
  EXPECT_EQ(c.GetFullRigInterface(), FULL_RS232_INTERFACE_WITH_RTSCTS);
  EXPECT_TRUE(c.GetRespectCts());
  EXPECT_EQ(c.GetCwPttSource(), LPT_CW_PTT_SOURCE);
  // 9600 bps is not in the ORION II's list: the page shows its first entry.
  EXPECT_EQ(Z::GetFilteredIndexOfThisCatBaudRate(c.GetCatBaudRate(), 94), -1);
  EXPECT_EQ(c.GetFilteredIndexOfCatBaudRate(), 0);
}

TEST(ZelRig, IcomAfterKenwoodKeepsNoOtherProtocolFlags) {
  // Starts on rig 22 and sets the three protocol flags held in the low three bits of cfg_flags_2
  // (mask 0x07).
  TConfiguration_Zel c = WithRig(22);
  c.SetForceAutoAnswersMode(true);
  c.SetAutodetectIcomAddress(true);
  c.SetAcceptFrequencyFromController(true);
  // Choosing rig 12 brings its Icom address 0x50 and leaves none of the three flags set by the
  // earlier rig.
  c.SetRigType(12);  // Icom IC-756
  EXPECT_EQ(c.GetIcomAddress(), 0x50);
  EXPECT_EQ(c.GetCfgFlags2() & 0x07, 0);
}

TEST(ZelRig, ProtocolChangeClearsWhatOnlyOtherProtocolsUse) {
  const struct {
    uint8_t protocol;
    uint8_t address;
    // Each row keeps only what its protocol uses. ICOM_GENERAL_PROTOCOL keeps the address 0x42 and
    // all three bits (0x07). KENWOOD_GENERAL_PROTOCOL keeps only FORCE_AUTO_ANSWERS_MODE and
    // zeroes the address. Both Yaesu protocols keep nothing.
    uint8_t flags2;  // after starting from address 0x42 and all three flags set
  } cases[] = {
      {ICOM_GENERAL_PROTOCOL, 0x42, 0x07},
      {KENWOOD_GENERAL_PROTOCOL, 0, FORCE_AUTO_ANSWERS_MODE},
      {YAESU_8x7_PROTOCOL, 0, 0},
      {NEW_YAESU_950_PROTOCOL, 0, 0},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(int(e.protocol));
    // Rig 0 is custom settings, so the protocol can be set on its own without a rig choice
    // overriding it.
    TConfiguration_Zel c = WithRig(0);
    c.SetIcomAddress(0x42);
    c.SetAutodetectIcomAddress(true);
    c.SetForceAutoAnswersMode(true);
    c.SetAcceptFrequencyFromController(true);
    c.SetCatProtocol(e.protocol);
    EXPECT_EQ(c.GetCatProtocol(), e.protocol);
    EXPECT_EQ(c.GetIcomAddress(), e.address);
    EXPECT_EQ(c.GetCfgFlags2() & 0x07, e.flags2);
  }
}

TEST(ZelRig, BandDataClearsTheRigFaultSwitchOff) {
  TConfiguration_Zel c = WithRig(74);
  c.SetDisabledCwPttWhenPc2RigFaults(true);
  // Choosing rig 255 turns band data on and clears the rig-fault CW/PTT switch-off. Between two
  // CAT rigs (74 then 22) the switch-off stays set.
  c.SetRigType(255);
  EXPECT_FALSE(c.GetDisabledCwPttWhenPc2RigFaults());
  EXPECT_TRUE(c.GetUseYaesu4BitBandData());
  c.SetRigType(74);
  c.SetDisabledCwPttWhenPc2RigFaults(true);
  c.SetRigType(22);
  EXPECT_TRUE(c.GetDisabledCwPttWhenPc2RigFaults());
}

TEST(ZelRig, InterfaceWithRtsCtsMovesOnlyACwPttSourceOnCom) {
  // A source moves only when it is on COM and the new interface has RTS/CTS: COM becomes LPT. A
  // COM source on an interface without RTS/CTS, a NONE source and an LPT source all stay as they
  // were.
  const struct {
    uint8_t source, full, expected;
  } cases[] = {
      {COM_CW_PTT_SOURCE, FULL_IF232_INTERFACE_WITH_RTSCTS, LPT_CW_PTT_SOURCE},
      {COM_CW_PTT_SOURCE, FULL_RS232_INTERFACE, COM_CW_PTT_SOURCE},
      {NONE_CW_PTT_SOURCE, FULL_RS232_INTERFACE_WITH_RTSCTS, NONE_CW_PTT_SOURCE},
      {LPT_CW_PTT_SOURCE, FULL_RS232_INTERFACE_WITH_RTSCTS, LPT_CW_PTT_SOURCE},
  };
  for (const auto& e : cases) {
    TConfiguration_Zel c = WithRig(0);
    c.SetCwPttSource(e.source);
    c.SetFullRigInterface(e.full);
    EXPECT_EQ(c.GetCwPttSource(), e.expected) << int(e.source) << " " << int(e.full);
  }
}

// ---------------------------------------------------------------- codes without a row

// A setter given a code that its table lacks changes nothing at all.
TEST(ZelUntrusted, SettersIgnoreCodesTheirTableLacks) {
  const struct {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and fit in one
    // table.
    void (*set)(TConfiguration_Zel&);
  } cases[] = {
      {"rig 200", [](TConfiguration_Zel& c) { c.SetRigType(200); }},
      {"rig 248", [](TConfiguration_Zel& c) { c.SetRigType(248); }},
      {"baud 56000", [](TConfiguration_Zel& c) { c.SetCatBaudRate(BAUD_RATE_56000); }},
      {"protocol 13", [](TConfiguration_Zel& c) { c.SetCatProtocol(YAESU_890_PROTOCOL); }},
      {"interface 7", [](TConfiguration_Zel& c) { c.SetFullRigInterface(7); }},
      {"CW/PTT 3", [](TConfiguration_Zel& c) { c.SetCwPttSource(3); }},
      {"switch 13", [](TConfiguration_Zel& c) { c.SetAntenaSwitchType(13); }},
      {"mode 4", [](TConfiguration_Zel& c) { c.SetMultiOutMode(4); }},
      {"mode 255", [](TConfiguration_Zel& c) { c.SetMultiOutMode(255); }},
      {"PW1 baud 7", [](TConfiguration_Zel& c) { c.SetIcomPw1BaudRate(7); }},
      {"group size 6", [](TConfiguration_Zel& c) { c.SetProtectionGroupSize(6); }},
      {"band 11", [](TConfiguration_Zel& c) { c.SetLowBandBoundary(11, 1); }},
      {"band -1", [](TConfiguration_Zel& c) { c.SetSplitFrequency(-1, 1); }},
      {"split band 11", [](TConfiguration_Zel& c) { c.SetBandSplit(11, true); }},
      {"out of band 11", [](TConfiguration_Zel& c) { c.SetOut(11, 0, 0, true); }},
      {"out sub 4", [](TConfiguration_Zel& c) { c.SetOut(0, 4, 0, true); }},
      {"out 10", [](TConfiguration_Zel& c) { c.SetOut(0, 0, 10, true); }},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(e.name);
    TConfiguration_Zel c = WithRig(74);
    // A CAT rig plus a multi-out mode with its own defaults leaves fields that a wrongly accepted
    // code would visibly change, such as the group size or the mode.
    c.SetMultiOutMode(MULTI_SAME_BAND_PROTECTION_STREAM);
    // A full copy taken before the call; SameFieldsAs against it catches a change in any field,
    // not only the one the setter targets.
    const TConfiguration_Zel before = c;
    e.set(c);
    EXPECT_TRUE(c.SameFieldsAs(before));
  }
}

// ---------------------------------------------------------------- 4-bit band data and splits

// Band data carries no frequency: frequency splits and the ACC switch go as
// soon as it is turned on, by the rig choice or by the flag.
TEST(ZelSplits, BandDataUnsplitsFrequencySplitsWhereverItIsTurnedOn) {
  const struct {
    const char* name;
    // Both ways must have the same effect, so the body below is run once per way.
    void (*turnOn)(TConfiguration_Zel&);
  } ways[] = {
      {"rig choice", [](TConfiguration_Zel& c) { c.SetRigType(255); }},
      {"flag", [](TConfiguration_Zel& c) { c.SetUseYaesu4BitBandData(true); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    TConfiguration_Zel c = WithRig(74);
    c.SetAllowExternalSwitch(true);
    c.SetExternalSwitchOnAcc(true);
    ASSERT_TRUE(c.GetExternalSwitchOnAcc());
    // Mask bits follow band indexes: band 0 gives 0x0001, band 4 gives 0x0010 and band 10 gives
    // 0x0400, so the three splits make 0x0411.
    c.SetBandSplitKind(0, BAND_SPLIT_BY_FREQUENCY);
    c.SetBandSplitKind(4, BAND_SPLIT_BY_EXTERNAL_SWITCH);
    c.SetBandSplitKind(10, BAND_SPLIT_BY_FREQUENCY);
    ASSERT_EQ(c.GetSplitMask(), 0x0411);
    way.turnOn(c);
    // Only band 4's external-switch bit (0x0010) survives band data. The two frequency splits
    // (0x0401) are cleared, because band data carries no frequency.
    EXPECT_EQ(c.GetSplitMask(), 0x0010);
    EXPECT_EQ(c.GetBandSplit(4), BAND_SPLIT_BY_EXTERNAL_SWITCH);
    EXPECT_FALSE(c.GetExternalSwitchOnAcc());
    EXPECT_FALSE(c.IsBandSplitPossible(BAND_SPLIT_BY_FREQUENCY));
    EXPECT_FALSE(c.IsExternalSwitchOnAccApplicable());
  }
  // Turning it off changes nothing.
  TConfiguration_Zel c = WithRig(74);
  c.SetBandSplitKind(2, BAND_SPLIT_BY_FREQUENCY);
  c.SetUseYaesu4BitBandData(false);
  EXPECT_EQ(c.GetSplitMask(), 0x0004);
}

TEST(ZelSplits, ForbiddenSplitKindsAndTheAccSwitchAreRefused) {
  // A default record has band data on and the external switch not allowed, so each of the next
  // three requests is refused and both masks stay 0.
  TConfiguration_Zel c;  // band data on, external switch not allowed
  c.SetBandSplitKind(1, BAND_SPLIT_BY_FREQUENCY);
  c.SetBandSplitKind(1, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetExternalSwitchOnAcc(true);
  EXPECT_EQ(c.GetSplitMask(), 0);
  EXPECT_EQ(c.GetExternalSwitchSplitMask(), 0);
  EXPECT_FALSE(c.GetExternalSwitchOnAcc());
  c.SetAllowExternalSwitch(true);
  // Once the switch is allowed, an external-switch split is accepted, but the ACC variant still
  // needs band data off.
  c.SetBandSplitKind(1, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  EXPECT_EQ(c.GetBandSplit(1), BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetExternalSwitchOnAcc(true);  // still band data: no ACC switch
  EXPECT_FALSE(c.GetExternalSwitchOnAcc());
  // Unsplitting clears the band's bit in both the split mask and the external-switch mask.
  c.SetBandSplitKind(1, BAND_NOT_SPLIT);
  EXPECT_EQ(c.GetSplitMask(), 0);
  EXPECT_EQ(c.GetExternalSwitchSplitMask(), 0);
}

TEST(ZelSplits, DisallowingTheExternalSwitchUnsplitsOnlyItsBands) {
  TConfiguration_Zel c = WithRig(74);
  c.SetAllowExternalSwitch(true);
  c.SetExternalSwitchOnAcc(true);
  c.SetBandSplitKind(0, BAND_SPLIT_BY_FREQUENCY);
  c.SetBandSplitKind(5, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetBandSplitKind(6, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  // Removes the external-switch splits of bands 5 and 6 and the ACC flag. Band 0's frequency split
  // (0x0001) stays.
  c.SetAllowExternalSwitch(false);
  EXPECT_EQ(c.GetSplitMask(), 0x0001);
  EXPECT_EQ(c.GetExternalSwitchSplitMask(), 0);
  EXPECT_FALSE(c.GetExternalSwitchOnAcc());
  EXPECT_FALSE(c.GetAllowExternalSwitch());
}

TEST(ZelSplits, SplitKindsAndTheSubVectorsTheyUse) {
  TConfiguration_Zel c = WithRig(74);
  c.SetAllowExternalSwitch(true);
  c.SetBandSplitKind(1, BAND_SPLIT_BY_FREQUENCY);
  c.SetBandSplitKind(2, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  const struct {
    int band;
    bool acc;
    TBandSplit_Zel split;
    // A string of four flags, one per sub-vector 0-3, where '1' means used.
    const char* used;  // sub-vectors 0-3
  } cases[] = {
      {0, false, BAND_NOT_SPLIT, "1000"},
      {1, false, BAND_SPLIT_BY_FREQUENCY, "1100"},
      {2, false, BAND_SPLIT_BY_EXTERNAL_SWITCH, "1100"},
      {1, true, BAND_SPLIT_BY_FREQUENCY, "1100"},
      {2, true, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, "1111"},
  };
  for (const auto& e : cases) {
    // The loop reuses one record and changes only the ACC flag. The reported split kind of band 2
    // therefore switches between the plain and the ACC form. An unsplit band uses sub-vector 0
    // only, any other split uses 0 and 1, and only the ACC form uses all four.
    c.SetExternalSwitchOnAcc(e.acc);
    EXPECT_EQ(c.GetBandSplit(e.band), e.split) << e.band << e.acc;
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(c.IsSubVectorUsed(e.band, s), e.used[s] == '1') << e.band << e.acc << s;
  }
  // A band past the last index reports its sub-vectors as unused.
  EXPECT_FALSE(c.IsSubVectorUsed(11, 0));
}

// A file or a device block may keep external-switch bits and the "on ACC"
// flag while they do not apply. The user's action that makes them apply again
// starts from none of them: a split keeps its meaning.
TEST(ZelSplits, BitsKeptWhileTheyDidNotApplyDoNotComeBack) {
  // Each action is a captureless lambda, so it converts to the function pointer held in the table.
  const auto allow = [](TConfiguration_Zel& c) { c.SetAllowExternalSwitch(true); };
  const auto catRig = [](TConfiguration_Zel& c) { c.SetRigType(74); };
  const auto otherCatRig = [](TConfiguration_Zel& c) { c.SetRigType(28); };
  const auto noBandData = [](TConfiguration_Zel& c) { c.SetUseYaesu4BitBandData(false); };
  const auto disallow = [](TConfiguration_Zel& c) { c.SetAllowExternalSwitch(false); };
  const struct {
    const char* name;
    const char* file;
    void (*action)(TConfiguration_Zel&);
    // before the action: what the record means
    TBandSplit_Zel band0Before, band1Before;
    bool accBefore;
    // after it: the masks and the raw cfg_flags_2 as stored, and what they mean
    uint16_t split, external;
    uint8_t flags2;
    TBandSplit_Zel band0, band1;
    bool acc;
  } cases[] = {
      // No external_switch_split_mask key: its mask is the split mask.
      {"file without the key, CAT rig, allow ticked",
       "rig_type=4A\ncfg_flags=04\nsplit_mask=0003\n", allow, BAND_SPLIT_BY_FREQUENCY,
       BAND_SPLIT_BY_FREQUENCY, false, 0x0003, 0x0000, 0x00, BAND_SPLIT_BY_FREQUENCY,
       BAND_SPLIT_BY_FREQUENCY, false},
      {"stale mask and \"on ACC\", allow ticked",
       "rig_type=4A\ncfg_flags=04\nsplit_mask=0003\nexternal_switch_split_mask=0002\n"
       "cfg_flags_2=0A\n",
       allow, BAND_SPLIT_BY_FREQUENCY, BAND_SPLIT_BY_FREQUENCY, false, 0x0003, 0x0000, 0x02,
       BAND_SPLIT_BY_FREQUENCY, BAND_SPLIT_BY_FREQUENCY, false},
      {"switch already allowed: the file's switch splits stay",
       "rig_type=4A\ncfg_flags=84\nsplit_mask=0003\ncfg_flags_2=08\n", allow,
       BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, true, 0x0003,
       0x0003, 0x08, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC,
       true},
      {"band data with \"on ACC\" kept, a CAT rig chosen",
       "cfg_flags=85\nsplit_mask=0002\nexternal_switch_split_mask=0002\ncfg_flags_2=08\n",
       catRig, BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH, false, 0x0002, 0x0002, 0x00,
       BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH, false},
      {"band data with \"on ACC\" kept, band data turned off",
       "cfg_flags=85\nsplit_mask=0002\nexternal_switch_split_mask=0002\ncfg_flags_2=08\n",
       noBandData, BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH, false, 0x0002, 0x0002, 0x00,
       BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH, false},
      {"CAT rig to CAT rig: \"on ACC\" in use stays",
       "rig_type=4A\ncfg_flags=84\nsplit_mask=0002\nexternal_switch_split_mask=0002\n"
       "cfg_flags_2=08\n",
       otherCatRig, BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, true, 0x0002, 0x0002,
       0x08, BAND_NOT_SPLIT, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, true},
      {"switch disallowed: its bands unsplit, frequency splits stay",
       "rig_type=4A\ncfg_flags=84\nsplit_mask=0003\nexternal_switch_split_mask=0002\n"
       "cfg_flags_2=08\n",
       disallow, BAND_SPLIT_BY_FREQUENCY, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, true, 0x0001,
       0x0000, 0x00, BAND_SPLIT_BY_FREQUENCY, BAND_NOT_SPLIT, false},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(e.name);
    // Each case first checks what the loaded record means, then applies one user action and checks
    // both the raw masks and flags and their meaning.
    TConfiguration_Zel c = Loaded(e.file);
    EXPECT_EQ(c.GetBandSplit(0), e.band0Before);
    EXPECT_EQ(c.GetBandSplit(1), e.band1Before);
    EXPECT_EQ(c.GetExternalSwitchOnAcc(), e.accBefore);
    e.action(c);
    EXPECT_EQ(c.GetSplitMask(), e.split);
    EXPECT_EQ(c.GetExternalSwitchSplitMask(), e.external);
    EXPECT_EQ(c.GetCfgFlags2(), e.flags2);
    EXPECT_EQ(c.GetBandSplit(0), e.band0);
    EXPECT_EQ(c.GetBandSplit(1), e.band1);
    EXPECT_EQ(c.GetExternalSwitchOnAcc(), e.acc);
  }
}

// "On ACC" counts only where it applies; the sub-vectors a band uses and
// what an output box writes follow the same rule.
TEST(ZelSplits, OnAccCountsOnlyWhereItApplies) {
  const struct {
    const char* flags;  // cfg_flags
    bool acc;
    TBandSplit_Zel band4;
    const char* used;  // sub-vectors 0-3 of band 4
    // Output 8 is bit 7 (0x0080). Only the ACC case lets sub-vector 3 take it, giving 0x0090 from
    // the band's default 0x0010. In the other cases band 4 does not use sub-vector 3 and the write
    // changes nothing.
    std::vector<uint16_t> afterSetOut;  // output 8 ticked in sub-vector 3 of band 4
  } cases[] = {
      {"84", true, BAND_SPLIT_BY_EXTERNAL_SWITCH_ON_ACC, "1111", {0x0010, 0x0010, 0x0010, 0x0090}},
      {"85", false, BAND_SPLIT_BY_EXTERNAL_SWITCH, "1100", {0x0010, 0x0010, 0x0010, 0x0010}},
      {"04", false, BAND_SPLIT_BY_FREQUENCY, "1100", {0x0010, 0x0010, 0x0010, 0x0010}},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(e.flags);
    TConfiguration_Zel c = Loaded(wxString::Format(
        "rig_type=4A\ncfg_flags=%s\njastel_flags=01\nsplit_mask=0010\n"
        "external_switch_split_mask=0010\ncfg_flags_2=08\n",
        e.flags));
    // The stored cfg_flags_2 byte stays 0x08 in all three cases, even where "on ACC" does not
    // apply; only its reading changes with cfg_flags.
    EXPECT_EQ(c.GetCfgFlags2(), 0x08) << "the stored flag is kept";
    EXPECT_EQ(c.GetExternalSwitchOnAcc(), e.acc);
    EXPECT_EQ(c.GetBandSplit(4), e.band4);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(c.IsSubVectorUsed(4, s), e.used[s] == '1') << s;
    c.SetOut(4, 3, 7, true);
    EXPECT_EQ(Subs(c, 4), e.afterSetOut);
  }
}

// ---------------------------------------------------------------- outputs

TEST(ZelOutputs, OneOutActiveReplacesAndNeverClears) {
  TConfiguration_Zel c;
  // A default record starts with one output active per band.
  ASSERT_TRUE(c.GetOnlyOneOutActive());
  // Ticking output 4 replaces band 0's default output 0 (0x0001 becomes 0x0010) in all four
  // sub-vectors of the unsplit band.
  c.SetOut(0, 0, 4, true);
  EXPECT_EQ(Subs(c, 0), Same(0x0010));
  // Unticking the only active output is ignored, so a band never ends up with no output.
  c.SetOut(0, 0, 4, false);
  EXPECT_EQ(Subs(c, 0), Same(0x0010));
}

TEST(ZelOutputs, UnsplitBandWritesAllFourSubVectors) {
  TConfiguration_Zel c;
  c.SetOnlyOneOutActive(false);
  // On an unsplit band every sub-vector gets the same write: output 2 is added to band 3's default
  // 0x0008, making 0x000C.
  c.SetOut(3, 3, 2, true);  // sub is forced to 0 on an unsplit band
  EXPECT_EQ(Subs(c, 3), Same(0x000C));
  // Clearing output 3 (bit 0x0008) from 0x000C leaves 0x0004 in all four, although sub-vector 1
  // was named.
  c.SetOut(3, 1, 3, false);
  EXPECT_EQ(Subs(c, 3), Same(0x0004));
}

TEST(ZelOutputs, SplitBandsKeepSubVectorsTwoAndThreeWithSubVectorZero) {
  TConfiguration_Zel c = WithRig(74);
  c.SetOnlyOneOutActive(false);
  c.SetAllowExternalSwitch(true);
  c.SetBandSplitKind(4, BAND_SPLIT_BY_FREQUENCY);
  // With a frequency split, sub-vector 1 is written alone: 0x0010 | 0x0001 gives 0x0011.
  c.SetOut(4, 1, 0, true);
  EXPECT_EQ(Subs(c, 4), (std::vector<uint16_t>{0x0010, 0x0011, 0x0010, 0x0010}));
  // A write to sub-vector 0 also goes to sub-vectors 2 and 3: adding output 9 (0x0200) gives
  // 0x0210 in those three, while sub-vector 1 keeps 0x0011.
  c.SetOut(4, 0, 9, true);
  EXPECT_EQ(Subs(c, 4), (std::vector<uint16_t>{0x0210, 0x0011, 0x0210, 0x0210}));
  // On the four-state ACC switch every sub-vector is its own.
  c.SetExternalSwitchOnAcc(true);
  c.SetBandSplitKind(5, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  // With the ACC form, sub-vector 3 gets output 1 (0x0022) and sub-vector 0 gets output 2
  // (0x0024). Sub-vectors 1 and 2 keep band 5's default 0x0020.
  c.SetOut(5, 3, 1, true);
  c.SetOut(5, 0, 2, true);
  EXPECT_EQ(Subs(c, 5), (std::vector<uint16_t>{0x0024, 0x0020, 0x0020, 0x0022}));
}

TEST(ZelOutputs, OnlyOneOutActiveKeepsTheLowestOutput) {
  const struct {
    uint16_t before, after;
  } cases[] = {{0x0000, 0x0001}, {0x0C00, 0x0001}, {0x0006, 0x0002}, {0x0200, 0x0200},
               {0x0401, 0x0001}};
  for (const auto& e : cases) {
    // Bits 10 and 11 are no output box's; a file can still hold them.
    TConfiguration_Zel c =
        Loaded(wxString::Format("jastel_flags=01\n[out_vectors]\n012m.sub0=%04X\n", e.before));
    ASSERT_EQ(c.GetOutVector(7, 0), e.before);
    c.SetOnlyOneOutActive(true);
    EXPECT_EQ(c.GetOutVector(7, 0), e.after) << std::hex << e.before;
  }
}

TEST(ZelOutputs, SwitchTypesSetTheirVectorsAndTheOneOutRule) {
  TConfiguration_Zel c;
  // Switch type 6 writes its own vectors, shown here for bands 0, 3 and 10. It turns the
  // one-output rule off and makes it non-editable, and only outputs 0-2 can be set.
  c.SetAntenaSwitchType(6);  // Halvex Remote R10: binary coded, several outputs at once
  EXPECT_FALSE(c.GetOnlyOneOutActive());
  EXPECT_EQ(Subs(c, 0), Same(0x0000));
  EXPECT_EQ(Subs(c, 3), Same(0x0003));
  EXPECT_EQ(Subs(c, 10), Same(0x0007));
  for (int out = 0; out < 10; ++out) EXPECT_EQ(c.IsOutputSettable(out), out < 3) << out;
  EXPECT_FALSE(c.IsOnlyOneOutActiveEditable());
  EXPECT_TRUE(c.IsJumperShown());
  // Going back to type 0 restores the one-output rule and the default wiring, in which 60 m shares
  // output 9's bit 0x0200 with band 9. All ten outputs 0-9 become settable again, but output 10
  // does not.
  c.SetAntenaSwitchType(0);  // custom wiring
  EXPECT_TRUE(c.GetOnlyOneOutActive());
  EXPECT_TRUE(c.IsOnlyOneOutActiveEditable());
  EXPECT_FALSE(c.IsJumperShown());
  EXPECT_EQ(Subs(c, 9), Same(0x0200));
  EXPECT_EQ(Subs(c, 10), Same(0x0200));
  for (int out = 0; out < 10; ++out) EXPECT_TRUE(c.IsOutputSettable(out));
  EXPECT_FALSE(c.IsOutputSettable(10));
}

// ---------------------------------------------------------------- what applies

TEST(ZelRules, ControlsThatApplyFollowTheProtocolAndSource) {
  const struct {
    uint8_t rig;
    bool cat, icom, stopPolling;
  } cases[] = {
      {255, false, false, false}, {74, true, true, true},    {22, true, false, true},
      {29, true, false, false},   {103, true, false, false}, {0, true, true, true},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(int(e.rig));
    const TConfiguration_Zel c = WithRig(e.rig);
    EXPECT_EQ(c.IsCatRig(), e.cat);
    EXPECT_EQ(c.IsIcomControlApplicable(), e.icom);
    EXPECT_EQ(c.IsStopPollingApplicable(), e.stopPolling);
  }
  // A default record uses band data, so the rig-fault CW/PTT option does not apply until a CAT rig
  // is chosen. A NONE source disables both CW/PTT options.
  TConfiguration_Zel c;
  EXPECT_TRUE(c.IsCwPttOutOfBandsApplicable());
  EXPECT_FALSE(c.IsCwPttWhenPc2RigFaultsApplicable());  // band data
  c.SetRigType(74);
  EXPECT_TRUE(c.IsCwPttWhenPc2RigFaultsApplicable());
  c.SetCwPttSource(NONE_CW_PTT_SOURCE);
  EXPECT_FALSE(c.IsCwPttOutOfBandsApplicable());
  EXPECT_FALSE(c.IsCwPttWhenPc2RigFaultsApplicable());
}

// ---------------------------------------------------------------- multifunction output

TEST(ZelMultiOut, EachModeSetsItsDefaultsAndClearsTheOthers) {
  const struct {
    uint8_t mode, pw1Baud, pw1Address, groupSize, pulseLength, pulseMode;
  } cases[] = {
      {MULTI_IC_PW1_STREAM, BAUD_RATE_9600, 0x50, 0, 0, 0},
      {MULTI_SAME_BAND_PROTECTION_STREAM, 0, 0, 1, 0, 0},
      {MULTI_CHANGE_PULSE_GENERATOR, 0, 0, 0, 50, 0xCA},
      {MULTI_HERCULES_BANDS, 0, 0, 0, 0, 0},
      {MULTI_NONE, 0, 0, 0, 0, 0},
  };
  TConfiguration_Zel c;
  // One record runs through all modes in order, so each row also proves that the previous mode's
  // values were cleared. MULTI_NONE comes last and leaves every dependent field at 0.
  for (const auto& e : cases) {
    SCOPED_TRACE(int(e.mode));
    c.SetMultiOutMode(e.mode);
    EXPECT_EQ(c.GetMultiOutMode(), e.mode);
    EXPECT_EQ(c.GetIcomPw1BaudRate(), e.pw1Baud);
    EXPECT_EQ(c.GetIcomPw1Address(), e.pw1Address);
    EXPECT_EQ(c.GetProtectionGroupSize(), e.groupSize);
    EXPECT_EQ(c.GetChangePulseLength(), e.pulseLength);
    EXPECT_EQ(c.GetChangePulseMode(), e.pulseMode);
  }
}

TEST(ZelMultiOut, PulsePolarityAndIntervalShareOneByte) {
  TConfiguration_Zel c;
  // The generator's defaults are a pulse length of 50 and mode byte 0xCA, which reads as polarity
  // set plus interval code 0x4A.
  c.SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  EXPECT_TRUE(c.GetChangePulsePolarity());
  EXPECT_EQ(Z::FREQ_INTERVAL_LIST[c.GetIndexOfFreqInterval()].code, 0x4A);
  EXPECT_TRUE(c.IsChangePulseIntervalApplicable());
  // Clearing polarity turns 0xCA into 0x4A, so polarity is bit 7 (0x80) and the interval is the
  // low seven bits.
  c.SetChangePulsePolarity(false);
  EXPECT_EQ(c.GetChangePulseMode(), 0x4A);
  // Interval 0xD2 is stored as 0x52: bit 7 of the argument is dropped, so the cleared polarity
  // stays cleared.
  c.SetChangePulseInterval(0xD2);
  EXPECT_EQ(c.GetChangePulseMode(), 0x52);
  // An interval of 0 means no pulse at a frequency interval, and the interval control no longer
  // applies.
  c.SetChangePulseInterval(0);
  EXPECT_FALSE(c.IsGeneratedPulseAtFreqInterval());
  EXPECT_FALSE(c.IsChangePulseIntervalApplicable());
}

// ---------------------------------------------------------------- files

// The whole text of a saved default record: every key, its form and its place.
TEST(ZelFile, SavedTextOfTheDefaultRecord) {
  // Byte fields are two hex digits, masks four hex digits, and frequencies decimal;
  // hot_switch_prot_time=1A is the default of 26. Groups follow in a fixed order: main keys,
  // configurator_extra, band_boundaries, split_frequencies, out_vectors.
  std::string expected =
      "cat_baud_rate=00\ncat_protocol=00\nicom_address=00\nrig_interface=03\ncfg_flags=05\n"
      "split_mask=0000\nrig_type=FF\nantenna_switch_type=01\njastel_flags=03\n"
      "full_rig_interface=04\nicompw1_baud_rate=00\nicompw1_address=00\n"
      "external_switch_split_mask=0000\nmulti_out_mode=00\nchange_pulse_length=00\n"
      "change_pulse_mode=00\ncfg_flags_2=00\nprotection_group_size=00\nhot_switch_prot_time=1A\n"
      "[configurator_extra]\njust_read=0\njust_written=0\n[band_boundaries]\n";
  // Per band: low boundary, high boundary, split frequency, in BAND_KEYS order. Index 10 is 60 m,
  // which comes last although it lies lowest in frequency.
  const char* bounds[NUMB_OF_BANDS][3] = {
      {"1800000", "2000000", "1850000"},    {"3500000", "4000000", "3600000"},
      {"7000000", "7300000", "7150000"},    {"10100000", "10150000", "10140000"},
      {"14000000", "14350000", "14150000"}, {"18068000", "18168000", "18110000"},
      {"21000000", "21450000", "21200000"}, {"24890000", "24990000", "24930000"},
      {"28000000", "29700000", "28300000"}, {"50000000", "54000000", "50100000"},
      {"5330000", "5404000", "5367000"}};
  const char* vectors[NUMB_OF_BANDS] = {"0001", "0002", "0004", "0008", "0010", "0020",
                                        "0040", "0080", "0100", "0200", "0200"};
  // The boundaries are written per band as lo then hi, followed by one split key per band and four
  // subN keys per band.
  for (int b = 0; b < NUMB_OF_BANDS; ++b)
    expected += std::string(BAND_KEYS[b]) + ".lo=" + bounds[b][0] + "\n" + BAND_KEYS[b] +
                ".hi=" + bounds[b][1] + "\n";
  expected += "[split_frequencies]\n";
  for (int b = 0; b < NUMB_OF_BANDS; ++b)
    expected += std::string(BAND_KEYS[b]) + "=" + bounds[b][2] + "\n";
  expected += "[out_vectors]\n";
  for (int b = 0; b < NUMB_OF_BANDS; ++b)
    for (int s = 0; s < 4; ++s)
      expected += std::string(BAND_KEYS[b]) + ".sub" + std::to_string(s) + "=" + vectors[b] + "\n";
  EXPECT_EQ(SavedText(TConfiguration_Zel()).ToStdString(), expected);
}

// The changes touch every saved group and the device-independent fields. A high boundary of
// 0xFFFFFFFF checks that the full 32-bit range survives the decimal form.
TEST(ZelFile, ARecordSurvivesSaveAndLoad) {
  TConfiguration_Zel c = WithRig(74);
  c.SetIcomAddress(0x5A);
  c.SetAutodetectIcomAddress(true);
  c.SetAllowExternalSwitch(true);
  c.SetExternalSwitchOnAcc(true);
  c.SetBandSplitKind(1, BAND_SPLIT_BY_FREQUENCY);
  c.SetBandSplitKind(8, BAND_SPLIT_BY_EXTERNAL_SWITCH);
  c.SetAntenaSwitchType(0);
  c.SetOnlyOneOutActive(false);
  c.SetOut(8, 3, 6, true);
  c.SetOut(1, 1, 9, true);
  // The default-plan flag is cleared before any boundary changes, as it would be when a user edits
  // the plan.
  c.ClearDefaultBandPlanFlag();
  c.SetLowBandBoundary(0, 1810500);
  c.SetHighBandBoundary(6, 0xFFFFFFFF);
  c.SetSplitFrequency(10, 5360000);
  c.SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  c.SetChangePulseLength(120);
  c.SetHotSwitchProtTime(255);
  const wxString text = SavedText(c);
  const TConfiguration_Zel loaded = Loaded(text);
  EXPECT_TRUE(loaded.SameFieldsAs(c));
  // Saving the loaded record must reproduce the text exactly, so loading loses nothing and saving
  // depends only on the fields.
  EXPECT_EQ(SavedText(loaded), text);
  EXPECT_EQ(loaded.GetHighBandBoundary(6), 0xFFFFFFFFu);
}

TEST(ZelFile, MissingKeysKeepTheDefaultsNotThePreviousValues) {
  // The record first gets a CAT rig, a multi-out mode and the just-read state, so the values a
  // missing key should not keep are all non-default.
  TConfiguration_Zel c = WithRig(74);
  c.SetMultiOutMode(MULTI_IC_PW1_STREAM);
  c.SetJustRead();
  // The file holds only a baud code and one vector. Every other field must return to its default
  // rather than keep the record's previous value.
  wxStringInputStream in("cat_baud_rate=FA\n[out_vectors]\n040m.sub2=0100\n");
  wxFileConfig store(in);
  c.Load(&store);
  TConfiguration_Zel expected;
  // The file's code FA is expected to load as BAUD_RATE_19200.
  EXPECT_EQ(c.GetCatBaudRate(), BAUD_RATE_19200);
  EXPECT_EQ(c.GetOutVector(2, 2), 0x0100);
  EXPECT_EQ(c.GetRigType(), 255);
  EXPECT_EQ(c.GetMultiOutMode(), MULTI_NONE);
  // Loading clears the just-read state.
  EXPECT_FALSE(c.IsJustRead());
  EXPECT_TRUE(Loaded("").SameFieldsAs(expected));
}

TEST(ZelFile, OlderVectorKeysAreReadFirstAndRemovedOnSave) {
  const TConfiguration_Zel c =
      Loaded("[out_vectors]\n080m.lo=0005\n080m.hi=0006\n040m.lo=0007\n040m.sub0=0008\n");
  EXPECT_EQ(Subs(c, 1), (std::vector<uint16_t>{0x0005, 0x0006, 0x0002, 0x0002}));
  EXPECT_EQ(Subs(c, 2), (std::vector<uint16_t>{0x0008, 0x0004, 0x0004, 0x0004}));
  const std::string saved =
      SavedText(c, "[out_vectors]\n080m.lo=0005\n080m.hi=0006\n040m.lo=0007\n").ToStdString();
  const size_t group = saved.find("[out_vectors]\n");
  ASSERT_NE(group, std::string::npos);
  // The group runs up to the next '['. If there is no later group, find gives npos and substr
  // takes the rest of the text.
  const std::string vectors = saved.substr(group, saved.find('[', group + 1) - group);
  EXPECT_EQ(vectors.find("080m.lo"), std::string::npos);
  EXPECT_EQ(vectors.find("080m.hi"), std::string::npos);
  EXPECT_EQ(vectors.find("040m.lo"), std::string::npos);
  EXPECT_NE(saved.find("080m.sub0=0005\n080m.sub1=0006\n080m.sub2=0002\n080m.sub3=0002\n"),
            std::string::npos);
}

TEST(ZelFile, ExternalSwitchMaskDefaultsToTheLoadedSplitMask) {
  // With no external_switch_split_mask key, the external mask copies the loaded split mask; an
  // explicit key overrides it.
  EXPECT_EQ(Loaded("split_mask=0003\n").GetExternalSwitchSplitMask(), 0x0003);
  EXPECT_EQ(
      Loaded("split_mask=0003\nexternal_switch_split_mask=0001\n").GetExternalSwitchSplitMask(),
      0x0001);
}

TEST(ZelFile, SavingIntoAFileOfTheOtherKindKeepsItsKeys) {
  const std::string saved = SavedText(TConfiguration_Zel(), "stack_type=04\n").ToStdString();
  // rfind with position 0 is a starts-with test: the other kind's key stays first, directly ahead
  // of this record's keys.
  EXPECT_EQ(saved.rfind("stack_type=04\ncat_baud_rate=00\n", 0), 0u);
}

// Any code in any field: the record loads, and every index and row it hands
// the windows stays inside its table and list.
TEST(ZelUntrusted, EveryByteInEveryCodedFieldLoadsWithinBounds) {
  // Every coded byte field gets the same value in each pass. That covers all 256 values in every
  // field at once.
  const char* keys[] = {"cat_baud_rate",     "cat_protocol",         "rig_interface",
                        "cfg_flags",         "rig_type",             "antenna_switch_type",
                        "jastel_flags",      "full_rig_interface",   "icompw1_baud_rate",
                        "multi_out_mode",    "change_pulse_mode",    "cfg_flags_2",
                        "protection_group_size"};
  for (int value = 0; value < 256; ++value) {
    wxString text;
    for (const char* key : keys) text += wxString::Format("%s=%02X\n", key, value);
    // value*257 repeats the byte in both halves of the split mask, for example 0x12 gives 0x1212.
    // (value*31)&0xFFFF gives the external mask a different bit pattern.
    text += wxString::Format("split_mask=%04X\nexternal_switch_split_mask=%04X\n", value * 257,
                             (value * 31) & 0xFFFF);
    SCOPED_TRACE(value);
    const TConfiguration_Zel c = Loaded(text);
    // Loading keeps the raw rig code even where no table row matches it, unlike SetRigType, which
    // refuses such codes.
    EXPECT_EQ(c.GetRigType(), value);
    ExpectSelectionsInsideLists(c);
    // The results are discarded. The calls only exercise each band, each sub-vector and outputs -1
    // to 16, including indexes outside their ranges.
    for (int b = 0; b < NUMB_OF_BANDS; ++b) {
      (void)c.GetBandSplit(b);
      for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s) (void)c.IsSubVectorUsed(b, s);
    }
    for (int out = -1; out <= 16; ++out) (void)c.IsOutputSettable(out);
  }
}

// A blank device holds 255; what the user can choose is 26-200.
TEST(ZelUntrusted, HotSwitchTimesOutsideTheChoosableRangeAreKept) {
  const struct {
    const char* stored;
    uint8_t time;
    bool inRange;
  } cases[] = {{"FF", 255, false}, {"00", 0, false}, {"19", 25, false}, {"1A", 26, true},
               {"C8", 200, true},  {"C9", 201, false}};
  for (const auto& e : cases) {
    const TConfiguration_Zel c = Loaded(wxString("hot_switch_prot_time=") + e.stored + "\n");
    EXPECT_EQ(c.GetHotSwitchProtTime(), e.time) << e.stored;
    EXPECT_EQ(c.IsHotSwitchProtTimeInRange(), e.inRange) << e.stored;
  }
}

TEST(ZelUntrusted, UnknownRigShowsCustomSettingsAndEmptyDependentLists) {
  // Code C8 is rig 200, which SetRigType refuses but a file can hold. It shows as the last rig
  // row, custom settings, as does the unknown switch code 63. The unknown protocol code EE selects
  // row 0.
  const TConfiguration_Zel c = Loaded("rig_type=C8\ncat_protocol=EE\nantenna_switch_type=63\n");
  EXPECT_EQ(c.GetIndexOfRigType(), Z::RigTypeCount() - 1);
  EXPECT_STREQ(c.GetRigTypeItem().caption, "(custom settings)");
  EXPECT_STREQ(c.GetAntennaSwitchItem().caption, "(custom settings)");
  EXPECT_EQ(c.GetIndexOfCatProtocol(), 0);
  // Rig 200 has no baud list, yet it still counts as a CAT rig, for which stop-polling does not
  // apply.
  EXPECT_TRUE(Z::BuildCatBaudRateChoices(c.GetRigType()).empty());
  EXPECT_TRUE(c.IsCatRig());
  EXPECT_FALSE(c.IsStopPollingApplicable());
}

}  // namespace

// The arrays of all bands are the record's own values, in band index order.
TEST(ZelBands, ArraysHoldEveryBandInBandOrder) {
  TConfiguration_Zel c;
  // The pointers are taken before any change. The later checks then show they point into the
  // record itself and see its updates.
  const TBandBoundaries* boundaries = c.GetBandBoundaries();
  const uint32_t* splits = c.GetSplitFrequency();
  const TBandOutVectors* vectors = c.GetOutVectors();
  // The default band plan and switch 1's vectors: band b drives output b+1, 60 m output 10.
  const struct {
    int band;
    uint32_t low, high, split;
    uint16_t vector;
  } defaults[] = {{0, 1800000, 2000000, 1850000, 0x0001},
                  {1, 3500000, 4000000, 3600000, 0x0002},
                  {9, 50000000, 54000000, 50100000, 0x0200},
                  {10, 5330000, 5404000, 5367000, 0x0200}};
  // Only four sample bands are checked; the saved-text test covers every band.
  for (const auto& d : defaults) {
    EXPECT_EQ(boundaries[d.band].low, d.low) << d.band;
    EXPECT_EQ(boundaries[d.band].high, d.high) << d.band;
    EXPECT_EQ(splits[d.band], d.split) << d.band;
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s) EXPECT_EQ(vectors[d.band].sub[s], d.vector) << d.band;
  }
  c.SetLowBandBoundary(4, 14010000);
  c.SetHighBandBoundary(4, 14100000);
  c.SetSplitFrequency(4, 14050000);
  c.SetOut(4, 0, 7, true);  // one output active: output 8 replaces output 5
  // Later calls return the same address, so callers can hold these arrays while the record
  // changes.
  EXPECT_EQ(c.GetBandBoundaries(), boundaries) << "the same record, not a copy";
  EXPECT_EQ(boundaries[4].low, 14010000u);
  EXPECT_EQ(boundaries[4].high, 14100000u);
  EXPECT_EQ(splits[4], 14050000u);
  EXPECT_EQ(vectors[4].sub[0], 0x0080);
  EXPECT_EQ(vectors[4].sub[3], 0x0080);
}

// CI-V and FIF 232 use the same level converter.
TEST(ZelRig, TheCivInterfaceIsTheConverterOfCivAndFif232) {
  const struct {
    uint8_t full;
    bool civ;
  } interfaces[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, true}};
  for (const auto& i : interfaces) {
    TConfiguration_Zel c;
    // Each code is set on a fresh default record, so no earlier interface choice affects the
    // result.
    c.SetFullRigInterface(i.full);
    EXPECT_EQ(c.IsCivInterface(), i.civ) << int(i.full);
  }
}
