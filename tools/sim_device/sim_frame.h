// What the simulated device receives and answers: one frame each.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// A frame as the device decoded it (prefix removed, doubled 0xEE restored).
struct SimFrame {
  uint8_t command = 0;
  std::vector<uint8_t> payload;
  bool checksumOk = true;
  // When its last byte was complete on the line: one byte time per byte after
  // the one before it on a paced line, else the moment it was read.
  std::chrono::steady_clock::time_point arrival{};
};

// An answer the device sends: code and payload; the encoder adds the rest.
struct SimAnswer {
  uint8_t command = 0;
  std::vector<uint8_t> payload;
};
