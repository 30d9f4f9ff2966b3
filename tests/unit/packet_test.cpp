// Frames on the wire: encoding, reception and resynchronisation, reception
// statuses and their texts. The receive tables are fed from memory; one frame
// each way goes through a pseudo-terminal for the wiring.
#include <gtest/gtest.h>

#include <vector>

#include "Nxx_commands.h"
#include "memory_byte_source.h"
#include "pty_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The port opens on the pseudo-terminal at 19200. Open and SetReadTimeout return an empty string
// on success. The 150 ms read time-out lets a reception end when nothing arrives.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(port.Open(wxString(pty.Path()), 19200, 8, 0, 0), "");
    ASSERT_EQ(port.SetReadTimeout(150), "");
  }
  void TearDown() override { port.Close(); }

  PtyPair pty;
  TComPort port;
};

Bytes Encoded(TQueryPacket& query) {
  // One leading 0xEE plus every buffer byte doubled is the most an encoded frame can need; Encode
  // returns the count actually written.
  uint8_t out[1 + 2 * TPacket::BUFFER_SIZE];
  const uint32_t n = query.Encode(out);
  return Bytes(out, out + n);
}

// A frame is 0xEE, code, length, payload, then a 16-bit sum of code, length and payload, low byte
// first. For example, D0 + 03 + 02 + 01 + C8 = 0x19E gives 9E 01. Any 0xEE after the first byte is
// doubled.
TEST(FrameEncoding, GoldenBytes) {
  TQueryPacket empty(0xD3, 0);
  EXPECT_EQ(Encoded(empty), (Bytes{0xEE, 0xD3, 0x00, 0xD3, 0x00}));

  // A payload 0xEE is doubled; so is a checksum byte that happens to be 0xEE.
  TQueryPacket withPrefixByte(0x10, 1);
  withPrefixByte.Payload()[0] = 0xEE;
  EXPECT_EQ(Encoded(withPrefixByte), (Bytes{0xEE, 0x10, 0x01, 0xEE, 0xEE, 0xFF, 0x00}));

  TQueryPacket checksumLowEE(0xB3, 1);
  checksumLowEE.Payload()[0] = 0x3A;  // B3 + 01 + 3A = EE
  EXPECT_EQ(Encoded(checksumLowEE), (Bytes{0xEE, 0xB3, 0x01, 0x3A, 0xEE, 0xEE, 0x00}));

  TReadConfQuery read(0x0102, 200);
  EXPECT_EQ(Encoded(read), (Bytes{0xEE, 0xD0, 0x03, 0x02, 0x01, 0xC8, 0x9E, 0x01}));
}

TEST_F(FrameTest, SendPutsTheFrameOnTheLine) {
  TGetVerQuery query;
  query.Send(port);
  // The query encodes exactly as the empty 0xD3 frame above, and Drain returns what reached the
  // other end.
  EXPECT_EQ(pty.Drain(), (Bytes{0xEE, 0xD3, 0x00, 0xD3, 0x00}));
}

struct ReceiveCase {
  const char* name;
  Bytes wire;
  bool accepted;
  int status;
  Bytes frame;  // the frame kept in the buffer, when accepted
};

TEST_F(FrameTest, ReceiveTakesTheFrameFromTheLine) {
  // The leading 0x01 is noise that gets skipped. The doubled EE is stored in the buffer as a
  // single 0xEE.
  pty.Send({0x01, 0xEE, 0xB3, 0x01, 0x3A, 0xEE, 0xEE, 0x00});
  TApplAnswerPacket answer(0xB3, 0);
  EXPECT_TRUE(answer.Receive(port));
  EXPECT_EQ(answer.receiveError, RX_OK);
  EXPECT_EQ(Bytes(answer.buffer, answer.buffer + 5), (Bytes{0xB3, 0x01, 0x3A, 0xEE, 0x00}));
  // Nothing more arrives: the line's time-out ends the next reception.
  EXPECT_FALSE(answer.Receive(port));
  EXPECT_EQ(answer.receiveError, RX_NO_RESPONSE);
}

class ReceiveTest : public ::testing::TestWithParam<ReceiveCase> {};

// When the memory source runs out, that stands for silence on the line.
TEST_P(ReceiveTest, StatusAndBuffer) {
  const ReceiveCase& c = GetParam();
  MemoryByteSource source(c.wire);
  TApplAnswerPacket answer(0xB3, 0);
  EXPECT_EQ(answer.Receive(source), c.accepted);
  EXPECT_EQ(answer.receiveError, c.status);
  for (size_t i = 0; i < c.frame.size(); ++i) EXPECT_EQ(answer.buffer[i], c.frame[i]) << "byte " << i;
}

// Statuses: 0 accepted; 1 nothing at all; 12 bytes stopping mid-frame; 3 a bad sum or a length of
// 0xFD; 4, 5 and 6 for device codes BF, BE and BD; any other code gives 0x100 plus the code. An
// 0xEE followed by another byte restarts the frame, and a length different from the one given to
// the constructor is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReceiveTest,
    ::testing::Values(
        ReceiveCase{"good", {0xEE, 0xB3, 0x00, 0xB3, 0x00}, true, 0, {0xB3, 0x00, 0xB3, 0x00}},
        ReceiveCase{"noiseFirst", {0x01, 0x55, 0xFF, 0xEE, 0xB3, 0x00, 0xB3, 0x00}, true, 0, {0xB3}},
        ReceiveCase{"loneEEStartsOver",
                    {0xEE, 0xA0, 0x00, 0xEE, 0xB3, 0x00, 0xB3, 0x00}, true, 0,
                    {0xB3, 0x00, 0xB3, 0x00}},
        ReceiveCase{"doubledEEIsData",
                    {0xEE, 0xB3, 0x01, 0x3A, 0xEE, 0xEE, 0x00}, true, 0, {0xB3, 0x01, 0x3A, 0xEE, 0x00}},
        ReceiveCase{"otherLengthAccepted", {0xEE, 0xB3, 0x01, 0x05, 0xB9, 0x00}, true, 0, {0xB3, 0x01, 0x05}},
        ReceiveCase{"silence", {}, false, 1, {}},
        ReceiveCase{"silenceInsideFrame", {0xEE, 0xB3, 0x00}, false, 12, {}},
        ReceiveCase{"badChecksum", {0xEE, 0xB3, 0x00, 0xB4, 0x00}, false, 3, {}},
        ReceiveCase{"lengthTooLong", {0xEE, 0xB3, 0xFD, 0x00, 0x00}, false, 3, {}},
        ReceiveCase{"deviceChecksumError", {0xEE, 0xBF, 0x00, 0xBF, 0x00}, false, 4, {}},
        ReceiveCase{"undefinedCommand", {0xEE, 0xBE, 0x00, 0xBE, 0x00}, false, 5, {}},
        ReceiveCase{"writeVerifyFault", {0xEE, 0xBD, 0x00, 0xBD, 0x00}, false, 6, {}},
        ReceiveCase{"unexpected", {0xEE, 0xC1, 0x00, 0xC1, 0x00}, false, 0x1C1, {}},
        ReceiveCase{"bootloaderRunning", {0xEE, 0xAE, 0x00, 0xAE, 0x00}, false, 0x1AE, {}}),
    [](const ::testing::TestParamInfo<ReceiveCase>& info) { return std::string(info.param.name); });

// For a bootloader answer, codes 169 to 173 give statuses 11 to 7, 174 gives 5 and 175 gives 4.
// Code 168 is unexpected and gives 0x1A8, and 161 alone is accepted here. Code 174 (0xAE) is
// unexpected for the application packet above.
TEST(FrameReceive, BootloaderRule) {
  const struct {
    uint8_t code;
    int status;
  } cases[] = {{169, 11}, {170, 10}, {171, 9}, {172, 8}, {173, 7}, {174, 5}, {175, 4}, {168, 0x1A8},
               {161, 0}};
  for (const auto& c : cases) {
    MemoryByteSource source({0xEE, c.code, 0x00, c.code, 0x00});
    TCblAnswerPacket answer(CBL_WR_FLASH_OK, 0);
    EXPECT_EQ(answer.Receive(source), c.status == 0) << int(c.code);
    EXPECT_EQ(answer.receiveError, c.status) << int(c.code);
  }
}

TEST(FrameReceive, ReadAnswerGivesTheAddressBeforeTheConfigurationBytes) {
  // Address 0x1234 low byte first, then two configuration bytes.
  MemoryByteSource source({0xEE, 0xB0, 0x04, 0x34, 0x12, 0xAB, 0xCD, 0x72, 0x02});
  TReadConfAnswer answer(2);
  ASSERT_TRUE(answer.Receive(source));
  EXPECT_EQ(answer.eeprom_address(), 0x1234);
  EXPECT_EQ(Bytes(answer.ConfigBytes(), answer.ConfigBytes() + 2), (Bytes{0xAB, 0xCD}));
}

TEST(FrameReceive, ShortVersionAnswerIsACommunicationError) {
  // The right code and checksum, but only 5 of the 13 bytes a version needs.
  MemoryByteSource source({0xEE, 0xB3, 0x05, 1, 2, 3, 4, 5, 0xC7, 0x00});
  TGetVerAnswer answer;
  EXPECT_FALSE(answer.Receive(source));
  EXPECT_EQ(answer.receiveError, RX_COMMUNICATION_ERROR);
}

TEST(FrameReceive, EndlessStreamIsBounded) {
  // Far more than the bound: the reception stops at the bound, not at the end.
  MemoryByteSource source(Bytes(4 * TAnswerPacket::MAX_RECEIVED_BYTES, 0x01));
  TApplAnswerPacket answer(0xB3, 0);
  EXPECT_FALSE(answer.Receive(source));
  EXPECT_EQ(answer.receiveError, RX_COMMUNICATION_ERROR);
  // The source is read one byte past the bound before reception gives up, with a communication
  // error rather than no response.
  EXPECT_EQ(source.Consumed(), TAnswerPacket::MAX_RECEIVED_BYTES + 1);
}

TEST(VersionDecoding, BothRecords) {
  TCblGetVerAnswer answer;
  // The expectations place the serial number at bytes 5 and 6 (low byte first, giving 0x1234), the
  // product type at byte 8, the application minor at byte 11, and bsb and ssb at bytes 15 and 16.
  const uint8_t payload[17] = {0x83, 2, 2, 3, 4, 0x34, 0x12, 9, 2, 1, 1, 0x85, 1, 0xA, 0xB, 0xC, 0xD};
  for (int i = 0; i < 17; ++i) answer.Payload()[i] = payload[i];
  const TVersion v = answer.GetVersion();
  EXPECT_EQ(v.cbl_ver_minor, 0x83);  // 2.3 beta
  EXPECT_EQ(v.serial_number, 0x1234);
  EXPECT_EQ(v.appl_product_type, 2);
  EXPECT_EQ(v.appl_ver_minor, 0x85);
  EXPECT_TRUE(v.XAF_values_valid);
  EXPECT_EQ(v.bsb, 0xC);
  EXPECT_EQ(v.ssb, 0xD);

  TGetVerAnswer application;
  // An application record uses only the first 13 bytes: byte 13 is ignored, the XAF values are
  // marked invalid, and hsb stays 0.
  for (int i = 0; i < 13; ++i) application.Payload()[i] = payload[i];
  application.Payload()[13] = 0x77;  // not part of an application's record
  const TVersion a = application.GetVersion();
  EXPECT_FALSE(a.XAF_values_valid);
  EXPECT_EQ(a.hsb, 0);
  EXPECT_EQ(a.serial_number, 0x1234);
}

struct MessageCase {
  int status;
  const char* text;
};

// Each text is "Error code: ", then the status in uppercase hex, ", " and its text. So 11 shows as
// B, 13 has an empty text, and 0x1B3 names the answer code B3.
TEST(ReceiveErrorMsg, Texts) {
  const char* const comm = "communication error.\nCheck connection to device and port setting. Then try again.";
  const MessageCase cases[] = {
      {0, "Error code: 0, no error."},
      {1, "Error code: 1, device doesn't respond.\nCheck connection to device and port setting. Then try again."},
      {6, "Error code: 6, write to EEPROM fault.\nTry again. If error repeats, CPU has to be replaced."},
      {7, "Error code: 7, invalid firmware file.\nDownload correct firmware file to device."},
      {9, "Error code: 9, write to FLASH fault.\nTry again. If error repeats, CPU has to be replaced."},
      {11, "Error code: B, CPU has to be replaced."},
      {13, "Error code: D, "},
      {0x1B3, "Error code: 1B3, unexpected answer: B3"},
  };
  for (const auto& c : cases) {
    TApplAnswerPacket answer(0, 0);
    answer.receiveError = c.status;
    EXPECT_EQ(answer.ReceiveErrorMsg(), c.text) << c.status;
  }
  // These statuses all share the communication-error text.
  for (int status : {2, 3, 4, 5, 10, 12}) {
    TApplAnswerPacket answer(0, 0);
    answer.receiveError = status;
    EXPECT_EQ(answer.ReceiveErrorMsg(), wxString::Format("Error code: %X, %s", status, comm));
  }
}

}  // namespace
