// Bytes from memory for the frame receiver: receive tables need no line and
// no waiting, and running out of bytes is the line's silence.
#pragma once

#include <cstdint>
#include <vector>

#include "Nxx_packet.h"

class MemoryByteSource : public TByteSource {
 public:
  explicit MemoryByteSource(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}
  bool NextByte(uint8_t& byte) override {
    if (position >= bytes.size()) return false;
    byte = bytes[position++];
    return true;
  }
  size_t Consumed() const { return position; }

 private:
  std::vector<uint8_t> bytes;
  size_t position = 0;
};
