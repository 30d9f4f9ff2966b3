// What the simulated device receives and answers: one frame each.
#pragma once

#include <cstdint>
#include <vector>

// A frame as the device decoded it (prefix removed, doubled 0xEE restored).
struct SimFrame {
  uint8_t command = 0;
  std::vector<uint8_t> payload;
  bool checksumOk = true;
};

// An answer the device sends: code and payload; the encoder adds the rest.
struct SimAnswer {
  uint8_t command = 0;
  std::vector<uint8_t> payload;
};
