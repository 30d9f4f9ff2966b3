// Upgrades a firmware file of 200 flash blocks into a simulated bootloader
// paced at 19200 baud and compares the time taken with the least the procedure
// can take: its bytes on the wire plus its fixed pauses (200 ms after starting
// the bootloader, 40 ms after each block).
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>

#include "Nxx_device.h"
#include "Nxx_firmware.h"
#include "any_protocol.h"
#include "simulated_device.h"

namespace {

// Also the count that both the progress callback and the device must report for success.
constexpr int FLASH_BLOCKS = 200;
// Measured time may exceed the least by 5 %: with a least of 10 s, up to 10.5 s passes.
constexpr double BAR = 1.05;

}  // namespace

int main() {
  wxInitializer wx;
  // The unique temporary file is removed and a folder made at its name, giving a fresh folder.
  const wxString folder = wxFileName::CreateTempFileName("fwbench");
  wxRemoveFile(folder);
  wxFileName::Mkdir(folder);
  const wxString path = folder + "/Qdr_bench.cbl";
  {
    TFirmwareFile file(path);
    if (!file.Create() || !file.WriteBlock(TFirmwareVerSpecBlock(PT_QDR, 1, 1, 0, 3))) return 1;
    for (int i = 0; i < FLASH_BLOCKS; ++i) {
      TFirmwareFlashDataBlock block;
      // Byte j of block i is (i + j) mod 256, so no two neighbouring blocks match.
      for (int j = 0; j < TFirmwareFlashDataBlock::LENGTH; ++j) block.content[j] = static_cast<uint8_t>(i + j);
      if (!file.WriteBlock(block)) return 1;
    }
  }

  SimulatedDevice device;
  device.SetLineRatePacing(true);
  AnyProtocol protocol;
  int blocks = 0;
  const auto start = std::chrono::steady_clock::now();
  const wxString result = protocol.UpgradeFirmware(
      wxString(device.SlavePath()), path,
      [&](int done, int, const TVersion*, const TNewVersion*) {
        // Zero progress leaves the last nonzero count in place.
        if (done) blocks = done;
        return true;
      });
  const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
  if (!result.empty() || blocks != FLASH_BLOCKS || device.FlashBlocksWritten() != FLASH_BLOCKS) {
    std::printf("upgrade failed: %s (%d blocks)\n", static_cast<const char*>(result.utf8_str()), blocks);
    return 1;
  }

  const uint64_t wireBytes = device.RawBytesReceived() + device.BytesSent();
  // Ten bit times per byte: 19200 bytes take 10 s.
  const double wire = wireBytes * 10.0 / 19200.0;
  // 0.2 + 200 × 0.04 = 8.2 s.
  const double pauses = 0.200 + FLASH_BLOCKS * 0.040;
  const double ratio = measured / (wire + pauses);
  std::printf("firmware upgrade, %d flash blocks at 19200 baud\n", FLASH_BLOCKS);
  std::printf("  bytes on the wire: %llu (%.3f s), pauses: %.3f s\n",
              static_cast<unsigned long long>(wireBytes), wire, pauses);
  std::printf("  measured: %.3f s\n", measured);
  // PASS or MISS is only printed; the exit status is non-zero only for a failed upgrade.
  std::printf("  ratio measured / (wire + pauses): %.4f (bar %.2f) %s\n", ratio, BAR,
              ratio <= BAR ? "PASS" : "MISS");
  return 0;
}
