#include "Nxx_firmware.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cstring>
#include <limits>

#include "latin1_text.h"

namespace {

// Reads exactly `count` bytes; a file may hand them out in pieces.
bool ReadExactly(wxFile& file, uint8_t* bytes, size_t count) {
  while (count > 0) {
    const ssize_t got = file.Read(bytes, count);
    if (got <= 0) return false;
    bytes += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

TFirmwareFileBlock::TFirmwareFileBlock() { Clear(); }

void TFirmwareFileBlock::Clear() {
  type = BT_UNDEFINED;
  length = 0;
  std::memset(content, 0, sizeof content);
}

bool TFirmwareFileBlock::Read(wxFile& file) {
  uint8_t header[2];
  if (!ReadExactly(file, header, sizeof header)) {
    Clear();
    return false;
  }
  type = header[0];
  length = header[1];
  // Zero the tail so nothing of an earlier, longer block shows through a view.
  std::memset(content, 0, sizeof content);
  if (!ReadExactly(file, content, length)) {
    Clear();
    return false;
  }
  return true;
}

std::vector<uint8_t> TFirmwareFileBlock::Bytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + length);
  bytes.push_back(type);
  bytes.push_back(length);
  bytes.insert(bytes.end(), content, content + length);
  return bytes;
}

bool TFirmwareFileBlock::Write(wxFile& file) const {
  const std::vector<uint8_t> bytes = Bytes();
  return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool TFirmwareFileBlock::IsValid() const {
  switch (type) {
    case BT_FLASH_DATA:
      return length == TFirmwareFlashDataBlock::LENGTH;
    case BT_EEPROM_DATA:
      // A longer block would not fit into one write frame.
      return length <= TFirmwareEepromDataBlock::MAX_LENGTH;
    case BT_VER_SPEC:  // the upgrade itself insists on the length it knows
    case BT_COMMENT:
      return true;
    default:
      return false;
  }
}

TFirmwareFlashDataBlock::TFirmwareFlashDataBlock() {
  type = BT_FLASH_DATA;
  length = LENGTH;
}

TFirmwareEepromDataBlock::TFirmwareEepromDataBlock(uint8_t contentLength) {
  type = BT_EEPROM_DATA;
  length = contentLength;
}

TFirmwareVerSpecBlock::TFirmwareVerSpecBlock(uint8_t productType, uint8_t minHardwareVersion,
                                             uint8_t minMechanicalVersion, uint8_t verMinor,
                                             uint8_t verMajor) {
  type = BT_VER_SPEC;
  length = LENGTH;
  appl_product_type() = productType;
  appl_min_hardware_version() = minHardwareVersion;
  appl_min_mechanical_version() = minMechanicalVersion;
  appl_ver_minor() = verMinor;
  appl_ver_major() = verMajor;
}

TFirmwareVerSpecBlock::TFirmwareVerSpecBlock(const TNewVersion& version)
    : TFirmwareVerSpecBlock(version.appl_product_type, version.appl_min_hardware_version,
                            version.appl_min_mechanical_version, version.appl_ver_minor,
                            version.appl_ver_major) {}

TNewVersion TFirmwareVerSpecBlock::GetVersion() const {
  return TNewVersion(content[0], content[1], content[2], content[3], content[4]);
}

TFirmwareCommentBlock::TFirmwareCommentBlock(const wxString& text) {
  type = BT_COMMENT;
  length = static_cast<uint8_t>(TextToLatin1(text, content, MAX_CONTENT));
}

wxString TFirmwareCommentBlock::GetText() const { return Latin1ToText(content, length); }

TGeneralFirmwareBlock::TGeneralFirmwareBlock() {
  // Each view marked the block as its own; a general block starts undefined.
  Clear();
}

TFirmwareFile::TFirmwareFile(const wxString& path) : filename(path) {}

bool TFirmwareFile::Open() {
  Close();
  // Only a regular file: a pipe or device could block or never end.
  if (!wxFileExists(filename)) return false;
  wxLogNull quiet;  // the caller reports the failure in its own words
  return file.Open(filename, wxFile::read);
}

bool TFirmwareFile::Create() {
  Close();
  wxLogNull quiet;
  return file.Create(filename, true);
}

bool TFirmwareFile::Close() {
  numberOfDataBlocks = -1;
  if (!file.IsOpened()) return true;
  return file.Close();
}

bool TFirmwareFile::Reset() {
  if (!file.IsOpened()) return false;
  wxLogNull quiet;
  return file.Seek(0) == 0;
}

bool TFirmwareFile::Eof() const {
  if (!file.IsOpened()) return false;
  wxLogNull quiet;
  const wxFileOffset position = file.Tell();
  const wxFileOffset size = file.Length();
  return position != wxInvalidOffset && size != wxInvalidOffset && position >= size;
}

bool TFirmwareFile::TestFormat() {
  numberOfDataBlocks = -1;
  if (!Reset()) return false;
  int32_t count = 0;
  TFirmwareFileBlock block;
  while (ReadBlock(block)) {
    if (!block.IsValid()) return false;
    if (block.IsDataBlock()) {
      if (count == std::numeric_limits<int32_t>::max()) return false;
      ++count;
    }
  }
  // The read failed: at a block boundary at the end, or inside a block.
  if (!Eof()) return false;
  numberOfDataBlocks = count;
  return true;
}

int32_t TFirmwareFile::GetNumberOfDataBlocks() {
  if (numberOfDataBlocks < 0 && file.IsOpened()) {
    // Counting must not disturb a reader in the middle of the file.
    wxLogNull quiet;
    const wxFileOffset position = file.Tell();
    TestFormat();
    if (position != wxInvalidOffset) file.Seek(position);
  }
  return numberOfDataBlocks;
}

bool TFirmwareFile::ReadBlock(TFirmwareFileBlock& block) {
  if (!file.IsOpened()) {
    block = TFirmwareFileBlock();
    return false;
  }
  wxLogNull quiet;
  const wxFileOffset start = file.Tell();
  if (block.Read(file)) return true;
  if (start != wxInvalidOffset) file.Seek(start);
  return false;
}

bool TFirmwareFile::WriteBlock(const TFirmwareFileBlock& block) {
  if (!file.IsOpened()) return false;
  numberOfDataBlocks = -1;
  wxLogNull quiet;
  return block.Write(file);
}
