// Little-endian reader and writer of device records: byte order, positions and bounds.
#include "little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The block starts as nine bytes of 0xAA, and fields of 1, 2 and 4 bytes go to offsets 0, 1 and 3.
// Each value lands low byte first, so 0x3456 becomes 56 34. Bytes 7 and 8 keep 0xAA, showing that
// a write touches only its own bytes.
TEST(LittleEndianWriter, PlacesFieldsAtOffsetsLowByteFirst) {
  std::array<uint8_t, 9> block{};
  block.fill(0xAA);
  TLittleEndianWriter writer(block.data(), block.size());
  writer.U8At(0, 0x12);
  writer.U16At(1, 0x3456);
  writer.U32At(3, 0x789ABCDE);
  EXPECT_TRUE(writer.ok());
  const std::array<uint8_t, 9> expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xAA, 0xAA};
  EXPECT_EQ(block, expected);
}

// Each sequential write advances the position by its size: 2 + 1 + 4 + 3 = 10. That fills the
// block exactly, and ok() stays true when the last field ends right at the size.
TEST(LittleEndianWriter, AppendsFieldsOneAfterAnother) {
  std::array<uint8_t, 10> block{};
  TLittleEndianWriter writer(block.data(), block.size());
  const char text[3] = {'A', 'B', 'C'};
  writer.U16(0x0401);
  writer.U8(0xEE);
  writer.U32(0xFFFFFFFF);
  writer.Bytes(text, sizeof text);
  EXPECT_EQ(writer.Position(), 10u);
  EXPECT_TRUE(writer.ok());
  const std::array<uint8_t, 10> expected = {0x01, 0x04, 0xEE, 0xFF, 0xFF, 0xFF, 0xFF, 'A', 'B', 'C'};
  EXPECT_EQ(block, expected);
}

// A 2-byte field at offset 3 of a 4-byte view needs bytes 3 and 4. It is refused whole rather than
// half-written, and ok() turns false.
TEST(LittleEndianWriter, FieldBeyondTheEndIsNotWrittenAndReported) {
  std::array<uint8_t, 6> storage{};
  storage.fill(0x55);
  // The writer sees only the first four bytes; the last two guard against overruns.
  TLittleEndianWriter writer(storage.data(), 4);
  writer.U16At(3, 0x1234);
  EXPECT_FALSE(writer.ok());
  writer.U32At(1, 0x01020304);
  writer.U8At(4, 0x99);
  // If added to the field size, an offset just below SIZE_MAX would wrap to a small number. The
  // unchanged storage shows that nothing is written for it.
  writer.U32At(SIZE_MAX - 1, 1);
  const std::array<uint8_t, 6> expected = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
  EXPECT_EQ(storage, expected);
}

// These are the same bytes as the writer's result. After the At reads, the sequential reads still
// begin at offset 0 and give the same values, so At reads leave the position alone. The position
// ends at 1 + 2 + 4 + 2 = 9.
TEST(LittleEndianReader, TakesFieldsAtOffsetsAndInSequence) {
  const std::array<uint8_t, 9> block = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 'h', 'i'};
  TLittleEndianReader reader(block.data(), block.size());
  EXPECT_EQ(reader.U8At(0), 0x12);
  EXPECT_EQ(reader.U16At(1), 0x3456);
  EXPECT_EQ(reader.U32At(3), 0x789ABCDEu);
  EXPECT_EQ(reader.U8(), 0x12);
  EXPECT_EQ(reader.U16(), 0x3456);
  EXPECT_EQ(reader.U32(), 0x789ABCDEu);
  char text[2];
  EXPECT_TRUE(reader.Bytes(text, 2));
  EXPECT_EQ(text[0], 'h');
  EXPECT_EQ(text[1], 'i');
  EXPECT_EQ(reader.Position(), 9u);
  EXPECT_TRUE(reader.ok());
}

// Each read gets a fresh reader, so a false ok() comes from that one read. Every out-of-range read
// returns 0. For example, U16At(2) on 3 bytes needs byte 3, which does not exist.
TEST(LittleEndianReader, FieldsBeyondTheEndReadAsZeroAndAreReported) {
  const std::vector<uint8_t> block = {0xFF, 0xFF, 0xFF};
  struct Case {
    const char* name;
    uint32_t (*read)(const TLittleEndianReader&);
  };
  const Case cases[] = {
      {"u8 at size", [](const TLittleEndianReader& r) -> uint32_t { return r.U8At(3); }},
      {"u16 across the end", [](const TLittleEndianReader& r) -> uint32_t { return r.U16At(2); }},
      {"u32 longer than the block", [](const TLittleEndianReader& r) -> uint32_t { return r.U32At(0); }},
      {"offset near the top of size_t", [](const TLittleEndianReader& r) -> uint32_t { return r.U16At(SIZE_MAX); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLittleEndianReader reader(block.data(), block.size());
    EXPECT_EQ(c.read(reader), 0u);
    EXPECT_FALSE(reader.ok());
  }
  TLittleEndianReader reader(block.data(), block.size());
  char text[4] = {'x', 'x', 'x', 'x'};
  // Bytes 1 to 4 of a 3-byte block are out of range, so the call fails. The destination is zeroed,
  // not left as 'x' or partly copied.
  EXPECT_FALSE(reader.BytesAt(1, text, 4));
  EXPECT_EQ(std::string(text, 4), std::string(4, '\0'));
}

TEST(LittleEndianReader, NullBlockHasNoFields) {
  // A null block with a claimed size of 100 reports size 0, so every read falls outside it.
  TLittleEndianReader reader(nullptr, 100);
  EXPECT_EQ(reader.Size(), 0u);
  EXPECT_EQ(reader.U8At(0), 0);
  EXPECT_FALSE(reader.ok());
}

}  // namespace
