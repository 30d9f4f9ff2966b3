// The simulated device itself: its answers, faults, timing and plugging, seen
// as raw bytes on the line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Nxx_commands.h"
#include "Nxx_const.h"
#include "deadline.h"
#include "port_map.h"
#include "serial_port.h"
#include "sim_frame_codec.h"
#include "sim_device_factory.h"
#include "simulated_band_decoder.h"
#include "simulated_device.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// A device of kind `Device` and an open line to it.
template <class Device>
class DeviceLineTest : public ::testing::Test {
 protected:
  // Each fixture's device must report no setup error before the port is opened on its slave path.
  // An ASSERT here stops the test before its body runs.
  void SetUp() override {
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(port.Open(device.SlavePath(), 19200, 8, 0, 0), "");
  }

  // A write succeeds only when the returned string is empty.
  void Send(const Bytes& bytes) {
    ASSERT_EQ(port.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "");
  }
  // The length byte is the payload size cast to uint8_t, so payloads are assumed to be at most 255
  // bytes.
  void Query(uint8_t command, const Bytes& payload = {}) {
    Send(SimFrameEncoder::Encode(command, static_cast<uint8_t>(payload.size()), payload));
  }
  // Everything the device sent: once it reports the next answer written (or,
  // when none is expected, after a pause), what the line holds.
  Bytes Answer(bool expected = true) {
    // The counter is raised before the wait, so each expected answer waits for one more than the
    // running total. For example, the third expected Answer() waits until the device reports three
    // answers written. Answer(false) leaves the counter alone, so it keeps matching what the
    // device actually sent.
    if (expected) {
      EXPECT_TRUE(device.WaitForAnswersSent(++answers, 2s));
    }
    // When the device has already reported the answer written, its bytes are on the line and 20 ms
    // is enough to collect them. The 200 ms is the pause used when no answer is expected.
    EXPECT_EQ(port.SetReadTimeout(expected ? 20 : 200), "");
    Bytes bytes;
    // The line is read in 600-byte chunks. A short read means the line is drained, and a full
    // chunk means more may follow. For example, 700 waiting bytes come as 600 and then 100, and
    // the loop returns after the 100.
    for (;;) {
      uint8_t chunk[600];
      uint32_t got = 0;
      EXPECT_EQ(port.Read(chunk, sizeof chunk, got), "");
      bytes.insert(bytes.end(), chunk, chunk + got);
      if (got < sizeof chunk) return bytes;
    }
  }
  // The expected frame is encoded exactly as Query encodes, so it compares byte for byte with
  // Answer().
  static Bytes Frame(uint8_t command, const Bytes& payload) {
    return SimFrameEncoder::Encode(command, static_cast<uint8_t>(payload.size()), payload);
  }

  Device device;
  TComPort port;
  // This is the running count of answers awaited so far in this test. Answer() compares it with
  // the device's own count.
  uint64_t answers = 0;
};

using SimulatedDeviceTest = DeviceLineTest<SimulatedDevice>;

TEST_F(SimulatedDeviceTest, AnswersTheGenericCommands) {
  SimVersionRecord version;
  version.product_type = 1;
  version.serial_number = 0xEE01;  // a doubled byte on the wire
  version.appl_ver_minor = 0x83;
  device.SetVersion(version);
  // These three bytes land at configuration addresses 0x10 to 0x12, which the READ_CONF below
  // reads back.
  device.SetConfig(0x10, {1, 2, 3});

  Query(GET_VER);
  EXPECT_EQ(Answer(), Frame(GET_VER_ANSWER, version.ApplicationBytes()));
  // The address goes low byte first, then the count. The answer echoes the two address bytes
  // before the data, as the WRITE_CONF to 0x20 and 0x21 confirms.
  Query(READ_CONF, {0x10, 0x00, 3});
  EXPECT_EQ(Answer(), Frame(READ_CONF_ANSWER, {0x10, 0x00, 1, 2, 3}));
  Query(WRITE_CONF, {0x20, 0x00, 0xEE, 9});
  EXPECT_EQ(Answer(), Frame(WRITE_CONF_OK, {}));
  EXPECT_EQ(device.Config()[0x20], 0xEE);
  EXPECT_EQ(device.Config()[0x21], 9);
  Query(RESTART_APPL);
  EXPECT_EQ(Answer(), Frame(RESTART_APPL_OK, {}));
  Query(END_OF_PC2CPU);
  EXPECT_EQ(Answer(), Frame(END_OF_PC2CPU_OK, {}));
  // A command the application does not know is answered with UNDEF_COM, not with silence.
  Query(0x99);
  EXPECT_EQ(Answer(), Frame(UNDEF_COM, {}));
  Query(READ_CONF, {0xFF, 0x00, 2});  // past the 256 bytes
  EXPECT_EQ(Answer(), Frame(UNDEF_COM, {}));

  // The refused READ_CONF and the unknown command still count as frames. There are seven queries
  // and seven frames, and Frames()[2] is the WRITE_CONF.
  EXPECT_EQ(device.RestartCount(), 1);
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  ASSERT_EQ(device.FrameCount(), 7u);
  EXPECT_EQ(device.Frames()[2].payload, (Bytes{0x20, 0x00, 0xEE, 9}));
  EXPECT_EQ(device.CountFrames(READ_CONF), 2u);
}

TEST_F(SimulatedDeviceTest, BootloaderAnswersOnlyItsOwnCommands) {
  SimVersionRecord version;
  version.bsb = 1;
  device.SetVersion(version);
  device.SetBootloaderMode(true);
  // In bootloader mode every one of these commands, CBL_START_BOOT included, gets CBL_UNDEF_COM.
  for (const uint8_t command : Bytes{GET_VER, READ_CONF, RESTART_APPL, END_OF_PC2CPU,
                                     CBL_START_BOOT}) {
    Query(command);
    EXPECT_EQ(Answer(), Frame(CBL_UNDEF_COM, {})) << int(command);
  }
  Query(CBL_GET_VER);
  const Bytes record = version.BootloaderBytes();
  // The bootloader's version record is 17 bytes, unlike the application record.
  ASSERT_EQ(record.size(), 17u);
  EXPECT_EQ(Answer(), Frame(CBL_GET_VER_ANSWER, record));

  // CBL_START_BOOT is accepted only in application mode, where it switches the device into the
  // bootloader.
  device.SetBootloaderMode(false);
  Query(CBL_START_BOOT);  // the application hands over to the bootloader
  EXPECT_EQ(Answer(), Frame(CBL_START_BOOT_OK, {}));
  EXPECT_TRUE(device.InBootloaderMode());
}

TEST_F(SimulatedDeviceTest, ToleratesAndCountsTheInterrogationBurst) {
  // The 24-byte burst is swallowed as ignored bytes and counted once. Only the following 5-byte
  // query becomes a frame, which gives the 24 + 5 raw bytes.
  Send(SimulatedDevice::InterrogationBurst());
  Query(GET_VER);
  EXPECT_EQ(Answer(), Frame(GET_VER_ANSWER, device.Version().ApplicationBytes()));
  EXPECT_EQ(device.InterrogationCount(), 1);
  EXPECT_EQ(device.IgnoredBytes(), 24u);
  EXPECT_EQ(device.FrameCount(), 1u);
  EXPECT_EQ(device.RawBytesReceived(), 24u + 5u);
}

TEST_F(SimulatedDeviceTest, AnswersABadChecksumWithChecksumError) {
  Bytes frame = Frame(GET_VER, {});
  // Flipping one bit of byte 3 makes the checksum disagree with the frame.
  frame[3] ^= 0x01;
  Send(frame);
  EXPECT_EQ(Answer(), Frame(CHECKSUM_ER, {}));
  // The log is checked only once it holds the frame, which is still logged with checksumOk false.
  ASSERT_TRUE(device.WaitForFrames(1, 1s));
  EXPECT_FALSE(device.Frames()[0].checksumOk);
}

TEST_F(SimulatedDeviceTest, ANewPrefixInsideAFrameStartsOver) {
  // This frame declares three payload bytes but brings one. The next query's leading byte restarts
  // framing, so only GET_VER is counted.
  Send({0xEE, READ_CONF, 3, 0x10});  // cut short
  Query(GET_VER);
  EXPECT_EQ(Answer(), Frame(GET_VER_ANSWER, device.Version().ApplicationBytes()));
  EXPECT_EQ(device.FrameCount(), 1u);
}

TEST_F(SimulatedDeviceTest, FaultsShapeTheNextAnswers) {
  const Bytes version = device.Version().ApplicationBytes();
  // The three bytes dropped from the end of the record match ShortenNextAnswers(1, 3).
  Bytes shortVersion(version.begin(), version.end() - 3);
  Bytes oversized = version;
  // The record is padded to 253 bytes with 0x5A, which is what OversizeNextAnswers(1, 253) is
  // expected to send.
  oversized.resize(253, 0x5A);
  const Bytes good = Frame(GET_VER_ANSWER, version);
  Bytes corrupted = good;
  corrupted[corrupted.size() - 2] += 1;  // low checksum byte (no 0xEE in this record)
  // These three bytes stand for the noise that SetNoiseBeforeAnswer(3) puts ahead of an otherwise
  // good frame.
  Bytes noisy = {0x30, 0x31, 0x32};
  noisy.insert(noisy.end(), good.begin(), good.end());

  const struct {
    const char* name;
    std::function<void(SimulatedDevice&)> fault;
    Bytes expected;  // empty: no answer
  } cases[] = {
      {"silent", [](SimulatedDevice& d) { d.SetSilent(true); }, {}},
      {"drop", [](SimulatedDevice& d) { d.DropNextFrames(1); }, {}},
      {"noise", [](SimulatedDevice& d) { d.SetNoiseBeforeAnswer(3); }, noisy},
      {"corrupt", [](SimulatedDevice& d) { d.CorruptNextAnswerChecksums(1); }, corrupted},
      {"checksum error", [](SimulatedDevice& d) { d.ReplyChecksumErrorToNextFrames(1); },
       Frame(CHECKSUM_ER, {})},
      {"other code", [](SimulatedDevice& d) { d.OverrideNextAnswerCodes(1, 0xB3); },
       Frame(0xB3, version)},
      {"short", [](SimulatedDevice& d) { d.ShortenNextAnswers(1, 3); },
       Frame(GET_VER_ANSWER, shortVersion)},
      {"oversized", [](SimulatedDevice& d) { d.OversizeNextAnswers(1, 253); },
       SimFrameEncoder::Encode(GET_VER_ANSWER, 253, oversized)},
      {"raw", [](SimulatedDevice& d) { d.QueueRawAnswer({0xEE, 0xA0, 0x00, 0xEE, 0xB3}); },
       {0xEE, 0xA0, 0x00, 0xEE, 0xB3}},
  };
  // Faults are cleared first because silence and noise are settings rather than counts, and they
  // would otherwise carry into the next case.
  for (const auto& c : cases) {
    device.ClearFaults();
    c.fault(device);
    Query(GET_VER);
    // For "silent" and "drop" nothing is awaited, so the answer counter is not raised for them.
    EXPECT_EQ(Answer(!c.expected.empty()), c.expected) << c.name;
    // Silence and noise stay in force, so a second query would be shaped again. Only the one-shot
    // faults are checked for a clean follow-up.
    if (c.name != std::string("silent") && c.name != std::string("noise")) {
      Query(GET_VER);  // a one-shot fault is used up
      EXPECT_EQ(Answer(), good) << c.name << " (next answer)";
    }
  }
}

TEST_F(SimulatedDeviceTest, EndlessAnswerStopsWhenSwitchedOff) {
  device.SetEndlessAnswer(true, {0xEE, 0xB0});
  Query(GET_VER);
  // 2000 bytes sent proves the endless stream is running before it is switched off.
  ASSERT_TRUE(device.WaitForBytesSent(2000, 5s));
  device.SetEndlessAnswer(false);
  // The bound only checks that the stream stopped. The second drain being empty shows nothing more
  // follows.
  const Bytes tail = Answer(false);  // drains what was queued
  EXPECT_LT(tail.size(), 200000u);
  EXPECT_TRUE(Answer(false).empty());
  Query(GET_VER);
  EXPECT_EQ(Answer(), Frame(GET_VER_ANSWER, device.Version().ApplicationBytes()));
}

TEST_F(SimulatedDeviceTest, PacingKeepsTheWireTimeOfBothDirections) {
  device.SetLineRatePacing(true);
  const Bytes query = Frame(GET_VER, {});
  const Bytes answer = Frame(GET_VER_ANSWER, device.Version().ApplicationBytes());
  // This is the wire time of both frames at BYTE_TIME per byte.
  const auto wire = SimulatedDevice::BYTE_TIME * (query.size() + answer.size());
  ASSERT_EQ(port.SetReadTimeout(1000), "");
  // Three rounds check that every exchange is paced, not just the first one.
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    Send(query);
    Bytes received(answer.size());
    uint32_t got = 0;
    // The read asks for exactly the answer's length, so it returns once the whole paced answer has
    // arrived, within the 1000 ms timeout.
    ASSERT_EQ(port.Read(received.data(), static_cast<uint32_t>(received.size()), got), "");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(got, answer.size());
    EXPECT_EQ(received, answer);
    EXPECT_GE(elapsed, wire);
    // Only that pacing does not run away (ten times the wire time); the
    // benchmarks report the real figure, a busy machine adds its own delays.
    EXPECT_LT(elapsed, 10 * wire + test_time::Scaled(250ms))
        << std::chrono::duration<double, std::milli>(elapsed).count() << " ms against a wire time of "
        << std::chrono::duration<double, std::milli>(wire).count();
  }
}

TEST_F(SimulatedDeviceTest, AnswerDelayComesOnTopOfTheFrame) {
  // The delay is expected on top of the frame's own time. Reading only the first byte measures
  // when the answer starts.
  device.SetAnswerDelay(150ms);
  ASSERT_EQ(port.SetReadTimeout(1000), "");
  const auto start = std::chrono::steady_clock::now();
  Query(GET_VER);
  uint8_t first;
  uint32_t got = 0;
  ASSERT_EQ(port.Read(&first, 1, got), "");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(got, 1u);
  EXPECT_GE(elapsed, 150ms);
  EXPECT_LT(elapsed, 150ms + test_time::Scaled(350ms));  // the delay and a busy machine's stall
}

TEST_F(SimulatedDeviceTest, ReplugMovesThePortMapEntry) {
  // LinkAsPort(9) creates the COM9 entry in the port map folder, pointing at the current slave
  // path.
  ASSERT_EQ(device.LinkAsPort(9), "");
  const std::string entry = std::string(PortMap::Folder().fn_str()) + "/COM9";
  const std::string before = device.SlavePath();
  device.Unplug();
  EXPECT_FALSE(device.IsPlugged());
  // Replugging gives a new slave path, and the same COM9 entry must now resolve to it.
  ASSERT_EQ(device.Replug(), "");
  EXPECT_TRUE(device.IsPlugged());
  EXPECT_NE(device.SlavePath(), before);
  EXPECT_EQ(PortMap::ResolvedDevice(entry), PortMap::ResolvedDevice(device.SlavePath()));

  TComPort replugged;
  // The device is opened by its port name rather than its slave path, so this goes through the
  // moved entry.
  ASSERT_EQ(replugged.Open(device.PortName(), 19200, 8, 0, 0), "");
  ASSERT_EQ(replugged.SetReadTimeout(300), "");
  const Bytes query = Frame(GET_VER, {});
  ASSERT_EQ(replugged.Write(query.data(), static_cast<uint32_t>(query.size())), "");
  // Only the device's count of answers sent is checked; nothing is read back from the line.
  EXPECT_TRUE(device.WaitForAnswersSent(1, 2s));
}

// The entry exists while the device lives and is gone once its destructor has run.
TEST(SimulatedDeviceLinkTest, TheEntryGoesWithTheDevice) {
  const std::string entry = std::string(PortMap::Folder().fn_str()) + "/COM11";
  {
    SimulatedDevice device;
    ASSERT_EQ(device.LinkAsPort(11), "");
    EXPECT_EQ(access(entry.c_str(), F_OK), 0);
  }
  EXPECT_NE(access(entry.c_str(), F_OK), 0);
}

// A device kind adds its own command through the hook.
class StatusDevice : public SimulatedDevice {
 public:
  // Passing false to the base and calling Start() here means the device starts once this object is
  // complete, so calls to the hook reach this override. Stop() likewise runs before this part is
  // destroyed.
  StatusDevice() : SimulatedDevice(false) { Start(); }
  ~StatusDevice() override { Stop(); }

 protected:
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override {
    // Command 214 gets code 182 with eight bytes. Anything else falls back to the base handling.
    if (frame.command == 214) return SimAnswer{182, {1, 2, 3, 4, 5, 6, 7, 8}};
    return SimulatedDevice::HandleApplicationCommand(frame);
  }
};

TEST(SimulatedDeviceHookTest, DerivedKindAnswersItsCommandsAndKeepsTheRest) {
  StatusDevice device;
  TComPort port;
  ASSERT_EQ(port.Open(device.SlavePath(), 19200, 8, 0, 0), "");
  // Both queries are written before any waiting. Reading exactly one status frame's length then
  // shows that the answer to 214 comes first.
  for (const uint8_t command : Bytes{214, GET_VER}) {
    const Bytes query = SimFrameEncoder::Encode(command, 0, {});
    ASSERT_EQ(port.Write(query.data(), static_cast<uint32_t>(query.size())), "");
  }
  EXPECT_TRUE(device.WaitForAnswersSent(2, 2s));
  const Bytes status = SimFrameEncoder::Encode(182, 8, {1, 2, 3, 4, 5, 6, 7, 8});
  Bytes buffer(status.size());
  uint32_t got = 0;
  ASSERT_EQ(port.Read(buffer.data(), static_cast<uint32_t>(buffer.size()), got), "");
  EXPECT_EQ(buffer, status);
}

// ---------------------------------------------------------------- band decoder

using SimulatedBandDecoderTest = DeviceLineTest<SimulatedBandDecoder>;

// The caller keeps offset + count within the vector; nothing here checks the bounds.
Bytes Slice(const Bytes& bytes, size_t offset, size_t count) {
  return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

TEST(SimulatedBandDecoderBlock, FactoryBlockAtItsOffsets) {
  const Bytes block = SimulatedBandDecoder::DefaultConfigBlock();
  // The 242-byte size also sets the limit that the READ_CONF past the end relies on below.
  ASSERT_EQ(block.size(), 242u);
  struct Field {
    size_t offset;
    Bytes bytes;
  };
  const Field fields[] = {
      {0, {0x00, 0x00, 0x00, 0x03, 0x05, 0x00, 0x00, 0x00}},  // rig link, flags, reserved, split
      {8, {0x40, 0x77, 0x1B, 0x00, 0x80, 0x84, 0x1E, 0x00}},  // 160 m: 1800000, 2000000 Hz
      {80, {0x80, 0xF0, 0xFA, 0x02, 0x80, 0xF9, 0x37, 0x03}}, // 6 m: 50000000, 54000000 Hz
      {88, {0x90, 0x3A, 0x1C, 0x00}},                         // 160 m split: 1850000 Hz
      {128, {0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00}},  // 160 m on 1, 80 m on 2
      {164, {0x00, 0x02, 0x00, 0x02}},                        // 6 m on output 10
      {168, {0xFF, 0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00}},  // rig, switch, flags, interface
      {176, {0x00, 0x00, 0x00, 0x00}},
      {180, {0x50, 0x54, 0x51, 0x00, 0x60, 0x75, 0x52, 0x00}},  // 60 m: 5330000, 5404000 Hz
      {188, {0xD8, 0xE4, 0x51, 0x00, 0x00, 0x02, 0x00, 0x02}},  // 60 m split, output 10
      {196, {0x00, 0x1A}},                                    // hot switch protection 26 ms
      {198, {0x01, 0x00, 0x01, 0x00}},                        // 160 m sub-vectors 2 and 3
      {238, {0x00, 0x02, 0x00, 0x02}},                        // 60 m sub-vectors 2 and 3
  };
  // The offset is streamed into a failure message so that a mismatch names its field.
  for (const Field& field : fields)
    EXPECT_EQ(Slice(block, field.offset, field.bytes.size()), field.bytes) << field.offset;
}

TEST_F(SimulatedBandDecoderTest, ReadsWritesAndRestartsLikeTheDevice) {
  EXPECT_EQ(device.Config(), SimulatedBandDecoder::DefaultConfigBlock());
  Query(GET_VER);
  const Bytes version = Answer();
  // The expected answer length is spelled out as the sum of its parts rather than as a single
  // number.
  ASSERT_EQ(version.size(), 1u + 2 + 13 + 2);
  EXPECT_EQ(version[3 + 2], PT_ZEL);  // product type
  EXPECT_EQ(version[3 + 8], PT_ZEL);  // the application's product type

  // Reading all 242 bytes from address 0 returns the two address bytes followed by the whole
  // factory block.
  Query(READ_CONF, {0x00, 0x00, 242});
  Bytes expected{0x00, 0x00};
  const Bytes block = SimulatedBandDecoder::DefaultConfigBlock();
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(Answer(), Frame(READ_CONF_ANSWER, expected));

  // Every data byte is 0xEE, so every byte must come through the device's doubled-byte handling
  // intact.
  Bytes written(242, 0xEE);
  written.insert(written.begin(), {0x00, 0x00});
  Query(WRITE_CONF, written);
  EXPECT_EQ(Answer(), Frame(WRITE_CONF_OK, {}));
  EXPECT_EQ(device.Config(), Bytes(242, 0xEE));
  Query(RESTART_APPL);
  EXPECT_EQ(Answer(), Frame(RESTART_APPL_OK, {}));
  EXPECT_EQ(device.RestartCount(), 1);
  // Nothing past the 242 bytes.
  Query(READ_CONF, {0xF0, 0x00, 4});
  EXPECT_EQ(Answer(), Frame(UNDEF_COM, {}));
}

TEST_F(SimulatedBandDecoderTest, EndOfReadAnsweredOrIgnoredOnDemand) {
  Query(END_OF_PC2CPU);
  EXPECT_EQ(Answer(), Frame(END_OF_PC2CPU_OK, {}));

  device.SetAnswersEndOfRead(false);
  EXPECT_FALSE(device.AnswersEndOfRead());
  Query(END_OF_PC2CPU);
  // No answer is expected, so the wait is on the frame log instead.
  ASSERT_TRUE(device.WaitForFrames(2, 2s));
  // The next command is answered as usual, and nothing came before its answer.
  Query(RESTART_APPL);
  // Answer() now waits for a second answer. This works because the ignored END_OF_PC2CPU sent
  // none, which AnswersSent() confirms.
  EXPECT_EQ(Answer(), Frame(RESTART_APPL_OK, {}));
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 2u);
  EXPECT_EQ(device.AnswersSent(), 2u);
}

TEST(SimulatedDeviceFactoryTest, ProductTypeOneIsABandDecoder) {
  // PT_ZEL yields a band decoder, and the third argument becomes its serial number.
  const std::unique_ptr<SimulatedDevice> device = MakeSimulatedDevice(PT_ZEL, false, 0x0203);
  EXPECT_NE(dynamic_cast<SimulatedBandDecoder*>(device.get()), nullptr);
  EXPECT_EQ(device->Config(), SimulatedBandDecoder::DefaultConfigBlock());
  EXPECT_EQ(device->Version().serial_number, 0x0203);
  EXPECT_EQ(device->Version().appl_product_type, PT_ZEL);
}

}  // namespace
