// One frame of the device protocol: 0xEE prefix, command, length, payload,
// 16-bit additive checksum (low byte first), every 0xEE inside doubled.
#pragma once

#include <wx/string.h>

#include <cstdint>

#include "serial_port.h"

enum TReceiveStatus : int {
  RX_OK = 0,
  RX_NO_RESPONSE = 1,
  RX_COMMUNICATION_ERROR = 2,  // a frame that cannot be taken (too short, endless stream)
  RX_BAD_CHECKSUM = 3,
  RX_DEVICE_CHECKSUM_ERROR = 4,
  RX_UNDEFINED_COMMAND = 5,
  RX_WRITE_VERIFY_FAULT = 6,
  RX_WRITE_NOT_AUTHORISED = 7,
  RX_FLASH_VERIFY_FAULT = 8,
  RX_FLASH_WRITE_FAULT = 9,
  RX_WRONG_LENGTH = 10,
  RX_LOW_SECURITY = 11,
  RX_TIMEOUT_IN_FRAME = 12,
  RX_UNEXPECTED_ANSWER = 0x100,  // plus the answer code
};

class TPacket {
 public:
  static constexpr int BUFFER_SIZE = 256;
  static constexpr int MAX_PAYLOAD = BUFFER_SIZE - 4;

  TPacket();
  TPacket(const TPacket& other);
  TPacket& operator=(const TPacket& other);
  virtual ~TPacket() = default;

  uint8_t* Payload() { return buffer + 2; }
  const uint8_t* Payload() const { return buffer + 2; }

  uint8_t buffer[BUFFER_SIZE];
  uint8_t& command;
  uint8_t& length;
};

class TQueryPacket : public TPacket {
 public:
  TQueryPacket(uint8_t command, uint8_t length);
  void Send(TComPort port);
  // The bytes Send writes (prefix, frame with checksum, 0xEE doubled); fills
  // in the checksum. `out` must hold 1 + 2 * 256 bytes.
  uint32_t Encode(uint8_t* out);
};

// Where a reception takes its bytes from: the serial line, or memory in tests.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // False when no byte arrived within the line's read time-out.
  virtual bool NextByte(uint8_t& byte) = 0;
};

class TAnswerPacket : public TPacket {
 public:
  TAnswerPacket(uint8_t expectedAnswer, uint8_t expectedLength);

  bool Receive(TComPort port);
  bool Receive(TByteSource& source);
  wxString ReceiveErrorMsg() const;
  // True when a complete frame with a good checksum was received.
  bool FrameReceived() const { return frameReceived; }
  // A complete frame whose code says the bootloader, not an application, is running.
  bool BootloaderAnswered() const;

  uint8_t expectedAnswer;
  uint8_t expectedLength;
  int receiveError = 0;

  // Bytes one reception reads at most before it gives up on a peer that never
  // finishes a frame: four times the longest frame on the wire.
  static constexpr uint32_t MAX_RECEIVED_BYTES = 4 * (1 + 2 * BUFFER_SIZE);

 protected:
  virtual bool EvalAnswer() = 0;
  // Payload bytes the answer must carry to be decoded; a shorter answer with the
  // expected code is a communication error.
  virtual int MinimumLength() const { return 0; }

 private:
  bool frameReceived = false;
};
