// Band decoder device protocol: the 242-byte configuration block both ways,
// its binding field order, the packets that carry it, and blocks of any bytes.
#include "Zel_device.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cstring>
#include <random>
#include <vector>

#include "settings_text.h"
#include "simulated_band_decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes the record into a write query and copies out only the CFG_SIZE configuration bytes,
// leaving out the packet's command, length and EEPROM address. Every block comparison in these
// tests works on that 242-byte vector.
Bytes BlockOf(const TConfiguration_Zel& c) {
  TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(c);
  return Bytes(query.ConfigBytes(), query.ConfigBytes() + TReadConfQuery_Zel::CFG_SIZE);
}

// Builds a read answer the way the device would send one. The length is CFG_SIZE + 2, which is 244
// for a 242-byte block. The block goes in four bytes into the buffer, where the answer's field
// views read block offset 0.
TReadConfAnswer_Zel AnswerWith(const Bytes& block) {
  TReadConfAnswer_Zel answer;
  answer.command = READ_CONF_ANSWER;
  answer.length = TReadConfQuery_Zel::CFG_SIZE + 2;
  std::memcpy(answer.buffer + 4, block.data(), TReadConfQuery_Zel::CFG_SIZE);
  return answer;
}

// Runs the real decoder on a faked answer, so each round trip goes through the same path as a
// device reply. The decoder's return value is not looked at here.
TConfiguration_Zel Decoded(const Bytes& block) {
  TConfiguration_Zel c;
  TProtocol_Zel::DecodeCfgAnswer(AnswerWith(block), &c);
  return c;
}

// Does no bounds check: offset + count must stay within the vector's size.
Bytes Slice(const Bytes& bytes, size_t offset, size_t count) {
  return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

using settings_text::SavedText;

// Pairs with SavedText to round-trip a record through settings-file text.
const auto LoadedFrom = settings_text::LoadedFrom<TConfiguration_Zel>;

// A record far from the factory settings: a CAT rig, split bands of every
// kind, edited frequencies and outputs, another multifunction mode.
TConfiguration_Zel EditedRecord() {
  TConfiguration_Zel c;
  c.SetRigType(74);  // "Icom IC-756 ProIII"
  c.SetAllowExternalSwitch(true);
  c.SetBandSplit(0, true);
  c.SetBandSplit(4, true);
  c.SetBandSplitByExternalSwitch(4, true);
  c.SetBandSplit(10, true);
  c.ClearDefaultBandPlanFlag();
  c.SetLowBandBoundary(10, 5351500);
  c.SetSplitFrequency(0, 1810500);
  c.SetOnlyOneOutActive(false);
  c.SetOut(0, 1, 7, true);
  c.SetOut(4, 1, 2, true);
  c.SetMultiOutMode(MULTI_CHANGE_PULSE_GENERATOR);
  c.SetHotSwitchProtTime(40);
  return c;
}

// ---------------------------------------------------------------- layout

TEST(ZelBlock, DefaultRecordIsTheFactoryBlock) {
  // The encoder's output for a default record must match, byte for byte, the block the simulator
  // builds independently.
  const Bytes block = BlockOf(TConfiguration_Zel());
  // The simulated device writes its factory block out on its own.
  EXPECT_EQ(block, SimulatedBandDecoder::DefaultConfigBlock());
  // Offset 5 is the reserved byte, which the encoder writes as zero whatever was decoded (see
  // AnyBytesDecodeAndEncodeBack).
  EXPECT_EQ(block[5], 0);
  EXPECT_EQ(Slice(block, 128, 4), (Bytes{0x01, 0x00, 0x01, 0x00}));  // 160 m sub-vectors 0, 1
  // Multi-byte fields are little-endian: 0x50 + 0x54·256 + 0x51·65536 = 5330000. Offset 180 is
  // band 10's low boundary, which is stored after the first ten bands' fields.
  EXPECT_EQ(Slice(block, 180, 4), (Bytes{0x50, 0x54, 0x51, 0x00}));  // 60 m low: 5330000 Hz
  // Offset 196 is the protection group size (0) and 197 is the hot switch protection time (26).
  EXPECT_EQ(Slice(block, 196, 2), (Bytes{0x00, 26}));                 // hot switch protection
  // Sub-vectors 2 and 3 of every band begin at 198, apart from sub-vectors 0 and 1 at 128.
  EXPECT_EQ(Slice(block, 198, 4), (Bytes{0x01, 0x00, 0x01, 0x00}));  // 160 m sub-vectors 2, 3
}

TEST(ZelBlock, SplitMaskLowByteFirst) {
  TConfiguration_Zel c;
  c.SetUseYaesu4BitBandData(false);
  c.SetBandSplit(0, true);
  c.SetBandSplit(10, true);
  // Bit n of the split mask stands for band n, so bands 0 and 10 give 0x0401. The mask is stored
  // low byte first at offsets 6–7.
  ASSERT_EQ(c.GetSplitMask(), 0x0401);
  EXPECT_EQ(Slice(BlockOf(c), 6, 2), (Bytes{0x01, 0x04}));
}

TEST(ZelBlock, WriteQueryPacket) {
  TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(TConfiguration_Zel());
  EXPECT_EQ(query.command, WRITE_CONF);
  EXPECT_EQ(query.command, 209);
  // 244 is the two EEPROM address bytes plus the 242-byte block.
  EXPECT_EQ(query.length, 244);
  EXPECT_EQ(query.Payload()[0], 0x00);  // EEPROM address 0
  EXPECT_EQ(query.Payload()[1], 0x00);

  TReadConfQuery_Zel read(0, TReadConfQuery_Zel::CFG_SIZE);
  EXPECT_EQ(read.command, READ_CONF);
  EXPECT_EQ(read.length, 3);
  // A read query carries a two-byte address (0) and a one-byte count (242).
  EXPECT_EQ(Bytes(read.Payload(), read.Payload() + 3), (Bytes{0x00, 0x00, 242}));
  TReadConfAnswer_Zel answer;
  EXPECT_EQ(answer.expectedAnswer, READ_CONF_ANSWER);
  EXPECT_EQ(answer.expectedLength, 244);
}

// Every field with a value of its own, so that a misplaced field shows.
TWriteConfQuery_Zel DistinctFieldsQuery(bool withArrays) {
  // The top byte of each value tags its kind (A1/A2 boundaries, B3 splits, C0 vectors), the next
  // byte is the band and the low byte the position. For example, band 3's low boundary is
  // 0xA1000301, so a field in the wrong place shows which field it is.
  static TBandBoundaries boundaries[NUMB_OF_BANDS];
  static uint32_t splits[NUMB_OF_BANDS];
  static TBandOutVectors vectors[NUMB_OF_BANDS];
  for (int b = 0; b < NUMB_OF_BANDS; ++b) {
    boundaries[b] = {0xA1000000u + 0x100u * b + 1, 0xA2000000u + 0x100u * b + 2};
    splits[b] = 0xB3000000u + 0x100u * b + 3;
    for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s)
      vectors[b].sub[s] = static_cast<uint16_t>(0xC000 + 0x10 * b + s);
  }
  // With withArrays false, the three array arguments are null. The two-byte split mask 0x1716 and
  // external mask 0x5857 check byte order.
  return TWriteConfQuery_Zel(0x11, 0x12, 0x13, 0x14, 0x15, 0x1716,
                             withArrays ? boundaries : nullptr, withArrays ? splits : nullptr,
                             withArrays ? vectors : nullptr, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56,
                             0x5857, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x0000);
}

// The same block, written out by hand in the device's field order.
Bytes DistinctFieldsBlock() {
  // Offset 5 is the reserved zero, and the split mask 0x1716 is stored low byte first.
  Bytes block = {0x11, 0x12, 0x13, 0x14, 0x15, 0x00, 0x16, 0x17};
  auto put32 = [&block](uint32_t v) {
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&block](uint32_t v) {
    block.push_back(static_cast<uint8_t>(v));
    block.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Only bands 0–9 appear here. Band 10's boundaries, split frequency and first sub-vectors come
  // later, from offset 180.
  for (uint32_t b = 0; b < 10; ++b) {
    put32(0xA1000000u + 0x100u * b + 1);
    put32(0xA2000000u + 0x100u * b + 2);
  }
  for (uint32_t b = 0; b < 10; ++b) put32(0xB3000000u + 0x100u * b + 3);
  // Sub-vectors 0 and 1 for bands 0–9 fill offsets 128–167.
  for (uint32_t b = 0; b < 10; ++b) {
    put16(0xC000 + 0x10 * b);
    put16(0xC000 + 0x10 * b + 1);
  }
  // These twelve bytes fill 168–179. Rig type is at 168, the external mask (0x57, 0x58) at
  // 174–175, and cfg_flags_2 at 179.
  for (uint8_t v : {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C})
    block.push_back(v);
  // Band 10's fields, tagged 0x0A, go at 180–195.
  put32(0xA1000A01u);
  put32(0xA2000A02u);
  put32(0xB3000A03u);
  put16(0xC0A0);
  put16(0xC0A1);
  block.push_back(0x5D);
  block.push_back(0x5E);
  // Sub-vectors 2 and 3 for all eleven bands fill 198–241, ending the block.
  for (uint32_t b = 0; b < 11; ++b) {
    put16(0xC000 + 0x10 * b + 2);
    put16(0xC000 + 0x10 * b + 3);
  }
  return block;
}

TEST(ZelBlock, FieldsInTheDeviceOrder) {
  TWriteConfQuery_Zel query = DistinctFieldsQuery(true);
  const Bytes expected = DistinctFieldsBlock();
  // The sizes add up to 242: 8 + 80 + 40 + 40 + 12 + 16 + 2 + 44.
  ASSERT_EQ(expected.size(), 242u);
  EXPECT_EQ(Bytes(query.ConfigBytes(), query.ConfigBytes() + 242), expected);

  // The answer's views read each field from the same place.
  const TReadConfAnswer_Zel answer = AnswerWith(expected);
  EXPECT_EQ(answer.cat_baud_rate(), 0x11);
  EXPECT_EQ(answer.cfg_flags(), 0x15);
  EXPECT_EQ(answer.split_mask(), 0x1716);
  EXPECT_EQ(answer.band_boundaries(9).high, 0xA2000902u);
  EXPECT_EQ(answer.band_boundaries(10).low, 0xA1000A01u);
  EXPECT_EQ(answer.split_frequency(10), 0xB3000A03u);
  EXPECT_EQ(answer.out_vector(10, 1), 0xC0A1);
  EXPECT_EQ(answer.out_vector(0, 2), 0xC002);
  EXPECT_EQ(answer.out_vector(10, 3), 0xC0A3);
  EXPECT_EQ(answer.rig_type(), 0x51);
  EXPECT_EQ(answer.external_switch_split_mask(), 0x5857);
  EXPECT_EQ(answer.cfg_flags_2(), 0x5C);
  EXPECT_EQ(answer.protection_group_size(), 0x5D);
  EXPECT_EQ(answer.hot_switch_prot_time(), 0x5E);
  // Nothing outside the record.
  EXPECT_EQ(answer.band_boundaries(11).low, 0u);
  EXPECT_EQ(answer.split_frequency(-1), 0u);
  EXPECT_EQ(answer.out_vector(0, 4), 0);
}

TEST(ZelBlock, NullArraysLeaveTheirBytesZero) {
  TWriteConfQuery_Zel query = DistinctFieldsQuery(false);
  Bytes expected = DistinctFieldsBlock();
  // Only the array bytes are cleared: 8–167, band 10's 180–195 and the sub-vectors at 198–241. The
  // scalar bytes at 0–7, 168–179 and 196–197 keep their values.
  for (size_t i = 8; i < 168; ++i) expected[i] = 0;
  for (size_t i = 180; i < 196; ++i) expected[i] = 0;
  for (size_t i = 198; i < 242; ++i) expected[i] = 0;
  EXPECT_EQ(Bytes(query.ConfigBytes(), query.ConfigBytes() + 242), expected);
}

// ---------------------------------------------------------------- round trips

TEST(ZelBlock, BlockRecordBlock) {
  const Bytes distinct = DistinctFieldsBlock();
  // A block with a distinct value in every field comes back unchanged after decoding and encoding.
  EXPECT_EQ(BlockOf(Decoded(distinct)), distinct);

  const TConfiguration_Zel edited = EditedRecord();
  const TConfiguration_Zel decoded = Decoded(BlockOf(edited));
  EXPECT_TRUE(decoded.SameFieldsAs(edited));
  EXPECT_EQ(decoded.GetHotSwitchProtTime(), 40);
  EXPECT_EQ(decoded.GetLowBandBoundary(10), 5351500u);
  EXPECT_EQ(decoded.GetSplitFrequency(0), 1810500u);
}

TEST(ZelBlock, HotSwitchProtectionTimeFromTheBlock) {
  Bytes block = SimulatedBandDecoder::DefaultConfigBlock();
  // 40 is not the factory 26, so this shows offset 197 is the byte that gets decoded.
  block[197] = 40;
  EXPECT_EQ(Decoded(block).GetHotSwitchProtTime(), 40);
}

// A device block may keep an external-switch mask and the "on ACC" flag
// while they do not apply; the user's action that makes them apply starts
// from none of them, and the block written then carries that.
TEST(ZelBlock, SplitBitsKeptByTheDeviceDoNotComeBack) {
  const struct {
    const char* name;
    // The comment gives the byte offsets each member is written to in the block.
    uint8_t rigType, cfgFlags, cfgFlags2;  // block offsets 168, 4, 179
    uint8_t splitLow, externalLow;          // offsets 6 and 174; the high bytes are 0
    void (*action)(TConfiguration_Zel&);
    // the bytes written afterwards at offsets 4, 6, 174, 179
    uint8_t cfgFlagsAfter, splitAfter, externalAfter, cfgFlags2After;
    TBandSplit_Zel band0, band1;
  } cases[] = {
      {"CAT rig, switch not allowed, allow ticked", 74, 0x04, 0x08, 0x03, 0x03,
       [](TConfiguration_Zel& c) { c.SetAllowExternalSwitch(true); }, 0x84, 0x03, 0x00, 0x00,
       BAND_SPLIT_BY_FREQUENCY, BAND_SPLIT_BY_FREQUENCY},
      {"band data with \"on ACC\", a CAT rig chosen", 255, 0x85, 0x08, 0x02, 0x02,
       [](TConfiguration_Zel& c) { c.SetRigType(74); }, 0x84, 0x02, 0x02, 0x00, BAND_NOT_SPLIT,
       BAND_SPLIT_BY_EXTERNAL_SWITCH},
  };
  for (const auto& e : cases) {
    SCOPED_TRACE(e.name);
    Bytes block = SimulatedBandDecoder::DefaultConfigBlock();
    block[4] = e.cfgFlags;
    block[6] = e.splitLow;
    block[168] = e.rigType;
    block[174] = e.externalLow;
    block[179] = e.cfgFlags2;
    TConfiguration_Zel c = Decoded(block);
    e.action(c);
    const Bytes written = BlockOf(c);
    // Offsets 7 and 175, the high bytes of both masks, must stay zero.
    EXPECT_EQ(
        (Bytes{written[4], written[6], written[7], written[174], written[175], written[179]}),
        (Bytes{e.cfgFlagsAfter, e.splitAfter, 0x00, e.externalAfter, 0x00, e.cfgFlags2After}));
    EXPECT_EQ(c.GetBandSplit(0), e.band0);
    EXPECT_EQ(c.GetBandSplit(1), e.band1);
  }
}

TEST(ZelBlock, FileRecordBlockRecordFile) {
  const wxString text = SavedText(EditedRecord());
  const TConfiguration_Zel loaded = LoadedFrom(text);
  // Text to record to block to record. The final comparison of the saved texts shows the device
  // trip loses nothing the file keeps.
  const TConfiguration_Zel throughDevice = Decoded(BlockOf(loaded));
  EXPECT_TRUE(throughDevice.SameFieldsAs(loaded));
  EXPECT_EQ(SavedText(throughDevice), text);
}

// A device block of any bytes: the record takes it as it is (the reserved
// byte aside), and asking it for its table positions stays inside the tables.
TEST(ZelBlock, AnyBytesDecodeAndEncodeBack) {
  // The fixed seed makes a failing block reproducible. The three uniform blocks cover all-zero and
  // all-ones fields.
  std::mt19937 random(2026);
  std::vector<Bytes> blocks = {Bytes(242, 0x00), Bytes(242, 0xFF), Bytes(242, 0xEE)};
  for (int i = 0; i < 200; ++i) {
    Bytes block(242);
    for (uint8_t& b : block) b = static_cast<uint8_t>(random());
    blocks.push_back(block);
  }
  for (const Bytes& block : blocks) {
    const TConfiguration_Zel c = Decoded(block);
    Bytes expected = block;
    // The reserved byte is the only one the encoder does not carry over.
    expected[5] = 0;
    ASSERT_EQ(BlockOf(c), expected);
    // Each lookup must give a valid table index even for values such as 0xFF that are in no table.
    EXPECT_GE(c.GetIndexOfRigType(), 0);
    EXPECT_GE(c.GetIndexOfCatBaudRate(), 0);
    EXPECT_GE(c.GetIndexOfCatProtocol(), 0);
    EXPECT_GE(c.GetIndexOfCwPttSource(), 0);
    EXPECT_GE(c.GetIndexOfFullRigInterface(), 0);
    EXPECT_GE(c.GetIndexOfAntennaSwitchType(), 0);
    EXPECT_GE(c.GetIndexOfMultiOutMode(), 0);
    EXPECT_GE(c.GetIndexOfProtGroupSize(), 0);
    EXPECT_GE(c.GetIndexOfFreqInterval(), 0);
    EXPECT_GE(c.GetIndexOfIcomPw1BaudRate(), 0);
    EXPECT_GE(c.GetFilteredIndexOfCatBaudRate(), 0);
    EXPECT_GE(c.GetFilteredIndexOfCatProtocol(), 0);
    EXPECT_GE(c.GetFilteredIndexOfFullRigInterface(), 0);
    EXPECT_GE(c.GetFilteredIndexOfCwPttSource(), 0);
    EXPECT_GE(c.GetFilteredIndexOfIcomPw1BaudRate(), 0);
    EXPECT_NE(c.GetRigTypeItem().caption, nullptr);
    EXPECT_NE(c.GetAntennaSwitchItem().caption, nullptr);
    // The result is not checked; the call only has to complete for every band under any mask.
    for (int band = 0; band < NUMB_OF_BANDS; ++band) c.GetBandSplit(band);
  }
}

TEST(ZelBlock, AShortBlockReadsZerosPastItsEnd) {
  // An answer built for fewer bytes never reads past them, whatever the buffer holds.
  TReadConfAnswer_Zel answer(8);
  std::memset(answer.buffer, 0x77, sizeof answer.buffer);
  EXPECT_EQ(answer.cat_baud_rate(), 0x77);
  EXPECT_EQ(answer.split_mask(), 0x7777);
  EXPECT_EQ(answer.rig_type(), 0);
  EXPECT_EQ(answer.band_boundaries(0).low, 0u);
  EXPECT_EQ(answer.out_vector(10, 3), 0);
  EXPECT_EQ(answer.hot_switch_prot_time(), 0);
}

}  // namespace
