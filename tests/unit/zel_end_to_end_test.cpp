// The band decoder driver against a simulated band decoder over a real serial
// line: configuration read with the burst and the end-of-read exchange, write
// with restart, the firmware gate, refusals, and answers that must not be taken.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Zel_device.h"
#include "refusal_check.h"
#include "sim_frame_codec.h"
#include "simulated_band_decoder.h"
#include "simulated_stack_switch.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

const char* const GATE_1_8 =
    "This application will not work with the current firmware Zel v1.8.\n"
    "Upgrade firmware to version 2.0 (Zel_release_02_00.cbl) or later.";
// Suffix expected after "Reading from device unsuccessful\n" when every READ_CONF attempt, the
// first and each retry, ends without a usable block.
const char* const COMMUNICATION_ERROR =
    "Error code: 2, communication error.\n"
    "Check connection to device and port setting. Then try again.";

// Gives the configuration's bytes in the same layout the driver writes: it builds a write query
// and copies its CFG_SIZE config bytes. A record can then be compared with the simulator's memory
// byte for byte, as in BlockOf(read) == stored.
Bytes BlockOf(const TConfiguration_Zel& configuration) {
  TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(configuration);
  return Bytes(query.ConfigBytes(), query.ConfigBytes() + TReadConfQuery_Zel::CFG_SIZE);
}

// Turns driver results into std::string so they compare with "" and with std::string texts, and a
// failing check prints readable text.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class ZelEndToEndTest : public ::testing::Test {
 protected:
  // ASSERT here ends the test before any exchange if the simulator could not be set up or linked
  // to a port. Without it, a test would report protocol failures that are really setup failures.
  void SetUp() override {
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(6), "");
  }

  // Each test gets a fresh simulator. Unless SetConfig changes it, it holds DefaultConfigBlock,
  // which is what the read at 104 expects to get back.
  SimulatedBandDecoder device;
  TProtocol_Zel protocol;
};

TEST_F(ZelEndToEndTest, ReadWithBurstAndEndOfRead) {
  // The factory block with a few fields changed where the device keeps them.
  Bytes stored = SimulatedBandDecoder::DefaultConfigBlock();
  // The split mask is two bytes with the low byte first: byte 6 = 0x01, byte 7 = 0x04 gives
  // 0x0401, the value checked at 63.
  stored[6] = 0x01;   // split mask 0x0401: 160 m and 60 m
  stored[7] = 0x04;
  stored[4] = 0x00;   // no 4-bit band data, no CW/PTT source
  stored[197] = 40;   // hot switch protection, ms
  // Only the third byte of the word at 180..183 changes. With the factory bytes around it, the
  // word reads 0x00525450 = 5395536, which is what GetLowBandBoundary(10) must return.
  stored[182] = 0x52; // 60 m low boundary 5395536 Hz
  device.SetConfig(0, stored);

  TConfiguration_Zel read;
  ASSERT_EQ(Utf8(protocol.ReadCfgFromDevice(device.PortName(), &read)), "");

  EXPECT_TRUE(read.IsJustRead());
  EXPECT_EQ(BlockOf(read), stored);
  EXPECT_EQ(read.GetSplitMask(), 0x0401);
  EXPECT_EQ(read.GetHotSwitchProtTime(), 40);
  EXPECT_EQ(read.GetLowBandBoundary(10), 0x00525450u);
  // One burst before the version query, the block, then the end of the read.
  EXPECT_EQ(device.InterrogationCount(), 1);
  // The read query's payload is two zero bytes and the length 242, the block size used throughout
  // this file.
  EXPECT_EQ(Commands(device), (Bytes{GET_VER, READ_CONF, END_OF_PC2CPU}));
  EXPECT_EQ(device.Frames()[1].payload, (Bytes{0x00, 0x00, 242}));
  // A read must never restart the device; only a write does.
  EXPECT_EQ(device.RestartCount(), 0);
}

TEST_F(ZelEndToEndTest, WriteStoresTheBlockAndRestartsOnce) {
  TConfiguration_Zel configuration;
  // Rig code 74 is shown as "Icom IC-756 ProIII" by the summary tests.
  configuration.SetRigType(74);  // "Icom IC-756 ProIII"
  configuration.SetBandSplit(3, true);
  configuration.SetSplitFrequency(3, 10125000);
  configuration.SetHotSwitchProtTime(55);

  ASSERT_EQ(Utf8(protocol.WriteCfgToDevice(device.PortName(), &configuration)), "");

  // IsJustWritten is expected only after a write that succeeded.
  EXPECT_TRUE(configuration.IsJustWritten());
  const Bytes memory = device.Config();
  EXPECT_EQ(memory, BlockOf(configuration));
  EXPECT_EQ(memory[197], 55);
  // 10125000 Hz = 0x009A7EC8 at the 30 m split frequency.
  EXPECT_EQ(Bytes(memory.begin() + 100, memory.begin() + 104), (Bytes{0xC8, 0x7E, 0x9A, 0x00}));
  // Exactly one block write and one restart per write call, with one interrogation burst for the
  // whole session.
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  EXPECT_EQ(device.RestartCount(), 1);
  EXPECT_EQ(device.InterrogationCount(), 1);
  // A write ends with the restart, not with the end-of-read exchange.
  EXPECT_EQ(Commands(device), (Bytes{GET_VER, WRITE_CONF, RESTART_APPL}));
  // The write payload is the two zero bytes seen in the read query, followed by the 242-byte
  // block: 2 + 242 = 244.
  const Bytes written = device.Frames()[1].payload;
  ASSERT_EQ(written.size(), 244u);
  EXPECT_EQ(written[0], 0x00);
  EXPECT_EQ(written[1], 0x00);
}

TEST_F(ZelEndToEndTest, ReadSucceedsWhenTheEndOfReadIsNeverAnswered) {
  // The simulator stays silent on END_OF_PC2CPU.
  device.SetAnswersEndOfRead(false);
  TConfiguration_Zel read;
  // A value other than the default, so that a read which left the record untouched would fail the
  // block comparison at 107.
  read.SetHotSwitchProtTime(99);

  ASSERT_EQ(Utf8(protocol.ReadCfgFromDevice(device.PortName(), &read)), "");

  EXPECT_TRUE(read.IsJustRead());
  EXPECT_EQ(BlockOf(read), SimulatedBandDecoder::DefaultConfigBlock());
  // Asked once, never again.
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 1u);
  EXPECT_EQ(Commands(device), (Bytes{GET_VER, READ_CONF, END_OF_PC2CPU}));
}

TEST_F(ZelEndToEndTest, BlockOfPrefixBytesRoundTrips) {
  // Every byte doubled on the wire, both ways.
  device.SetConfig(0, Bytes(242, 0xEE));
  TConfiguration_Zel read;
  ASSERT_EQ(Utf8(protocol.ReadCfgFromDevice(device.PortName(), &read)), "");
  // Two 0xEE bytes make the mask 0xEEEE, and four make the split frequency 0xEEEEEEEE. Any byte
  // lost or left doubled on the wire would change these values.
  EXPECT_EQ(read.GetSplitMask(), 0xEEEE);
  EXPECT_EQ(read.GetSplitFrequency(10), 0xEEEEEEEEu);

  // The memory is reset to the default, so the write must overwrite every byte for the comparison
  // at 125 to hold.
  device.SetConfig(0, SimulatedBandDecoder::DefaultConfigBlock());
  ASSERT_EQ(Utf8(protocol.WriteCfgToDevice(device.PortName(), &read)), "");
  Bytes expected(242, 0xEE);
  expected[5] = 0x00;  // the reserved byte is written as 0
  EXPECT_EQ(device.Config(), expected);
}

TEST_F(ZelEndToEndTest, ShortBlockWithGoodChecksumLeavesTheConfigurationAlone) {
  // Every READ_CONF is answered with a well-formed frame one byte short.
  device.QueueRawAnswer(SimFrameEncoder::Encode(
      SimAnswer{GET_VER_ANSWER, device.Version().ApplicationBytes()}));
  // The payload is 2 + 241 = 243 bytes, one short of the 244 a full block answer carries, yet it
  // is encoded as a well-formed frame.
  Bytes shortPayload{0x00, 0x00};
  shortPayload.resize(2 + 241, 0x42);
  // Queues 1 + CFG_RETRIES short answers: one for the first attempt and one for each retry, the
  // count checked at 145.
  for (int i = 0; i <= TProtocol_Zel::CFG_RETRIES; ++i)
    device.QueueRawAnswer(SimFrameEncoder::Encode(SimAnswer{READ_CONF_ANSWER, shortPayload}));
  TConfiguration_Zel configuration;
  // A value other than the default, kept in `before`, so SameFieldsAs catches any partial copy of
  // a short block into the record.
  configuration.SetHotSwitchProtTime(77);
  const TConfiguration_Zel before = configuration;

  const wxString result = protocol.ReadCfgFromDevice(device.PortName(), &configuration);

  EXPECT_EQ(Utf8(result), std::string("Reading from device unsuccessful\n") + COMMUNICATION_ERROR);
  EXPECT_TRUE(configuration.SameFieldsAs(before));
  EXPECT_FALSE(configuration.IsJustRead());
  EXPECT_EQ(device.CountFrames(READ_CONF), 1u + TProtocol_Zel::CFG_RETRIES);
  // A failed read never sends the end-of-read exchange.
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 0u);
}

TEST_F(ZelEndToEndTest, StatusAndEventsPutNothingOnTheLine) {
  TComPort port;
  ASSERT_EQ(port.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0), "");
  TStatus status;
  TEvent event(3);
  // Both calls must succeed without sending any byte. The exact raw stream compared at 166 proves
  // nothing else went out.
  EXPECT_EQ(Utf8(protocol.GetStatusFromDevice(port, &status)), "");
  EXPECT_EQ(Utf8(protocol.SendEventToDevice(port, &event)), "");
  // A version read afterwards: the line carries its exchange and nothing before it.
  TVersion version;
  ASSERT_EQ(Utf8(protocol.ReadVersion(port, version, 0)), "");
  port.Close();
  // The expected stream is the interrogation burst, then a GET_VER frame and an END_OF_PC2CPU
  // frame, each with an empty payload. Any extra byte from the status or event call breaks the
  // equality.
  Bytes expected = SimulatedDevice::InterrogationBurst();
  for (const uint8_t command : Bytes{GET_VER, END_OF_PC2CPU}) {
    const Bytes frame = SimFrameEncoder::Encode(command, 0, {});
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  // Waits up to 2 s for the expected number of bytes, so the comparison does not run before the
  // line has delivered them.
  ASSERT_TRUE(device.WaitForRawBytes(expected.size(), 2s));
  EXPECT_EQ(device.ReceivedBytes(), expected);
}

// ---------------------------------------------------------------- firmware gate

struct GateCase {
  const char* name;
  // Application version, minor and major: 8 and 1 make 1.8.
  uint8_t minor;
  uint8_t major;
  bool write;
  // Empty means the call must succeed. The refusal checks at 196..198 then do not apply.
  std::string expected;
};

// Inherits ZelEndToEndTest, so each case runs the same SetUp that links the simulator.
class ZelFirmwareGateTest : public ZelEndToEndTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ZelFirmwareGateTest, OnlyVersionsFromTwoOnAndBeforeOnePointEight) {
  const GateCase& c = GetParam();
  // Starts from the band decoder's own version record and changes only the application version, so
  // the version is the one thing the gate can react to.
  SimVersionRecord version = SimVersionOfProduct(PT_ZEL);
  version.appl_ver_minor = c.minor;
  version.appl_ver_major = c.major;
  device.SetVersion(version);
  TConfiguration_Zel configuration;
  configuration.SetHotSwitchProtTime(77);
  const TConfiguration_Zel before = configuration;

  const wxString result = c.write ? protocol.WriteCfgToDevice(device.PortName(), &configuration)
                                  : protocol.ReadCfgFromDevice(device.PortName(), &configuration);

  EXPECT_EQ(Utf8(result), c.expected);
  if (c.expected.empty()) return;
  EXPECT_TRUE(configuration.SameFieldsAs(before));
  // A refused call stops after the version exchange: no burst of block traffic, no write, no
  // end-of-read.
  EXPECT_EQ(Commands(device), (Bytes{GET_VER}));
  EXPECT_EQ(device.Config(), SimulatedBandDecoder::DefaultConfigBlock());
}

// The name lambda gives each case its readable name, such as Read_1_7, in test output.
INSTANTIATE_TEST_SUITE_P(
    Versions, ZelFirmwareGateTest,
    ::testing::Values(
        GateCase{"ReadRefused_1_8", 8, 1, false,
                 std::string("Reading from device unsuccessful\n") + GATE_1_8},
        GateCase{"WriteRefused_1_8", 8, 1, true,
                 std::string("Writing to device unsuccessful\n") + GATE_1_8},
        GateCase{"Read_1_7", 7, 1, false, ""},
        GateCase{"Read_2_0", 0, 2, false, ""}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- refusals

class ZelRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ZelRefusalTest, LeavesDeviceAndConfigurationAlone) {
  ExpectRefusalLeavesDeviceAndConfigurationAlone<TProtocol_Zel, TConfiguration_Zel>(GetParam(), 8);
}

// Two ways to refuse, each for read and write: a device answering as another product (PT_QDR), and
// the band decoder's product with the first flag set, which the case names call bootloader.
INSTANTIATE_TEST_SUITE_P(
    Devices, ZelRefusalTest,
    ::testing::Values(
        RefusalCase{"StackSwitchRead", PT_QDR, false, false,
                    std::string("Reading from device unsuccessful\n") + MISMATCH},
        RefusalCase{"StackSwitchWrite", PT_QDR, false, true,
                    std::string("Writing to device unsuccessful\n") + MISMATCH},
        RefusalCase{"BootloaderRead", PT_ZEL, true, false,
                    std::string("Reading from device unsuccessful\n") + NO_FIRMWARE},
        RefusalCase{"BootloaderWrite", PT_ZEL, true, true,
                    std::string("Writing to device unsuccessful\n") + NO_FIRMWARE}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
