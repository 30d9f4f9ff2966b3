// The stack switch driver against a simulated stack switch controller over a
// real serial line: configuration read and write by port name, refusal of a
// foreign or firmware-less device, status polls, an event on the wire and a
// device block that cannot be decoded. (What the simulated device makes of
// events is the simulator's own matter: sim_stack_switch_test.cpp.)
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Qdr_device.h"
#include "refusal_check.h"
#include "simulated_stack_switch.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

Bytes BlockOf(const TConfiguration_Qdr& configuration) {
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(configuration);
  return Bytes(query.ConfigBytes(), query.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE);
}

class QdrEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(7), "");
  }

  // Opens the line for the exchanges that work on an open port.
  void OpenPort() { ASSERT_EQ(port.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0), ""); }
  void TearDown() override { port.Close(); }

  void Send(const TEvent_Qdr& event) {
    TEvent_Qdr copy = event;
    ASSERT_EQ(protocol.SendEventToDevice(port, &copy), "");
  }
  TStatus_Qdr Poll() {
    TStatus_Qdr status;
    EXPECT_EQ(protocol.GetStatusFromDevice(port, &status), "");
    return status;
  }

  SimulatedStackSwitch device;
  TProtocol_Qdr protocol;
  TComPort port;
};

TEST_F(QdrEndToEndTest, ReadByPortNameDecodesTheDeviceBlock) {
  TConfiguration_Qdr stored;
  stored.SetStackType(TARNIS_STACK_PAIRER);
  stored.SetInhibitTime(300);
  stored.SetCallSign(wxString("OK1ABC"));
  stored.SetSwitchDescription(wxString("Stack on the north tower"));
  stored.SetMemoryTrSplit(2, true);
  device.SetConfig(0, BlockOf(stored));

  TConfiguration_Qdr read;
  ASSERT_EQ(protocol.ReadCfgFromDevice(device.PortName(), &read), "");

  EXPECT_TRUE(read.IsJustRead());
  EXPECT_EQ(BlockOf(read), BlockOf(stored));
  EXPECT_EQ(read.GetStackType(), TARNIS_STACK_PAIRER);
  EXPECT_EQ(read.GetInhibitTime(), 300);
  EXPECT_EQ(read.GetStrCallSign(), "OK1ABC      ");
  EXPECT_TRUE(read.IsMemoryTrSplit(2));
  // One burst, the version, the block; no end-of-read exchange for this kind.
  EXPECT_EQ(device.InterrogationCount(), 1);
  EXPECT_EQ(Commands(device), (Bytes{GET_VER, READ_CONF}));
  EXPECT_EQ(device.Frames().back().payload, (Bytes{0, 0, 200}));
}

TEST_F(QdrEndToEndTest, WriteByPortNameStoresTheBlockAndRestartsOnce) {
  TConfiguration_Qdr configuration;
  configuration.SetStackType(QUENDA_R8_ANTENNA_SWITCH);
  configuration.SetCallSign(wxString("DL2XYZ"));
  configuration.SetInhibitTime(0xEE01);  // a doubled byte on the wire

  ASSERT_EQ(protocol.WriteCfgToDevice(device.PortName(), &configuration), "");

  EXPECT_TRUE(configuration.IsJustWritten());
  EXPECT_EQ(device.Config(), BlockOf(configuration));
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  EXPECT_EQ(device.RestartCount(), 1);
  EXPECT_EQ(Commands(device), (Bytes{GET_VER, WRITE_CONF, RESTART_APPL}));
  // The restarted device comes up with its new memory 1.
  EXPECT_EQ(device.Status().rx, configuration.GetMemory(0).rx);
}

TEST_F(QdrEndToEndTest, BlockWithUnknownStackTypeIsRefused) {
  device.SetConfig(0, {99});
  TConfiguration_Qdr configuration;
  const Bytes before = BlockOf(configuration);

  const wxString result = protocol.ReadCfgFromDevice(device.PortName(), &configuration);

  EXPECT_TRUE(result.StartsWith("Reading from device unsuccessful\n")) << result;
  EXPECT_NE(result.Find("stack type 99"), wxNOT_FOUND) << result;
  EXPECT_FALSE(configuration.IsJustRead());
  EXPECT_EQ(BlockOf(configuration), before);
}

// ---------------------------------------------------------------- refusals

class QdrRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(QdrRefusalTest, LeavesDeviceAndConfigurationAlone) {
  ExpectRefusalLeavesDeviceAndConfigurationAlone<TProtocol_Qdr, TConfiguration_Qdr>(GetParam(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, QdrRefusalTest,
    ::testing::Values(
        RefusalCase{"BandDecoderRead", 1, false, false,
                    std::string("Reading from device unsuccessful\n") + MISMATCH},
        RefusalCase{"BandDecoderWrite", 1, false, true,
                    std::string("Writing to device unsuccessful\n") + MISMATCH},
        RefusalCase{"BootloaderRead", 2, true, false,
                    std::string("Reading from device unsuccessful\n") + NO_FIRMWARE},
        RefusalCase{"BootloaderWrite", 2, true, true,
                    std::string("Writing to device unsuccessful\n") + NO_FIRMWARE}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- status

TEST_F(QdrEndToEndTest, StatusPollDecodesTheLiveStatus) {
  device.SetStatus(SimStackStatus::FromBytes({0x81, 0x00, 0x03, 0x01, 0x04, 0x9E, 0x05, 0x00}));
  OpenPort();

  const TStatus_Qdr status = Poll();

  EXPECT_EQ(status.GetStatusAux(), 0x81);
  EXPECT_EQ(status.GetStatusRx(), 0x03);
  EXPECT_EQ(status.GetStatusTx(), 0x01);
  EXPECT_TRUE(status.GetPtt());
  const TLedColour_Qdr lights[TStatus_Qdr::LED_COUNT] = {LED_YELLOW, LED_RED, LED_GREEN, LED_RED,
                                                         LED_RED,    LED_OFF, LED_GREEN};
  for (int i = 0; i < TStatus_Qdr::LED_COUNT; ++i)
    EXPECT_EQ(status.GetLedColour(i), lights[i]) << i;
  EXPECT_EQ(Commands(device), (Bytes{QDR_GET_STATUS}));
  EXPECT_EQ(port.GetReadTimeout(), TComPort::DEFAULT_READ_TIMEOUT);
}

TEST_F(QdrEndToEndTest, StatusPollWaitsTheShortTimeoutOnlyWhilePolling) {
  OpenPort();
  device.SetAnswerDelay(50ms);
  Poll();

  // Later than the poll's time-out: every attempt fails, the status stays.
  device.SetAnswerDelay(350ms);
  const uint8_t bytes[TStatus_Qdr::SIZE] = {1, 2, 3, 4, 5, 6, 7, 8};
  TStatus_Qdr status(bytes);
  const size_t pollsBefore = device.CountFrames(QDR_GET_STATUS);
  const wxString result = protocol.GetStatusFromDevice(port, &status);
  EXPECT_EQ(result,
            "Reading the status from device unsuccessful\n"
            "Error code: 1, device doesn't respond.\n"
            "Check connection to device and port setting. Then try again.");
  EXPECT_EQ(status.GetOutShadows(), 8);
  EXPECT_EQ(device.CountFrames(QDR_GET_STATUS) - pollsBefore, 1u + TProtocol_Qdr::STATUS_RETRIES);
  EXPECT_EQ(port.GetReadTimeout(), TComPort::DEFAULT_READ_TIMEOUT);

  // The normal time-out is back: the same delay does not disturb other exchanges.
  // Once the last late answer is out, the next query's purge discards it.
  ASSERT_TRUE(device.WaitForAnswersSent(device.CountFrames(QDR_GET_STATUS), 2s));
  TVersion version;
  EXPECT_EQ(std::string(protocol.ReadVersion(port, version, 0).utf8_str()), "");
  EXPECT_EQ(version.product_type, PT_QDR);
}

// ---------------------------------------------------------------- events

TEST_F(QdrEndToEndTest, RecallEventOnTheWireAndInTheDevice) {
  device.SetConfig(CFG_MEMORY + 4 * 2, {0x80, 0x00, 0x01, 0x02});  // memory 3: split, RX 1, TX 2
  OpenPort();
  device.ClearLog();

  Send(TEvent_Qdr(EV_RETREIVE, 2));

  EXPECT_EQ(device.ReceivedBytes(), (Bytes{0xEE, 213, 5, 2, 2, 0, 0, 0, 0xDE, 0x00}));
  ASSERT_TRUE(device.WaitForEvents(1, 1s));
  EXPECT_EQ(device.Events(), (std::vector<SimStackEvent>{{EV_RETREIVE, {2, 0, 0, 0}}}));
  const TStatus_Qdr status = Poll();
  EXPECT_EQ(status.GetStatusAux(), 0x80);
  EXPECT_EQ(status.GetStatusRx(), 0x01);
  EXPECT_EQ(status.GetStatusTx(), 0x02);
  EXPECT_EQ(status.GetLedColour(0), LED_YELLOW);  // receive only
  EXPECT_EQ(status.GetLedColour(1), LED_RED);     // transmit only
  EXPECT_EQ(status.GetLedColour(4), LED_RED);     // T/R split
}

// An event is sent again only when the device said the frame it got was
// damaged: after silence or an answer that says nothing of that, the device
// may have acted on it, and a store or a toggle must not happen twice.
struct RepeatCase {
  const char* name;
  void (*fault)(SimulatedStackSwitch&);
  size_t framesSent;   // the event's frames the device received
  size_t eventsTaken;  // how many it acted on
  bool ok;
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class QdrEventRepeatTest : public QdrEndToEndTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(QdrEventRepeatTest, IsSentAgainOnlyAfterTheDeviceCalledItDamaged) {
  const RepeatCase& c = GetParam();
  OpenPort();
  ASSERT_EQ(port.SetReadTimeout(150), "");
  c.fault(device);
  TEvent_Qdr store(EV_STORE, 2);
  const wxString result = protocol.SendEventToDevice(port, &store);
  EXPECT_EQ(result.empty(), c.ok) << result;
  // Every frame sent was in before the exchange ended: answered, or waited for in vain.
  EXPECT_EQ(device.CountFrames(QDR_EVENT), c.framesSent);
  EXPECT_EQ(device.EventCount(), c.eventsTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QdrEventRepeatTest,
    ::testing::Values(
        RepeatCase{"Answered", [](SimulatedStackSwitch&) {}, 1, 1, true},
        RepeatCase{"DamagedOnce", [](SimulatedStackSwitch& d) { d.ReplyChecksumErrorToNextFrames(1); }, 2, 1, true},
        RepeatCase{"DamagedEveryTime", [](SimulatedStackSwitch& d) { d.ReplyChecksumErrorToNextFrames(9); },
                   1 + TProtocol_Qdr::STATUS_RETRIES, 0, false},
        RepeatCase{"AnsweredTooLate", [](SimulatedStackSwitch& d) { d.SetAnswerDelay(300ms); }, 1, 1, false},
        RepeatCase{"AnswerGarbled", [](SimulatedStackSwitch& d) { d.CorruptNextAnswerChecksums(1); }, 1, 1, false},
        RepeatCase{"AnswerOfAnotherKind", [](SimulatedStackSwitch& d) { d.OverrideNextAnswerCodes(1, UNDEF_COM); }, 1,
                   1, false},
        RepeatCase{"NoAnswer", [](SimulatedStackSwitch& d) { d.DropNextFrames(1); }, 1, 0, false}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

}  // namespace
