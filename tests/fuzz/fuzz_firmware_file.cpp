// Arbitrary bytes as a firmware file: validation, counting and reading every
// block through its view, as the upgrade does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <wx/file.h>
#include <wx/init.h>

#include "Nxx_commands.h"
#include "Nxx_firmware.h"

namespace {

// One scratch file for the whole run, removed at exit.
char scratchPath[] = "/tmp/fuzz-firmware-XXXXXX";

const char* ScratchPath() {
  static const bool made = [] {
    const int fd = mkstemp(scratchPath);
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(scratchPath); });
    return true;
  }();
  (void)made;
  return scratchPath;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = wxInitialize();
  (void)initialised;
  {
    wxFile out(ScratchPath(), wxFile::write);
    Check(out.IsOpened() && out.Write(data, size) == size);
  }

  TFirmwareFile file(ScratchPath());
  Check(file.Open());
  const bool valid = file.TestFormat();
  const int32_t count = file.GetNumberOfDataBlocks();
  Check(valid == (count >= 0));
  Check(file.Reset());

  TGeneralFirmwareBlock block;
  int32_t dataBlocks = 0;
  bool allValid = true;
  while (file.ReadBlock(block)) {
    allValid = allValid && block.IsValid();
    switch (block.type) {
      case BT_FLASH_DATA:
        ++dataBlocks;
        if (block.length == TFirmwareFlashDataBlock::LENGTH) {
          TWrFlashQuery query(block.content);
          Check(query.length == block.length);
        }
        break;
      case BT_EEPROM_DATA: {
        ++dataBlocks;
        TFirmwareEepromDataBlock& eeprom = block;
        Check(eeprom.DataLength() <= TFirmwareFileBlock::MAX_CONTENT - 2);
        if (block.IsValid()) {
          TWrEepromQuery query(block.length, block.content);
          Check(query.length == block.length);  // never cut short
        }
        break;
      }
      case BT_VER_SPEC:
        block.GetVersion();
        break;
      case BT_COMMENT:
        Check(block.GetText().length() == block.length);
        break;
      default:
        break;
    }
  }
  if (valid) {
    Check(allValid && file.Eof() && dataBlocks == count);
  } else {
    Check(!allValid || !file.Eof());
  }
  return 0;
}
