// Arbitrary bytes as a firmware file: validation, counting and reading every
// block through its view, as the upgrade does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <wx/file.h>

#include "Nxx_commands.h"
#include "Nxx_firmware.h"
#include "fuzz_support.h"

namespace {

using fuzz_support::Check;

// One scratch file for the whole run, removed at exit. It lies in memory
// (/dev/shm) where there is such a place: rewriting a file on a disk file
// system for every input costs more than the whole check.
char scratchPath[64];

void MakeScratchFile() {
  for (const char* folder : {"/dev/shm", "/tmp"}) {
    std::snprintf(scratchPath, sizeof scratchPath, "%s/fuzz-firmware-XXXXXX", folder);
    const int fd = mkstemp(scratchPath);
    if (fd < 0) continue;
    close(fd);
    std::atexit([] { std::remove(scratchPath); });
    return;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  MakeScratchFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    wxFile out(scratchPath, wxFile::write);
    Check(out.IsOpened() && out.Write(data, size) == size);
  }

  TFirmwareFile file(scratchPath);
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
