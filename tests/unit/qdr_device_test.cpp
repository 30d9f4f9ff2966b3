// Stack switch device protocol: the 200-byte configuration block both ways,
// the AUX/feed byte, the status record and its lights, event frames, and the
// status and event exchanges fed as exact bytes through a pseudo-terminal.
#include "Qdr_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "deadline.h"
#include "memory_byte_source.h"
#include "pty_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the write query for a record and copies out only its CFG_SIZE configuration bytes, so
// tests can compare records by their encoded block and skip the two address bytes in front.
Bytes BlockOf(const TConfiguration_Qdr& c) {
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(c);
  return Bytes(query.ConfigBytes(), query.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE);
}

// Places the block at offset 4 of the answer buffer, where DecodeCfgAnswer reads it, as the round
// trip in DecodeRestoresTheRecord shows; the length counts the block plus two more bytes.
TReadConfAnswer_Qdr AnswerWith(const Bytes& block) {
  TReadConfAnswer_Qdr answer;
  answer.command = READ_CONF_ANSWER;
  answer.length = TReadConfQuery_Qdr::CFG_SIZE + 2;
  std::memcpy(answer.buffer + 4, block.data(), TReadConfQuery_Qdr::CFG_SIZE);
  return answer;
}

// Sized for the start byte plus every buffer byte doubled by escaping; Encode returns how many
// bytes it wrote.
Bytes Encoded(TQueryPacket& query) {
  uint8_t out[1 + 2 * TPacket::BUFFER_SIZE];
  const uint32_t n = query.Encode(out);
  return Bytes(out, out + n);
}

// An answer frame as the device puts it on the line.
Bytes Frame(uint8_t command, const Bytes& payload) {
  // The checksum is the plain sum of command, length and payload, stored low byte first. For
  // example, command 214 with no payload sums to 214 and gives 214, 0. The 0xEE start byte goes
  // first and is not summed; any 0xEE in the body is sent twice.
  Bytes raw{command, static_cast<uint8_t>(payload.size())};
  raw.insert(raw.end(), payload.begin(), payload.end());
  unsigned sum = 0;
  for (uint8_t b : raw) sum += b;
  raw.push_back(static_cast<uint8_t>(sum & 0xFF));
  raw.push_back(static_cast<uint8_t>((sum >> 8) & 0xFF));
  Bytes wire{0xEE};
  for (uint8_t b : raw) {
    wire.push_back(b);
    if (b == 0xEE) wire.push_back(0xEE);
  }
  return wire;
}

// The last case shows that encoding and decoding keep only the low bits of each value: 0xF1 and
// 0xF3 come back as 0x01 and 0x03.
TEST(QdrAuxFeedByte, BothWays) {
  const struct {
    uint8_t aux, feed, byte, auxBack, feedBack;
  } cases[] = {{0x07, 0x07, 0x87, 0x07, 0x07},
               {0x05, 0x00, 0xF5, 0x05, 0x00},
               {0x00, 0x0F, 0x00, 0x00, 0x0F},
               {0xF1, 0xF3, 0xC1, 0x01, 0x03}};
  for (const auto& c : cases) {
    EXPECT_EQ(TProtocol_Qdr::EncodeAuxFeedByte(c.aux, c.feed), c.byte);
    // The outputs start at 0xAA, so a decode that left either one unwritten would fail.
    uint8_t aux = 0xAA, feed = 0xAA;
    TProtocol_Qdr::DecodeAuxFeedByte(c.byte, aux, feed);
    EXPECT_EQ(aux, c.auxBack);
    EXPECT_EQ(feed, c.feedBack);
  }
}

// Default block layout: stack type 1 at byte 0, inhibit time 26 (0x1A, low byte first) at bytes 2
// and 3, and the AUX/feed byte 0x87 at byte 6, the same as EncodeAuxFeedByte(7, 7). Then come four
// 5-character antenna labels, four memory button labels, four 24-character memory descriptions at
// 52/76/100/124, a 12-character call sign, four 4-byte memories from 160, and a 24-character
// switch description at 176.
TEST(QdrBlock, DefaultRecord) {
  const Bytes block = BlockOf(TConfiguration_Qdr());
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 12),
            (Bytes{0x01, 0x07, 0x1A, 0x00, 0xFE, 0x04, 0x87, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(std::string(block.begin() + 12, block.begin() + 32), "ANT1 ANT2 ANT3 ALL  ");
  EXPECT_EQ(std::string(block.begin() + 32, block.begin() + 52), "MEM1 MEM2 MEM3 MEM4 ");
  EXPECT_EQ(std::string(block.begin() + 52, block.begin() + 76), "Memory 1                ");
  EXPECT_EQ(std::string(block.begin() + 124, block.begin() + 148), "Memory 4                ");
  EXPECT_EQ(std::string(block.begin() + 148, block.begin() + 160), std::string(12, ' '));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Bytes(block.begin() + 160 + 4 * i, block.begin() + 164 + 4 * i), (Bytes{0, 0, 7, 7}));
  EXPECT_EQ(std::string(block.begin() + 176, block.end()), "Orvel Stack Selector    ");
}

// 300 is 0x012C, so it lands low byte first at config bytes 2 and 3. The length of 202 is the two
// address bytes plus the 200-byte block.
TEST(QdrBlock, WriteQueryFrameAndScalars) {
  TConfiguration_Qdr c;
  c.SetInhibitTime(300);
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(c);
  EXPECT_EQ(query.command, WRITE_CONF);
  EXPECT_EQ(query.length, 202);
  EXPECT_EQ(query.Payload()[0], 0);  // address 0
  EXPECT_EQ(query.Payload()[1], 0);
  EXPECT_EQ(query.ConfigBytes()[2], 0x2C);
  EXPECT_EQ(query.ConfigBytes()[3], 0x01);
  // Regions without a source stay zero.
  TWriteConfQuery_Qdr bare(3, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, 0x0102);
  // The final constructor argument 0x0102 is the address, which is also written low byte first.
  EXPECT_EQ(bare.Payload()[0], 0x02);
  EXPECT_EQ(bare.Payload()[1], 0x01);
  for (int i = 1; i < 200; ++i) ASSERT_EQ(bare.ConfigBytes()[i], 0) << i;

  TReadConfQuery_Qdr read(0, TReadConfQuery_Qdr::CFG_SIZE);
  // The payload is address 0 (two bytes) and the count 0xC8 = 200. The checksum is 0xD0 + 0x03 +
  // 0xC8 = 411 = 0x019B, sent as 0x9B, 0x01.
  EXPECT_EQ(Encoded(read), (Bytes{0xEE, 0xD0, 0x03, 0x00, 0x00, 0xC8, 0x9B, 0x01}));
}

// The record is filled with values that differ from the defaults, so a lost field changes the
// block and breaks the equality test.
TEST(QdrBlock, DecodeRestoresTheRecord) {
  TConfiguration_Qdr c;
  const uint8_t bops[4] = {0x23, 0x26, 0, 0};
  c.SetBopList(2, bops);
  c.SetEnabledAux(0x05);
  c.SetInhibitTime(0x1234);
  c.SetCallSign(wxString("OE3ABC"));
  c.SetMemButtonLabel(2, wxString("ZZ"));
  c.SetMemory(1, t_status{0x82, 0x10, 0x05, 0x23});
  const Bytes block = BlockOf(c);

  TConfiguration_Qdr read;
  // The target starts as stack type 17, so reading type 1 back proves the decode overwrote it from
  // byte 0.
  read.SetStackType(17);
  EXPECT_EQ(TProtocol_Qdr::DecodeCfgAnswer(AnswerWith(block), &read), "");
  EXPECT_EQ(BlockOf(read), block);
  EXPECT_EQ(read.GetStackType(), 1);
  EXPECT_EQ(read.GetEnabledAux(), 0x05);
  EXPECT_EQ(read.GetEnabledMainRadioFeed(), 0x07);
  EXPECT_EQ(read.GetInhibitTime(), 0x1234);
  // The call sign comes back padded with spaces to its 12-byte field.
  EXPECT_EQ(read.GetStrCallSign(), "OE3ABC      ");
  EXPECT_EQ(read.GetMemory(1).tx, 0x23);
  EXPECT_EQ(read.GetBopListLength(), 2);
}

// None of these codes is an accepted stack type. The decode must name the code in its reason and
// leave the record exactly as it was. The record starts at type 6 so that any partial write would
// show in its block.
TEST(QdrBlock, RefusesAStackTypeWithoutRow) {
  for (uint8_t code : {0, 18, 200, 255}) {
    Bytes block = BlockOf(TConfiguration_Qdr());
    block[0] = code;
    TConfiguration_Qdr c;
    c.SetStackType(6);
    const Bytes before = BlockOf(c);
    const wxString reason = TProtocol_Qdr::DecodeCfgAnswer(AnswerWith(block), &c);
    EXPECT_NE(reason.Find(wxString::Format("stack type %u", unsigned(code))), wxNOT_FOUND)
        << reason;
    EXPECT_EQ(BlockOf(c), before);
  }
}

// A fixed pattern (0xFF - 7i, truncated to a byte) fills the block. Only byte 0 is set to accepted
// types 1, 3, 14 and 17, plus the two hostile bytes below.
TEST(QdrBlock, AnyBytesDecodeIntoARecordThatStaysInBounds) {
  Bytes block(200);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(0xFF - i * 7);
  for (uint8_t code : {1, 3, 14, 17}) {
    block[0] = code;
    block[1] = 0x00;  // no antennas at all
    block[7] = 0xEE;  // BOP list length far beyond the list
    TConfiguration_Qdr c;
    ASSERT_EQ(TProtocol_Qdr::DecodeCfgAnswer(AnswerWith(block), &c), "");
    // The 0xEE length byte is held to the four-entry BOP list.
    EXPECT_EQ(c.GetBopListLength(), 4);
    for (int i = 0; i < 4; ++i) {
      const t_status m = c.GetMemory(i);
      const int size = static_cast<int>(c.GetMemRxTxChoices(m).size());
      EXPECT_LT(c.GetFilteredIndexOfMemRx(m), size);
      EXPECT_LT(c.GetFilteredIndexOfMemTx(m), size);
      // -1 is allowed only when a memory has no choices at all, which can happen here because no
      // antennas are enabled.
      EXPECT_GE(c.GetFilteredIndexOfMemRx(m), size == 0 ? -1 : 0);
    }
  }
}

// PTT comes from bit 2 of the flags byte (0x04). Lights are read from the LED shadow byte (index
// 5) together with the mix shadow byte (index 6). Indices outside 0..6 give LED_OFF.
TEST(QdrStatus, RecordAndLights) {
  const uint8_t bytes[8] = {0x81, 0x00, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x00};
  const TStatus_Qdr s(bytes);
  EXPECT_EQ(s.GetStatusAux(), 0x81);  // T/R split, antenna 1 on AUX
  EXPECT_EQ(s.GetStatusRx(), 0x03);
  EXPECT_EQ(s.GetStatusTx(), 0x01);
  EXPECT_TRUE(s.GetPtt());
  const TLedColour_Qdr expected[7] = {LED_YELLOW, LED_RED, LED_GREEN, LED_RED,
                                      LED_RED,    LED_OFF, LED_GREEN};
  for (int led = 0; led < 7; ++led) EXPECT_EQ(s.GetLedColour(led), expected[led]) << led;
  EXPECT_EQ(s.GetLedColour(7), LED_OFF);
  EXPECT_EQ(s.GetLedColour(-1), LED_OFF);

  // Each case sets only the LED and mix shadow bytes. It pins the colour every light gets for a
  // few single-bit patterns and one mixed pattern.
  const struct {
    uint8_t led, mix;
    TLedColour_Qdr colours[7];
  } cases[] = {
      {0x01, 0x00, {LED_OFF, LED_OFF, LED_OFF, LED_GREEN, LED_OFF, LED_OFF, LED_OFF}},
      {0x02, 0x02, {LED_OFF, LED_OFF, LED_OFF, LED_RED, LED_OFF, LED_YELLOW, LED_OFF}},
      {0x04, 0x00, {LED_RED, LED_OFF, LED_OFF, LED_OFF, LED_OFF, LED_OFF, LED_OFF}},
      {0x6B, 0x07, {LED_GREEN, LED_GREEN, LED_RED, LED_YELLOW, LED_RED, LED_YELLOW, LED_GREEN}},
  };
  for (const auto& c : cases) {
    const uint8_t raw[8] = {0, 0, 0, 0, 0, c.led, c.mix, 0};
    const TStatus_Qdr status(raw);
    for (int led = 0; led < 7; ++led)
      EXPECT_EQ(status.GetLedColour(led), c.colours[led]) << int(c.led) << " " << led;
  }
}

// Two records are the same only when all eight bytes are.
TEST(QdrStatus, EqualOnlyWhenEveryByteIs) {
  // Flipping bit 6 of each byte in turn must break equality, so == and != compare all eight bytes,
  // including the out shadow byte.
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0x81, 0x01, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x10};
  EXPECT_TRUE(TStatus_Qdr(bytes) == TStatus_Qdr(bytes));
  EXPECT_FALSE(TStatus_Qdr(bytes) != TStatus_Qdr(bytes));
  for (int i = 0; i < TStatus_Qdr::SIZE; ++i) {
    uint8_t other[TStatus_Qdr::SIZE];
    std::memcpy(other, bytes, sizeof other);
    other[i] ^= 0x40;
    EXPECT_FALSE(TStatus_Qdr(bytes) == TStatus_Qdr(other)) << "byte " << i;
    EXPECT_TRUE(TStatus_Qdr(bytes) != TStatus_Qdr(other)) << "byte " << i;
  }
}

TEST(QdrStatus, GivesBackTheBytesItWasMadeFrom) {
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0x81, 0x01, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x10};
  uint8_t out[TStatus_Qdr::SIZE] = {};
  TStatus_Qdr(bytes).GetBytes(out);
  EXPECT_EQ(std::memcmp(out, bytes, sizeof out), 0);
}

// Each getter gives its byte of the status answer as the device sent it.
TEST(QdrStatus, EachGetterReadsItsByte) {
  // Every byte has a different value, so each getter is tied to exactly one position. Flags 0xFB
  // has every bit set except bit 2, which is why GetPtt must be false.
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0x81, 0x12, 0x23, 0x34, 0xFB, 0x56, 0x67, 0x78};
  const TStatus_Qdr s(bytes);
  const struct {
    const char* name;
    // This is a pointer to a const member getter, called through s.*get below.
    uint8_t (TStatus_Qdr::*get)() const;
    int byte;
  } getters[] = {
      {"AUX", &TStatus_Qdr::GetStatusAux, 0},         {"BOP index", &TStatus_Qdr::GetStatusBopIndex, 1},
      {"RX", &TStatus_Qdr::GetStatusRx, 2},           {"TX", &TStatus_Qdr::GetStatusTx, 3},
      {"flags", &TStatus_Qdr::GetStatusFlags, 4},     {"LED shadow", &TStatus_Qdr::GetLedShadows, 5},
      {"mix shadow", &TStatus_Qdr::GetMixShadows, 6}, {"out shadow", &TStatus_Qdr::GetOutShadows, 7},
  };
  for (const auto& g : getters) EXPECT_EQ((s.*g.get)(), bytes[g.byte]) << g.name;
  EXPECT_FALSE(s.GetPtt()) << "PTT is bit 2 of the flags alone";
}

// Event frames are command 213, length 5, the event id, then four parameter bytes. The checksum is
// 213 + 5 + 2 + 2 = 222 = 0xDE. With null parameters the four bytes are zero: 213 + 5 + 15 = 233 =
// 0xE9.
TEST(QdrEvent, RetrieveFrame) {
  const TEvent_Qdr event(EV_RETREIVE, 2);
  TEventQuery_Qdr query(event.GetId(), event.GetParameters());
  EXPECT_EQ(Encoded(query), (Bytes{0xEE, 213, 5, 2, 2, 0, 0, 0, 0xDE, 0x00}));
  TEventQuery_Qdr bare(EV_BUTTON_EVENT, nullptr);
  EXPECT_EQ(Encoded(bare), (Bytes{0xEE, 213, 5, 15, 0, 0, 0, 0, 0xE9, 0x00}));
  // Index 4 lies past the four parameter bytes that go on the line, and it reads as 0.
  EXPECT_EQ(event.GetParameter(4), 0);
  TGetStatusQuery_Qdr status;
  // The status query has no payload, so its checksum is just the command 214.
  EXPECT_EQ(Encoded(status), (Bytes{0xEE, 214, 0, 214, 0}));
}

// A cleared event is a no-operation; its parameters stay.
TEST(QdrEvent, ClearedEventIsANoOperation) {
  // ClearEvent sets the id to 0 but leaves parameter 0 at 2.
  TEvent_Qdr cleared(EV_RETREIVE, 2);
  cleared.ClearEvent();
  EXPECT_EQ(cleared.GetId(), 0);
  EXPECT_EQ(cleared.GetParameter(0), 2);
}

// ---------------------------------------------------------------- exchanges

class QdrExchangeTest : public ::testing::Test {
 protected:
  // An empty string means the port opened at 19200 baud with 8 data bits on the pseudo-terminal's
  // path.
  void SetUp() override { ASSERT_EQ(port.Open(wxString(pty.Path()), 19200, 8, 0, 0), ""); }
  // The responder is joined first because destroying a joinable std::thread calls std::terminate.
  void TearDown() override {
    if (responder.joinable()) responder.join();
    port.Close();
  }

  // Answers the next query with `answer`; keeps the query's bytes.
  void AnswerNextQuery(const Bytes& answer) { AnswerQueries(answer, 1); }

  // Answers each of the next `count` queries with `answer`; keeps the bytes of
  // the first and counts the queries answered.
  void AnswerQueries(const Bytes& answer, int count) {
    // Captures the answer and count by value. The thread stops once `count` answers have gone out
    // or the scaled five seconds are up. Each non-empty 20 ms drain counts as one query.
    responder = std::thread([this, answer, count] {
      const auto until = std::chrono::steady_clock::now() + test_time::Scaled(std::chrono::seconds(5));
      while (answered < count && std::chrono::steady_clock::now() < until) {
        const Bytes query = pty.Drain(std::chrono::milliseconds(20));
        if (query.empty()) continue;
        if (received.empty()) received = query;
        pty.Send(answer);
        ++answered;
      }
    });
  }

  // `received` is written by the responder thread and read by tests only after they join it.
  // `answered` is atomic because the thread's loop condition reads it while the thread updates it.
  PtyPair pty;
  TComPort port;
  TProtocol_Qdr protocol;
  std::thread responder;
  Bytes received;
  std::atomic<int> answered{0};
};

// The responder is joined before `received` is read. A successful poll leaves the port's read
// time-out at 1000 ms.
TEST_F(QdrExchangeTest, StatusPoll) {
  AnswerNextQuery(Frame(QDR_GET_STATUS_ANSWER, {0x81, 0x00, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x00}));
  TStatus_Qdr status;
  EXPECT_EQ(protocol.GetStatusFromDevice(port, &status), "");
  responder.join();
  EXPECT_EQ(received, (Bytes{0xEE, 214, 0, 214, 0}));
  EXPECT_EQ(status.GetLedShadows(), 0x9E);
  EXPECT_EQ(port.GetReadTimeout(), 1000u);
}

// Three payload bytes instead of the eight a status needs. MemoryByteSource feeds the frame to
// Receive with no port involved.
TEST(QdrStatusAnswer, ShortStatusAnswerIsACommunicationError) {
  MemoryByteSource source(Frame(QDR_GET_STATUS_ANSWER, {0x81, 0x00, 0x03}));
  TGetStatusAnswer_Qdr answer;
  EXPECT_FALSE(answer.Receive(source));
  EXPECT_EQ(answer.receiveError, RX_COMMUNICATION_ERROR);
}

TEST_F(QdrExchangeTest, FailedStatusPollRestoresTheTimeoutAndKeepsTheStatus) {
  // The record is pre-filled so the test can show that a failed poll does not overwrite it; the
  // out shadow byte must still be 8.
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  TStatus_Qdr status(bytes);
  // Starting at 500 ms proves the poll switches to its own 1000 ms time-out and leaves it set,
  // even on failure.
  ASSERT_EQ(port.SetReadTimeout(500), "");
  wxString result;
  // Three attempts and two drains at the short poll time-out (1 s), not at
  // 500 ms (2.5 s) or 1000 ms (5 s).
  EXPECT_TRUE(test_time::RunWithDeadline(
      [&] { result = protocol.GetStatusFromDevice(port, &status); },  // nobody answers
      std::chrono::milliseconds(2000), "the status poll of a silent device"));
  EXPECT_EQ(result,
            "Reading the status from device unsuccessful\n"
            "Error code: 1, device doesn't respond.\n"
            "Check connection to device and port setting. Then try again.");
  EXPECT_EQ(port.GetReadTimeout(), 1000u);
  EXPECT_EQ(status.GetOutShadows(), 8);
}

// EV_STORE goes out as id 1 with parameter 3: 213 + 5 + 1 + 3 = 222 = 0xDE.
TEST_F(QdrExchangeTest, EventSentAndConfirmed) {
  AnswerNextQuery(Frame(QDR_EVENT_OK, {}));
  TEvent_Qdr event(EV_STORE, 3);
  EXPECT_EQ(protocol.SendEventToDevice(port, &event), "");
  responder.join();
  EXPECT_EQ(received, (Bytes{0xEE, 213, 5, 1, 3, 0, 0, 0, 0xDE, 0x00}));
}

TEST_F(QdrExchangeTest, EventRefusedIsNotSentAgain) {
  // A short read time-out means any retry would reach the line well within the 300 ms drain below.
  ASSERT_EQ(port.SetReadTimeout(100), "");
  // The responder stops after one answer, so a second query would stay on the line for the drain
  // below to find.
  AnswerQueries(Frame(UNDEF_COM, {}), 1);
  TEvent_Qdr event(EV_STORE, 3);
  const wxString result = protocol.SendEventToDevice(port, &event);
  responder.join();
  EXPECT_EQ(answered, 1);
  // Nothing more came on the line.
  EXPECT_TRUE(pty.Drain(std::chrono::milliseconds(300)).empty());
  EXPECT_EQ(result,
            "Sending the event to device unsuccessful\n"
            "Error code: 5, communication error.\n"
            "Check connection to device and port setting. Then try again.");
}

}  // namespace
