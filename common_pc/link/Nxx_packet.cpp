/*
 * Builds and parses the device frames. A query's Encode stores the 16-bit sum of command, length
 * and payload behind the payload, puts the prefix in front and doubles each 0xEE, and Send writes
 * those bytes. An answer's Receive reads byte by byte from a TByteSource, undoes the doubling,
 * restarts on a lone prefix and checks the sum. It then leaves the code check to the subclass's
 * EvalAnswer and the size check to MinimumLength. receiveError and frameReceived keep the outcome
 * for the callers' error texts and their bootloader test.
 */
#include "Nxx_packet.h"

#include <cstring>

#include "Nxx_commands.h"
#include "wx_modification.h"

namespace {

// Sums into 32 bits and keeps the low 16. For example, a GET_VER frame's bytes 211 and 0 give 211.
uint16_t Checksum(const uint8_t* bytes, int count) {
  uint32_t sum = 0;
  for (int i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<uint16_t>(sum);
}

}  // namespace

// command and length are references to buffer[0] and buffer[1] of this same object.
TPacket::TPacket() : buffer{}, command(buffer[0]), length(buffer[1]) {}

// The references bind to this object's own buffer, and only the bytes are copied from the other
// packet.
TPacket::TPacket(const TPacket& other) : command(buffer[0]), length(buffer[1]) {
  std::memcpy(buffer, other.buffer, sizeof buffer);
}

TPacket& TPacket::operator=(const TPacket& other) {
  std::memcpy(buffer, other.buffer, sizeof buffer);
  return *this;
}

TQueryPacket::TQueryPacket(uint8_t commandCode, uint8_t payloadLength) {
  command = commandCode;
  // A payload never exceeds what the buffer holds.
  length = payloadLength > MAX_PAYLOAD ? MAX_PAYLOAD : payloadLength;
}

uint32_t TQueryPacket::Encode(uint8_t* out) {
  // Command, length, payload and the two checksum bytes. GET_VER has length 0, so n is 4 and the
  // output is EE D3 00 D3 00, five bytes.
  const int n = length + 4;
  const uint16_t sum = Checksum(buffer, n - 2);
  buffer[n - 2] = static_cast<uint8_t>(sum & 0xFF);
  buffer[n - 1] = static_cast<uint8_t>(sum >> 8);
  uint32_t count = 0;
  out[count++] = COMMAND_PREFIX;
  for (int i = 0; i < n; ++i) {
    out[count++] = buffer[i];
    // Only bytes after the leading prefix are doubled, checksum bytes included.
    if (buffer[i] == COMMAND_PREFIX) out[count++] = COMMAND_PREFIX;
  }
  return count;
}

void TQueryPacket::Send(TComPort port) {
  // Worst case: every one of 256 bytes doubled, plus the prefix.
  uint8_t bytes[1 + 2 * BUFFER_SIZE];
  const uint32_t count = Encode(bytes);
  port.Purge();
  // A failed write shows up as a missing answer.
  port.Write(bytes, count);
}

TAnswerPacket::TAnswerPacket(uint8_t expected, uint8_t expectedPayloadLength)
    : expectedAnswer(expected), expectedLength(expectedPayloadLength) {}

namespace {

class TLineSource : public TByteSource {
 public:
  explicit TLineSource(TComPort port) : port(port) {}
  bool NextByte(uint8_t& byte) override {
    uint32_t got = 0;
    port.Read(&byte, 1, got);  // a read error counts as no byte
    return got == 1;
  }

 private:
  TComPort port;
};

}  // namespace

bool TAnswerPacket::Receive(TComPort port) {
  TLineSource source(port);
  return Receive(source);
}

bool TAnswerPacket::Receive(TByteSource& source) {
  // Each reception starts from a clean state, so results of an earlier one never leak in.
  receiveError = RX_OK;
  frameReceived = false;
  int i = 0;
  bool escape = false;
  uint32_t bytesSeen = 0;
  while (true) {
    uint8_t byte = 0;
    if (!source.NextByte(byte)) {
      // Noise bytes alone leave i at 0 and still count as no response.
      receiveError = i == 0 ? RX_NO_RESPONSE : RX_TIMEOUT_IN_FRAME;
      return false;
    }
    // A peer that never completes a frame cannot hold us here.
    if (++bytesSeen > MAX_RECEIVED_BYTES) {
      receiveError = RX_COMMUNICATION_ERROR;
      return false;
    }
    if (escape) {
      escape = false;
      // A doubled prefix is the data byte 0xEE. The first byte after a lone prefix, with nothing
      // stored, is the command.
      if (byte == COMMAND_PREFIX || i == 0) {
        buffer[i++] = byte;
      } else {
        // A lone prefix inside a frame: a new frame has begun.
        buffer[0] = byte;
        i = 1;
      }
    } else if (byte == COMMAND_PREFIX) {
      escape = true;
      continue;
    } else if (i > 0) {
      buffer[i++] = byte;
    } else {
      continue;  // noise before the first prefix
    }
    // A length byte above 252 is reported as a bad checksum.
    if (i == 2 && buffer[1] > MAX_PAYLOAD) {
      // The frame could not fit the buffer: nothing is stored past it.
      receiveError = RX_BAD_CHECKSUM;
      return false;
    }
    // The frame is complete at length + 4 bytes. For example, a length of 13 needs 17 stored
    // bytes.
    if (i >= 2 && i >= buffer[1] + 4) break;
  }
  // The checksum arrives low byte first.
  const uint16_t expected = static_cast<uint16_t>(buffer[i - 2] | (buffer[i - 1] << 8));
  if (Checksum(buffer, i - 2) != expected) {
    receiveError = RX_BAD_CHECKSUM;
    return false;
  }
  // Set before the code check, so BootloaderAnswered works even when EvalAnswer rejects the
  // answer.
  frameReceived = true;
  // EvalAnswer judges the answer code, and its refusal is returned as it stands.
  if (!EvalAnswer()) return false;
  if (length < MinimumLength()) {
    // The right code but too few bytes to decode: never read what did not arrive.
    receiveError = RX_COMMUNICATION_ERROR;
    return false;
  }
  return true;
}

bool TAnswerPacket::BootloaderAnswered() const {
  return frameReceived && command == CBL_UNDEF_COM;
}

wxString TAnswerPacket::ReceiveErrorMsg() const {
  // The code is printed in hex. For RX_UNEXPECTED_ANSWER plus code A3, the text reads "Error code:
  // 1A3, unexpected answer: A3" and gets nothing more, since the switch falls to its default.
  wxString text = MyFormat("Error code: %X, ", static_cast<unsigned>(receiveError));
  if (receiveError & RX_UNEXPECTED_ANSWER)
    text += MyFormat("unexpected answer: %2.2X", static_cast<unsigned>(receiveError & 0xFF));
  const char* const communicationError =
      "communication error.\nCheck connection to device and port setting. Then try again.";
  switch (receiveError) {
    case RX_OK: text += "no error."; break;
    case RX_NO_RESPONSE:
      text += "device doesn't respond.\nCheck connection to device and port setting. Then try again.";
      break;
    case RX_WRITE_VERIFY_FAULT:
      text += "write to EEPROM fault.\nTry again. If error repeats, CPU has to be replaced.";
      break;
    case RX_WRITE_NOT_AUTHORISED:
      text += "invalid firmware file.\nDownload correct firmware file to device.";
      break;
    case RX_FLASH_VERIFY_FAULT:
    case RX_FLASH_WRITE_FAULT:
      text += "write to FLASH fault.\nTry again. If error repeats, CPU has to be replaced.";
      break;
    case RX_LOW_SECURITY: text += "CPU has to be replaced."; break;
    case RX_COMMUNICATION_ERROR:
    case RX_BAD_CHECKSUM:
    case RX_DEVICE_CHECKSUM_ERROR:
    case RX_UNDEFINED_COMMAND:
    case RX_WRONG_LENGTH:
    case RX_TIMEOUT_IN_FRAME: text += communicationError; break;
    default: break;
  }
  return text;
}
