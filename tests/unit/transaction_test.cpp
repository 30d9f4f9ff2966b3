// Exchanges with retries, the device-kind check, configuration reads and
// writes, version reads and the port-name entry points, against a simulated
// device through the real serial line.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <unistd.h>
#include <wx/filename.h>

#include "Nxx_device.h"
#include "deadline.h"
#include "port_map.h"
#include "simulated_device.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// These are the texts that failure messages must end with or equal exactly.
constexpr const char* NO_RESPONSE =
    "device doesn't respond.\nCheck connection to device and port setting. Then try again.";
constexpr const char* COMMUNICATION_ERROR =
    "communication error.\nCheck connection to device and port setting. Then try again.";

// A configuration of 16 bytes at address 0, standing in for a device kind.
class BlockConfiguration : public TConfiguration {
 public:
  // The 16 bytes start at zero, so a write of an untouched configuration sends zeros.
  uint8_t bytes[16] = {};
};

// The two using-declarations make the protected read and write callable from the tests.
class TestProtocol : public TProtocol {
 public:
  explicit TestProtocol(uint8_t productType) : TProtocol(productType) {}
  using TProtocol::ReadCfgFromDevice;
  using TProtocol::WriteCfgToDevice;

  // It reads 16 bytes from address 0 with four retries. The block is copied only when the result
  // is empty, so a failed read leaves the configuration untouched.
  wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) override {
    TReadConfQuery query(0, 16);
    TReadConfAnswer answer(16);
    const wxString result = ReadCfgAnswerFromDevice(port, &query, &answer, true, 4);
    if (result.empty())
      std::copy_n(answer.ConfigBytes(), 16, static_cast<BlockConfiguration*>(configuration)->bytes);
    return result;
  }
  // It writes the 16 bytes to address 0 with four retries, which the refused-write test shows
  // means five attempts.
  wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) override {
    TWriteConfQuery query(0, 16);
    std::copy_n(static_cast<BlockConfiguration*>(configuration)->bytes, 16, query.ConfigBytes());
    return WriteCfgQueryToDevice(port, &query, true, 4);
  }
  // These two report success without touching the port.
  wxString GetStatusFromDevice(TComPort, TStatus*) override { return wxString(); }
  wxString SendEventToDevice(TComPort, TEvent*) override { return wxString(); }
};

// A device whose application ignores some commands.
class DeafDevice : public SimulatedDevice {
 public:
  // The base is built with false and started here, so the device runs with this override in place.
  // It is stopped in the destructor before this part goes.
  explicit DeafDevice(std::initializer_list<uint8_t> ignored) : SimulatedDevice(false), ignored(ignored) {
    Start();
  }
  ~DeafDevice() override { Stop(); }

 protected:
  // An ignored command is answered with UNDEF_COM, not with silence, so it counts as a refusal and
  // the caller retries.
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override {
    for (uint8_t code : ignored)
      if (frame.command == code) return SimAnswer{UNDEF_COM, {}};
    return SimulatedDevice::HandleApplicationCommand(frame);
  }

 private:
  std::vector<uint8_t> ignored;
};

// The first argument fills product_type and the second appl_product_type. The version defaults to
// 2.1.
SimVersionRecord Version(uint8_t productType, uint8_t applProductType, uint8_t major = 2,
                         uint8_t minor = 1) {
  SimVersionRecord v;
  v.product_type = productType;
  v.appl_product_type = applProductType;
  v.appl_ver_major = major;
  v.appl_ver_minor = minor;
  return v;
}

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(device.SetupError(), "");
    OpenPort(device);
  }
  void TearDown() override { port.Close(); }

  // Tests that switch devices call this again after closing the port, to open the new device's
  // slave path.
  void OpenPort(SimulatedDevice& simulated) {
    ASSERT_EQ(port.Open(wxString(simulated.SlavePath()), DEVICE_BAUD_RATE, 8, 0, 0), "");
    // Short time-outs keep the failing cases quick; the rules stay the same.
    // Long enough that a busy machine's stall does not turn an answer into silence.
    ASSERT_EQ(port.SetReadTimeout(static_cast<uint32_t>(ReadTimeout().count())), "");
  }

  // Scaled by test_time, so the read timeout and the expected durations grow together on a slow
  // machine.
  static std::chrono::milliseconds ReadTimeout() { return test_time::Scaled(250ms); }

  SimulatedDevice device;
  TComPort port;
  // This driver is for PT_QDR, which the compatibility cases treat as the kind matching product
  // type 2.
  TestProtocol stackSwitch{PT_QDR};
};

TEST_F(TransactionTest, SilentDeviceIsAskedRetriesPlusOneTimes) {
  device.SetSilent(true);
  TGetVerQuery query;
  TGetVerAnswer answer;
  const auto start = Clock::now();
  bool answered = true;
  // Five receive time-outs and four drains of one time-out each.
  EXPECT_TRUE(test_time::RunWithDeadline([&] { answered = stackSwitch.Talk(port, &query, &answer, true, 4); },
                                         10s, "an exchange with a silent device"));
  // The 50 ms of slack lets the measured time fall just short of nine timeouts.
  EXPECT_GE(Clock::now() - start, 9 * ReadTimeout() - 50ms);
  EXPECT_FALSE(answered);
  // With four retries the query goes out five times, and each attempt is preceded by a burst.
  EXPECT_EQ(device.CountFrames(GET_VER), 5u);
  EXPECT_EQ(device.InterrogationCount(), 5);
  EXPECT_EQ(answer.receiveError, RX_NO_RESPONSE);

  TVersion version;
  // With one retry the message carries error code 1.
  EXPECT_EQ(stackSwitch.ReadVersion(port, version, 1),
            wxString("Reading from device unsuccessful\nError code: 1, ") + NO_RESPONSE);
}

TEST_F(TransactionTest, BurstPrecedesTheQueryOnTheWire) {
  TVersion version;
  // Zero retries means a single attempt, so the received bytes hold exactly one burst-and-query
  // pair at the front.
  ASSERT_EQ(stackSwitch.ReadVersion(port, version, 0), "");
  const std::vector<uint8_t> bytes = device.ReceivedBytes();
  const std::vector<uint8_t>& burst = SimulatedDevice::InterrogationBurst();
  ASSERT_EQ(burst.size(), 24u);
  ASSERT_GE(bytes.size(), 29u);
  EXPECT_TRUE(std::equal(burst.begin(), burst.end(), bytes.begin()));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 24, bytes.begin() + 29),
            (std::vector<uint8_t>{0xEE, 0xD3, 0x00, 0xD3, 0x00}));
}

TEST_F(TransactionTest, RecoversFromLineFaults) {
  struct Case {
    const char* name;
    std::function<void(SimulatedDevice&)> fault;
    size_t framesSent;
  };
  // framesSent counts GET_VER frames for each case. Noise and a 50 ms delay cost no retry, a
  // one-shot fault costs one, and two dropped frames cost two.
  const Case cases[] = {
      {"noise", [](SimulatedDevice& d) { d.SetNoiseBeforeAnswer(10); }, 1},
      {"corruptedChecksum", [](SimulatedDevice& d) { d.CorruptNextAnswerChecksums(1); }, 2},
      {"deviceSawBadChecksum", [](SimulatedDevice& d) { d.ReplyChecksumErrorToNextFrames(1); }, 2},
      {"dropped", [](SimulatedDevice& d) { d.DropNextFrames(2); }, 3},
      {"oversizedLength", [](SimulatedDevice& d) { d.OversizeNextAnswers(1); }, 2},
      {"shortAnswer", [](SimulatedDevice& d) { d.ShortenNextAnswers(1, 3); }, 2},
      {"delayed", [](SimulatedDevice& d) { d.SetAnswerDelay(50ms); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.ClearFaults();
    // The log is cleared so that each case's frame count starts at zero.
    device.ClearLog();
    c.fault(device);
    TVersion version;
    EXPECT_EQ(stackSwitch.ReadVersion(port, version, 4), "");
    EXPECT_EQ(version.serial_number, device.Version().serial_number);
    EXPECT_EQ(device.CountFrames(GET_VER), c.framesSent);
  }
}

TEST_F(TransactionTest, PersistentFaultsEndAsCommunicationErrors) {
  // Ten faulty answers outlast the three attempts that two retries give.
  const std::function<void(SimulatedDevice&)> faults[] = {
      [](SimulatedDevice& d) { d.OversizeNextAnswers(10); },
      [](SimulatedDevice& d) { d.ShortenNextAnswers(10, 1); },
      [](SimulatedDevice& d) { d.CorruptNextAnswerChecksums(10); },
  };
  for (const auto& fault : faults) {
    device.ClearFaults();
    fault(device);
    TVersion version;
    const wxString result = stackSwitch.ReadVersion(port, version, 2);
    EXPECT_TRUE(result.StartsWith("Reading from device unsuccessful\n")) << result;
    EXPECT_TRUE(result.EndsWith(COMMUNICATION_ERROR)) << result;
  }
}

TEST_F(TransactionTest, EndlessTalkerCannotHoldTheCaller) {
  // A device that answers every frame with checksum errors, without end.
  device.SetEndlessAnswer(true, SimFrameEncoder::Encode(SimAnswer{CHECKSUM_ER, {}}));
  TGetVerQuery query;
  TGetVerAnswer answer;
  bool answered = true;
  // RunWithDeadline bounds the exchange at ten seconds. Even one retry must end rather than keep
  // reading the stream.
  EXPECT_TRUE(test_time::RunWithDeadline([&] { answered = stackSwitch.Talk(port, &query, &answer, false, 1); },
                                         10s, "an exchange with an endless talker"));
  EXPECT_FALSE(answered);
  // The stream is stopped before the fixture closes the port.
  device.SetEndlessAnswer(false);
}

TEST_F(TransactionTest, BootloaderAnswerStopsRetrying) {
  device.SetBootloaderMode(true);
  // The bootloader's answer ends the check after one GET_VER, even though four retries were
  // allowed.
  EXPECT_EQ(stackSwitch.TestCfgCompatibility(port, 4), FIRMWARE_NOT_LOADED_MSG);
  EXPECT_EQ(device.CountFrames(GET_VER), 1u);

  device.ClearLog();
  TVersion version;
  // The version read then falls back to CBL_GET_VER, which marks the XAF values valid and fills
  // bsb.
  ASSERT_EQ(stackSwitch.ReadVersion(port, version, 4), "");
  EXPECT_TRUE(version.XAF_values_valid);
  EXPECT_EQ(version.bsb, device.Version().bsb);
  EXPECT_EQ(device.CountFrames(GET_VER), 1u);
  EXPECT_EQ(device.CountFrames(CBL_GET_VER), 1u);

  BlockConfiguration configuration;
  // The configuration read refuses at the compatibility step, with the same firmware text behind
  // the read-failure prefix.
  EXPECT_EQ(stackSwitch.ReadCfgFromDevice(port, &configuration),
            wxString("Reading from device unsuccessful\n") + FIRMWARE_NOT_LOADED_MSG);
}

TEST_F(TransactionTest, CompatibilityRules) {
  // This builds the expected upgrade text for a given firmware version string.
  const auto gate = [](const char* version) {
    return wxString::Format(
        "This application will not work with the current firmware Zel v%s.\n"
        "Upgrade firmware to version 2.0 (Zel_release_02_00.cbl) or later.",
        version);
  };
  const struct {
    const char* name;
    uint8_t driver;
    SimVersionRecord version;
    wxString expected;
  } cases[] = {
      {"sameKind", PT_QDR, Version(2, 2), ""},
      {"bandDecoderOnStackSwitchDriver", PT_QDR, Version(1, 1), DEVICE_MISMATCH_MSG},
      {"applicationSilentOnKindDeviceNone", PT_QDR, Version(0, 0), ""},
      {"applicationSilentOnKindSame", PT_QDR, Version(2, 0), ""},
      {"applicationSilentOnKindOther", PT_QDR, Version(1, 0), DEVICE_MISMATCH_MSG},
      {"anyKindDriver", PT_NONE, Version(1, 1), ""},
      {"undefinedKindDriver", PT_UNDEFINED, Version(2, 2), ""},
      {"oldBandDecoderFirmware", PT_ZEL, Version(1, 1, 1, 8), gate("1.8")},
      {"lastGoodOldFirmware", PT_ZEL, Version(1, 1, 1, 7), ""},
      // The gate also looks at the hardware's product type...
      {"gateByHardwareType", PT_NONE, Version(1, 3, 1, 9), gate("1.9")},
      // ...but an application that does not name its kind passes before it.
      {"gateSkippedForSilentApplication", PT_NONE, Version(1, 0, 1, 8), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.SetVersion(c.version);
    // A fresh driver is made for each case because the driver kind differs from case to case.
    TestProtocol driver(c.driver);
    EXPECT_EQ(driver.TestCfgCompatibility(port, 0), c.expected);
  }
}

TEST_F(TransactionTest, EndOfReadOnlyForBandDecoders) {
  TVersion version;
  // A stack-switch version read sends no END_OF_PC2CPU.
  ASSERT_EQ(stackSwitch.ReadVersion(port, version, 0), "");
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 0u);

  // With product types 1 and 1, the version read sends one END_OF_PC2CPU.
  device.SetVersion(Version(1, 1));
  ASSERT_EQ(stackSwitch.ReadVersion(port, version, 0), "");
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 1u);

  TestProtocol bandDecoder(PT_ZEL);
  BlockConfiguration configuration;
  device.SetConfig(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  ASSERT_EQ(bandDecoder.ReadCfgFromDevice(port, &configuration), "");
  EXPECT_EQ(configuration.bytes[15], 16);
  // One after the version query's answer would be wrong: only after the read.
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 2u);
}

TEST_F(TransactionTest, MissingEndOfReadAnswerLeavesTheReadSuccessful) {
  // This device answers END_OF_PC2CPU with UNDEF_COM. That command is sent once without retries,
  // and the read still succeeds.
  DeafDevice bandDecoder({END_OF_PC2CPU});
  bandDecoder.SetVersion(Version(1, 1));
  // The fixture's port is closed and reopened on this device's slave path.
  port.Close();
  OpenPort(bandDecoder);
  TestProtocol driver(PT_ZEL);
  BlockConfiguration configuration;
  EXPECT_EQ(driver.ReadCfgFromDevice(port, &configuration), "");
  EXPECT_EQ(bandDecoder.CountFrames(END_OF_PC2CPU), 1u);
}

// The version answer passes the compatibility test; the configuration
// command itself is refused on every attempt.
TEST_F(TransactionTest, RefusedReadIsReportedWhole) {
  const wxString refused = wxString("Error code: 5, ") + COMMUNICATION_ERROR;
  {
    DeafDevice device({READ_CONF});
    port.Close();
    OpenPort(device);
    BlockConfiguration configuration;
    EXPECT_EQ(stackSwitch.ReadCfgFromDevice(port, &configuration),
              "Reading from device unsuccessful\n" + refused);
    // The single version query passes, and READ_CONF is then tried five times, which is four
    // retries plus one.
    EXPECT_EQ(device.CountFrames(GET_VER), 1u);
    EXPECT_EQ(device.CountFrames(READ_CONF), 5u);
  }
}

// Each refusal of a write costs a drain of the EEPROM's 4 s time-out.
TEST_F(TransactionTest, RefusedWriteIsReportedWhole) {
  const wxString refused = wxString("Error code: 5, ") + COMMUNICATION_ERROR;
  {
    DeafDevice device({WRITE_CONF});
    port.Close();
    OpenPort(device);
    BlockConfiguration configuration;
    EXPECT_EQ(stackSwitch.WriteCfgToDevice(port, &configuration),
              "Writing to device unsuccessful\n" + refused);
    // No write is applied and no restart follows a refused write.
    EXPECT_EQ(device.CountFrames(WRITE_CONF), 5u);
    EXPECT_EQ(device.ConfigWriteCount(), 0);
    EXPECT_EQ(device.RestartCount(), 0);
  }
}

TEST_F(TransactionTest, SilentDeviceFailsTheCompatibilityTestWithItsText) {
  device.SetSilent(true);
  BlockConfiguration configuration;
  EXPECT_EQ(stackSwitch.ReadCfgFromDevice(port, &configuration),
            "Reading from device unsuccessful\nCannot get version information from device.");
  // The version query fails, so the READ_CONF is never sent.
  EXPECT_EQ(device.CountFrames(READ_CONF), 0u);
}

TEST_F(TransactionTest, WriteIsFollowedByRestart) {
  BlockConfiguration configuration;
  for (int i = 0; i < 16; ++i) configuration.bytes[i] = static_cast<uint8_t>(0xE0 + i);  // 0xEE inside
  ASSERT_EQ(stackSwitch.WriteCfgToDevice(port, &configuration), "");
  EXPECT_EQ(device.RestartCount(), 1);
  const std::vector<uint8_t> memory = device.Config();
  // The memory must match the 16 bytes after the doubled 0xEE byte has been undone.
  EXPECT_TRUE(std::equal(configuration.bytes, configuration.bytes + 16, memory.begin()));
  EXPECT_EQ(port.GetReadTimeout(), 4000u);  // raised for the EEPROM write, left so
}

TEST_F(TransactionTest, FailedRestartIsReported) {
  DeafDevice stubborn({RESTART_APPL});
  port.Close();
  OpenPort(stubborn);
  BlockConfiguration configuration;
  const wxString result = stackSwitch.WriteCfgToDevice(port, &configuration);
  EXPECT_TRUE(result.StartsWith("Restarting of device application unsuccessful\nError code: 5, "))
      << result;
  // The write itself went through; only the restart was refused, five times.
  EXPECT_EQ(stubborn.ConfigWriteCount(), 1);
  EXPECT_EQ(stubborn.CountFrames(RESTART_APPL), 5u);
}

TEST_F(TransactionTest, LostLineClosesThePort) {
  device.Unplug();
  TVersion version;
  // With the device unplugged the exchange fails with the no-response text and leaves the port
  // closed. Closing it again still returns an empty result.
  EXPECT_TRUE(stackSwitch.ReadVersion(port, version, 1).EndsWith(NO_RESPONSE));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Close(), "");
}

// No port is opened here: each operation opens and closes the port by its name.
class PortNameTest : public ::testing::Test {
 protected:
  SimulatedDevice device;
  TestProtocol stackSwitch{PT_QDR};
};

TEST_F(PortNameTest, OperationsOpenAndCloseThePortByName) {
  ASSERT_EQ(device.LinkAsPort(7), "");
  const wxString name = device.PortName();
  EXPECT_EQ(name, "\\\\.\\COM7");

  TVersion version;
  ASSERT_EQ(stackSwitch.ReadVersion(name, version), "");
  EXPECT_EQ(version.serial_number, device.Version().serial_number);

  BlockConfiguration configuration;
  device.SetConfig(0, {42});
  ASSERT_EQ(stackSwitch.ReadCfgFromDevice(name, &configuration), "");
  // A successful read sets the just-read flag, and a successful write sets the just-written flag.
  EXPECT_TRUE(configuration.IsJustRead());
  EXPECT_EQ(configuration.bytes[0], 42);

  ASSERT_EQ(stackSwitch.WriteCfgToDevice(name, &configuration), "");
  EXPECT_TRUE(configuration.IsJustWritten());

  // The port was closed after each operation, so anyone may open it now.
  TComPort other;
  EXPECT_EQ(other.Open(name, DEVICE_BAUD_RATE, 8, 0, 0), "");
  other.Close();
}

TEST_F(PortNameTest, FailuresKeepTheFlags) {
  // COM29 is mapped to a device that is not there.
  wxFileName::Mkdir(PortMap::Folder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  // The symlink points at a path that does not exist. The folder is made first, with its parents,
  // so that the link can be created.
  ASSERT_EQ(symlink("/dev/zarvelin-missing-adapter", (PortMap::Folder() + "/COM29").utf8_str()), 0);
  BlockConfiguration configuration;
  configuration.SetJustRead();
  const wxString result = stackSwitch.WriteCfgToDevice("\\\\.\\COM29", &configuration);
  EXPECT_TRUE(result.StartsWith("Can't open \\\\.\\COM29: ")) << result;
  // The open failure leaves the just-read flag as it was set before the call.
  EXPECT_TRUE(configuration.IsJustRead());
}

}  // namespace
