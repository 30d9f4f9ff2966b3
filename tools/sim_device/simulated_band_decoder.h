// A band decoder behind a pseudo-terminal: product type 1, its 242-byte
// configuration memory holding the factory block, configuration read and
// write, restart, and the end-of-read exchange with which the PC closes a read.
//
// The factory block is written out here field by field from the device's
// block layout, apart from the PC program's encoder on purpose: tests compare
// the two. Every public method is thread-safe.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim_device_factory.h"
#include "simulated_device.h"

class SimulatedBandDecoder : public SimulatedDevice {
 public:
  static constexpr size_t CONFIG_SIZE = 242;

  // The factory block in memory. Pass start = false to derive further: call
  // Start() at the end of your constructor and Stop() first in your destructor.
  explicit SimulatedBandDecoder(bool start = true);
  ~SimulatedBandDecoder() override;

  // The 242 bytes of the factory settings: band data from the PC or the rig's
  // 4-bit output, the default band plan, band b on output b + 1 (60 m on
  // output 10), no split, hot switch protection 26 ms.
  static std::vector<uint8_t> DefaultConfigBlock();

  // Whether END_OF_PC2CPU is answered with END_OF_PC2CPU_OK (the default) or
  // left without any answer; the PC must not depend on that answer.
  void SetAnswersEndOfRead(bool on);
  bool AnswersEndOfRead() const;

 protected:
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override;

 private:
  std::atomic<bool> answersEndOfRead{true};
};
