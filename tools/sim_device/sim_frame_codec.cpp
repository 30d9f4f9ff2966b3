/*
 * Converts between bytes on the line and frames. On the wire a frame is the prefix, then command,
 * length byte, payload and a 16-bit little-endian sum of command, length and payload, with each
 * prefix byte inside the frame doubled. SimFrameDecoder takes one byte per Feed call, using
 * `escape` to remember a prefix just seen and `bytes` to collect command through checksum;
 * SimFrameEncoder::Encode builds the same layout.
 */
#include "sim_frame_codec.h"

#include <cstddef>

namespace {
constexpr uint8_t PREFIX = SimFrameEncoder::PREFIX;
}

SimFrameDecoder::Result SimFrameDecoder::Feed(uint8_t byte, SimFrame& frame) {
  // The byte after a prefix decides: another prefix inside a frame is data, anything else begins a
  // frame.
  if (escape) {
    escape = false;
    if (byte == PREFIX && !bytes.empty()) return Store(byte, frame);  // doubled: one data byte
    // Counts frames cut off by a new prefix before they were complete.
    if (!bytes.empty()) ++resyncs;  // a lone prefix inside a frame starts a new one
    bytes.clear();
    return Store(byte, frame);  // the byte after a prefix is the command
  }
  if (byte == PREFIX) {
    escape = true;
    return Result::InFrame;
  }
  // Bytes outside a frame, i.e. before any prefix, are dropped.
  if (bytes.empty()) return Result::Ignored;
  return Store(byte, frame);
}

SimFrameDecoder::Result SimFrameDecoder::Store(uint8_t byte, SimFrame& frame) {
  bytes.push_back(byte);
  // The length byte may claim up to 255: the vector holds any frame.
  if (bytes.size() < 2 || bytes.size() < size_t(bytes[1]) + 4) return Result::InFrame;

  const size_t payloadSize = bytes[1];
  uint16_t sum = 0;
  // The sum covers command, length and payload as unescaped bytes and wraps at 16 bits.
  for (size_t i = 0; i < payloadSize + 2; ++i) sum = static_cast<uint16_t>(sum + bytes[i]);
  const uint16_t received =
      static_cast<uint16_t>(bytes[payloadSize + 2] | (bytes[payloadSize + 3] << 8));
  frame.command = bytes[0];
  frame.payload.assign(bytes.begin() + 2, bytes.begin() + 2 + payloadSize);
  // A frame with a wrong checksum is still delivered, marked by checksumOk.
  frame.checksumOk = sum == received;
  bytes.clear();
  return Result::Complete;
}

void SimFrameDecoder::Reset() {
  bytes.clear();
  // Clears a half-received frame and a pending prefix, but not the resync count.
  escape = false;
}

std::vector<uint8_t> SimFrameEncoder::Encode(uint8_t command, uint8_t lengthByte,
                                             const std::vector<uint8_t>& payload,
                                             uint16_t checksumAdjust) {
  std::vector<uint8_t> frame;
  // Four bytes beyond the payload: command, length and two checksum bytes.
  frame.reserve(payload.size() + 4);
  frame.push_back(command);
  // The length byte is written as passed, not taken from payload.size().
  frame.push_back(lengthByte);
  frame.insert(frame.end(), payload.begin(), payload.end());
  // The sum starts at checksumAdjust instead of zero and then adds each byte.
  uint16_t sum = checksumAdjust;
  for (const uint8_t byte : frame) sum = static_cast<uint16_t>(sum + byte);
  // Low byte first. E.g. command 0x10, length 2, payload 01 02, adjust 0: sum 0x0015, so the frame
  // is 10 02 01 02 15 00.
  frame.push_back(static_cast<uint8_t>(sum & 0xFF));
  frame.push_back(static_cast<uint8_t>(sum >> 8));

  std::vector<uint8_t> wire;
  // Worst case: every byte is the prefix and doubled, plus the leading prefix.
  wire.reserve(1 + 2 * frame.size());
  wire.push_back(PREFIX);
  // The checksum bytes are escaped too, since they were appended before this loop.
  for (const uint8_t byte : frame) {
    wire.push_back(byte);
    if (byte == PREFIX) wire.push_back(byte);
  }
  return wire;
}
