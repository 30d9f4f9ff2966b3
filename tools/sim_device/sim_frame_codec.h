// The device side of the frame protocol, written apart from the PC side on
// purpose: the simulator checks the link code instead of mirroring it.
#pragma once

#include <cstdint>
#include <vector>

#include "sim_frame.h"

// Byte-by-byte frame decoder as the device firmware runs it.
class SimFrameDecoder {
 public:
  enum class Result { Ignored, InFrame, Complete };

  // Takes one received byte; on Complete, `frame` holds the decoded frame.
  // Ignored: a byte outside any frame (noise, the interrogation burst).
  Result Feed(uint8_t byte, SimFrame& frame);
  // Drops a partial frame (e.g. after a gap on the line).
  void Reset();
  bool InFrame() const { return !bytes.empty() || escape; }
  // Partial frames dropped because a new prefix arrived inside them.
  uint64_t Resyncs() const { return resyncs; }

 private:
  Result Store(uint8_t byte, SimFrame& frame);

  std::vector<uint8_t> bytes;  // command, length, payload, checksum
  bool escape = false;         // a single 0xEE was the last byte
  uint64_t resyncs = 0;
};

class SimFrameEncoder {
 public:
  static constexpr uint8_t PREFIX = 0xEE;

  // Prefix, command, `lengthByte`, payload, checksum (+ `checksumAdjust`, to
  // corrupt it on purpose), every 0xEE after the prefix doubled. `lengthByte`
  // is normally the payload size; a fault may claim something else.
  static std::vector<uint8_t> Encode(uint8_t command, uint8_t lengthByte,
                                     const std::vector<uint8_t>& payload,
                                     uint16_t checksumAdjust = 0);
  static std::vector<uint8_t> Encode(const SimAnswer& answer) {
    return Encode(answer.command, static_cast<uint8_t>(answer.payload.size()), answer.payload);
  }
};
