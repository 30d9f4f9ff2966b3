// Firmware files: block views, validation and counting, reading and writing.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "Nxx_firmware.h"

namespace {

using TBytes = std::vector<uint8_t>;

// A raw block: type, length and `count` content bytes counting up from `first`.
TBytes RawBlock(uint8_t type, int count, uint8_t first = 0) {
  // The length byte is count cast to a byte, so the cases keep count at 255 or below; counting
  // content bytes make each position distinct.
  TBytes bytes{type, static_cast<uint8_t>(count)};
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(first + i));
  return bytes;
}

// Joins the parts in the order given, so a case reads as its blocks one after another.
TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes all;
  for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Cuts a block short by dropping its last bytes; count must not exceed the size.
TBytes WithoutLast(TBytes bytes, size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

// Fills all of the block's content with bytes counting up from first, wrapping at 256, so two
// blocks made from different starts differ throughout.
TFirmwareFlashDataBlock Flash(uint8_t first) {
  TFirmwareFlashDataBlock block;
  for (int i = 0; i < block.length; ++i) block.content[i] = static_cast<uint8_t>(first + i);
  return block;
}

// The length is the two address bytes plus the data. Only the low address byte is set, so
// Eeprom(0x10, {7, 8, 9}) gives type, 5, 0x10, 0, 7, 8, 9.
TFirmwareEepromDataBlock Eeprom(uint8_t addressLow, const TBytes& data) {
  TFirmwareEepromDataBlock block(static_cast<uint8_t>(2 + data.size()));
  block.swappedAddress()[0] = addressLow;
  std::copy(data.begin(), data.end(), block.data());
  return block;
}

// Each test gets a fresh empty folder: CreateTempFileName makes a file, so it is removed and a
// folder made under its name, and TearDown removes it with all its contents.
class FirmwareFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = wxFileName::CreateTempFileName("cbl");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
  }
  void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

  wxString Path(const wxString& name = "firmware.cbl") const { return folder + "/" + name; }
  // An ASSERT failing inside this void helper ends only the helper, not the calling test.
  static void WriteFile(const wxString& path, const TBytes& bytes) {
    wxFile out(path, wxFile::write);
    ASSERT_TRUE(out.IsOpened());
    ASSERT_EQ(out.Write(bytes.data(), bytes.size()), bytes.size());
  }
  // Makes the file through TFirmwareFile itself, so reading tests use files as the program writes
  // them.
  static void WriteBlocks(const wxString& path, const std::vector<TFirmwareFileBlock>& blocks) {
    TFirmwareFile file(path);
    ASSERT_TRUE(file.Create());
    for (const TFirmwareFileBlock& block : blocks) ASSERT_TRUE(file.WriteBlock(block));
    ASSERT_TRUE(file.Close());
  }

  wxString folder;
};

// A comment of 300 characters is cut to 255, the most its length byte can hold. An EEPROM block
// starts at 2, its address alone.
TEST(FirmwareBlockTest, ViewsMarkTheirTypeAndLength) {
  struct {
    TFirmwareFileBlock block;
    uint8_t type;
    uint8_t length;
  } const cases[] = {
      {TFirmwareFileBlock(), BT_UNDEFINED, 0},
      {TGeneralFirmwareBlock(), BT_UNDEFINED, 0},
      {TFirmwareFlashDataBlock(), BT_FLASH_DATA, 134},
      {TFirmwareEepromDataBlock(), BT_EEPROM_DATA, 2},
      {TFirmwareEepromDataBlock(40), BT_EEPROM_DATA, 40},
      {TFirmwareVerSpecBlock(), BT_VER_SPEC, 5},
      {TFirmwareCommentBlock(), BT_COMMENT, 0},
      {TFirmwareCommentBlock("rev B"), BT_COMMENT, 5},
      {TFirmwareCommentBlock(wxString('x', 300)), BT_COMMENT, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.block.type, c.type);
    EXPECT_EQ(c.block.length, c.length);
  }
}

// The flash layout worked out from the offsets: seed at content 0 and 1, address at 2 and 3, data
// from 4 (data()[127] is content[131], so 128 data bytes), authorization at 132 and 133, which
// makes the 134 bytes. EEPROM data length is the length less the two address bytes, and a length
// of 1 gives 0, not a negative count. The version block keeps its five values in constructor
// order, and TNewVersion's fields decode in that same order.
TEST(FirmwareBlockTest, ViewsPlaceTheirFieldsInTheContent) {
  TFirmwareFlashDataBlock flash;
  flash.swappedSeed()[1] = 0x11;
  flash.swappedAddress()[0] = 0x22;
  flash.data()[127] = 0x33;
  flash.swappedAuthorization()[1] = 0x44;
  EXPECT_EQ(flash.content[1], 0x11);
  EXPECT_EQ(flash.content[2], 0x22);
  EXPECT_EQ(flash.content[131], 0x33);
  EXPECT_EQ(flash.content[133], 0x44);

  const TFirmwareEepromDataBlock eeprom = Eeprom(0x10, {7, 8, 9});
  EXPECT_EQ(eeprom.Bytes(), (TBytes{BT_EEPROM_DATA, 5, 0x10, 0, 7, 8, 9}));
  EXPECT_EQ(eeprom.DataLength(), 3);
  EXPECT_EQ(TFirmwareEepromDataBlock(1).DataLength(), 0);

  const TFirmwareVerSpecBlock version(2, 3, 1, 0x85, 4);
  EXPECT_EQ(version.Bytes(), (TBytes{BT_VER_SPEC, 5, 2, 3, 1, 0x85, 4}));
  const TNewVersion decoded = TFirmwareVerSpecBlock(TNewVersion(1, 2, 3, 4, 5)).GetVersion();
  EXPECT_EQ((TBytes{decoded.appl_product_type, decoded.appl_min_hardware_version,
                    decoded.appl_min_mechanical_version, decoded.appl_ver_minor, decoded.appl_ver_major}),
            (TBytes{1, 2, 3, 4, 5}));
}

// The text is held in Latin-1: é survives the round trip, while €, which Latin-1 lacks, comes back
// as "?".
TEST(FirmwareBlockTest, CommentKeepsLatin1TextAndItsFirst255Characters) {
  const wxString latin1 = wxString::FromUTF8("Zel 2.0 \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(TFirmwareCommentBlock(latin1).GetText(), latin1);
  EXPECT_EQ(TFirmwareCommentBlock(wxString::FromUTF8("a\xE2\x82\xAC")).GetText(), "a?");
  wxString longText;
  // Letters cycle a to z, so a cut at any place other than 255 would show in the compare.
  for (int i = 0; i < 300; ++i) longText += wxUniChar(static_cast<unsigned int>('a' + i % 26));
  EXPECT_EQ(TFirmwareCommentBlock(longText).GetText(), longText.Left(255));
}

// dataBlocks is what GetNumberOfDataBlocks must report; endsInsideBlock tells a file that stops
// partway through a block from one whose bad block is whole.
struct FormatCase {
  const char* name;
  TBytes bytes;
  bool valid;
  int32_t dataBlocks;  // -1 when invalid
  bool endsInsideBlock;
};

// Only flash and EEPROM blocks count as data: comments and the version block do not, so
// VersionAndData counts 3. Flash must be exactly 134 bytes, EEPROM at most 252, and a version
// block of another length still passes this check. Types 0, 4 and 255 are refused. The cut cases
// stop after a type byte, after a length byte, or inside the content of each kind of block.
std::vector<FormatCase> FormatCases() {
  const TBytes flash = RawBlock(BT_FLASH_DATA, 134);
  const TBytes eeprom = RawBlock(BT_EEPROM_DATA, 10);
  const TBytes version = RawBlock(BT_VER_SPEC, 5, 1);
  return {
      {"Empty", {}, true, 0, false},
      {"OnlyComments", Cat({RawBlock(BT_COMMENT, 0), RawBlock(BT_COMMENT, 255)}), true, 0, false},
      {"VersionAndData", Cat({version, flash, eeprom, flash}), true, 3, false},
      {"NoVersionBlock", Cat({flash, flash}), true, 2, false},
      {"EepromOfLength0And252", Cat({RawBlock(BT_EEPROM_DATA, 0), RawBlock(BT_EEPROM_DATA, 252)}), true, 2, false},
      {"VersionOfAnotherLength", RawBlock(BT_VER_SPEC, 7), true, 0, false},
      {"EndsAfterTypeByte", Cat({flash, {BT_EEPROM_DATA}}), false, -1, true},
      {"EndsAfterLengthByte", Cat({flash, {BT_EEPROM_DATA, 10}}), false, -1, true},
      {"EndsInsideEepromContent", Cat({flash, WithoutLast(eeprom, 1)}), false, -1, true},
      {"EndsInsideFlashContent", WithoutLast(flash, 34), false, -1, true},
      {"EndsInsideComment", Cat({version, WithoutLast(RawBlock(BT_COMMENT, 255), 200)}), false, -1, true},
      {"TypeZero", Cat({flash, RawBlock(BT_UNDEFINED, 0)}), false, -1, false},
      {"UnknownType4", RawBlock(4, 3), false, -1, false},
      {"UnknownType255", Cat({version, RawBlock(255, 0)}), false, -1, false},
      {"Flash133", RawBlock(BT_FLASH_DATA, 133), false, -1, false},
      {"Flash135", Cat({flash, RawBlock(BT_FLASH_DATA, 135)}), false, -1, false},
      // The bootloader takes one frame per write: a longer EEPROM block cannot be sent whole.
      {"Eeprom253", Cat({flash, RawBlock(BT_EEPROM_DATA, 253)}), false, -1, false},
      {"Eeprom255", RawBlock(BT_EEPROM_DATA, 255), false, -1, false},
  };
}

// The file fixture under each parameter, so every format case writes into its own folder.
class FirmwareFormatTest : public FirmwareFileTest, public ::testing::WithParamInterface<FormatCase> {};

// The count is asked before and after TestFormat and must be the same both times, so neither call
// disturbs the other; a valid file leaves the reader at its end.
TEST_P(FirmwareFormatTest, ValidatesAndCounts) {
  const FormatCase& c = GetParam();
  WriteFile(Path(), c.bytes);
  TFirmwareFile file(Path());
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.GetNumberOfDataBlocks(), c.dataBlocks);
  EXPECT_EQ(file.TestFormat(), c.valid);
  EXPECT_EQ(file.GetNumberOfDataBlocks(), c.dataBlocks);
  if (c.valid) {
    EXPECT_TRUE(file.Eof());
  }

  // Reading to the first failure tells a clean end from a block cut short.
  ASSERT_TRUE(file.Reset());
  // The failed read leaves the block undefined. Eof is true after a clean end or a whole bad
  // block, and false when the data stops inside a block.
  TGeneralFirmwareBlock block;
  while (file.ReadBlock(block)) {
  }
  EXPECT_EQ(block.type, BT_UNDEFINED);
  EXPECT_EQ(file.Eof(), !c.endsInsideBlock);
  // The reader does not skip past the block it could not read.
  EXPECT_FALSE(file.ReadBlock(block));  // stays at the broken block
}

// Each instance is named after its case, so the names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, FirmwareFormatTest, ::testing::ValuesIn(FormatCases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// One of each view, with the 200-byte comment first so that shorter blocks read later into the
// same block object would show any leftover bytes.
TEST_F(FirmwareFileTest, WrittenBlocksReadBackInOrderThroughTheirViews) {
  const std::vector<TFirmwareFileBlock> written = {
      TFirmwareCommentBlock(wxString('c', 200)), TFirmwareVerSpecBlock(2, 3, 1, 0x81, 2), Flash(0x40),
      Eeprom(0x20, {1, 2, 3}), Flash(0x90),
  };
  WriteBlocks(Path(), written);

  TFirmwareFile file(Path());
  ASSERT_TRUE(file.Open());
  ASSERT_EQ(file.GetNumberOfDataBlocks(), 3);
  ASSERT_TRUE(file.Reset());
  TGeneralFirmwareBlock block;
  for (const TFirmwareFileBlock& expected : written) {
    ASSERT_TRUE(file.ReadBlock(block));
    EXPECT_EQ(block.Bytes(), expected.Bytes());
    // Nothing of the longer block before shows beyond the length.
    for (int i = block.length; i < TFirmwareFileBlock::MAX_CONTENT; ++i) ASSERT_EQ(block.content[i], 0) << i;
    // Eof turns true as soon as the last block is read, not only after a failed read.
    EXPECT_EQ(file.Eof(), &expected == &written.back());
    if (block.type == BT_VER_SPEC) {
      const TNewVersion version = block.GetVersion();
      EXPECT_EQ(version.appl_product_type, 2);
      EXPECT_EQ(version.appl_min_hardware_version, 3);
      EXPECT_EQ(version.appl_min_mechanical_version, 1);
      EXPECT_EQ(version.appl_ver_minor, 0x81);
      EXPECT_EQ(version.appl_ver_major, 2);
    } else if (block.type == BT_EEPROM_DATA) {
      // The general block is taken as the EEPROM view in place to reach its address and data.
      TFirmwareEepromDataBlock& eeprom = block;
      EXPECT_EQ(eeprom.swappedAddress()[0], 0x20);
      EXPECT_EQ(TBytes(eeprom.data(), eeprom.data() + eeprom.DataLength()), (TBytes{1, 2, 3}));
    } else if (block.type == BT_COMMENT) {
      EXPECT_EQ(block.GetText(), wxString('c', 200));
    }
  }
  EXPECT_FALSE(file.ReadBlock(block));
  EXPECT_TRUE(file.Eof());
}

// Counting walks the file, yet the next read still starts at its first block.
TEST_F(FirmwareFileTest, CountingRightAfterOpenLeavesTheReaderAtTheStart) {
  WriteBlocks(Path(), {TFirmwareVerSpecBlock(1), Flash(0)});
  TFirmwareFile file(Path());
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.GetNumberOfDataBlocks(), 1);
  TGeneralFirmwareBlock block;
  ASSERT_TRUE(file.ReadBlock(block));
  EXPECT_EQ(block.type, BT_VER_SPEC);
}

// The count is taken at Open: a file rewritten behind an open reader keeps its old count until
// Open is called again, and Close sets it back to -1.
TEST_F(FirmwareFileTest, CountIsKeptUntilTheFileIsOpenedAgain) {
  WriteBlocks(Path(), {Flash(0), Flash(1)});
  TFirmwareFile file(Path());
  ASSERT_TRUE(file.Open());
  ASSERT_EQ(file.GetNumberOfDataBlocks(), 2);

  WriteBlocks(Path(), {Flash(0), Flash(1), Eeprom(0, {5})});
  EXPECT_EQ(file.GetNumberOfDataBlocks(), 2);
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.GetNumberOfDataBlocks(), 3);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(file.GetNumberOfDataBlocks(), -1);
}

// A missing file and a folder both fail to open. Close on a file never opened still succeeds,
// while every other call fails, the count reads -1 and Eof is false.
TEST_F(FirmwareFileTest, ClosedOrMissingFileFailsEveryOperation) {
  for (const wxString& path : {Path("missing.cbl"), folder}) {
    TFirmwareFile file(path);
    EXPECT_TRUE(file.Close());  // nothing to close
    EXPECT_FALSE(file.Open()) << path;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Reset());
    EXPECT_FALSE(file.TestFormat());
    EXPECT_EQ(file.GetNumberOfDataBlocks(), -1);
    TGeneralFirmwareBlock block;
    EXPECT_FALSE(file.ReadBlock(block));
    EXPECT_FALSE(file.WriteBlock(Flash(0)));
    EXPECT_FALSE(file.Eof());
  }
}

// Open is for reading only: a write is refused and the file keeps its one block.
TEST_F(FirmwareFileTest, BlocksCannotBeWrittenIntoAFileOpenedForReading) {
  WriteBlocks(Path(), {Flash(0)});
  TFirmwareFile file(Path());
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.WriteBlock(Flash(1)));
  EXPECT_EQ(file.GetNumberOfDataBlocks(), 1);
}

// Three folders of 120 letters make a path of over 300 characters, which must survive whole in
// GetFilename and still open.
TEST_F(FirmwareFileTest, LongPathIsKeptWhole) {
  wxString path = folder;
  for (int level = 0; level < 3; ++level) {
    path += "/" + wxString('d', 120);
    ASSERT_TRUE(wxFileName::Mkdir(path));
  }
  path += "/Qdr_release_05_03.cbl";
  ASSERT_GT(path.length(), 300u);
  WriteBlocks(path, {Flash(0)});

  TFirmwareFile file(path);
  EXPECT_EQ(file.GetFilename(), path);
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.GetNumberOfDataBlocks(), 1);
}

}  // namespace
