// The ports' state machine, driven like the main window drives it, with a
// recording panel and main window and simulated devices.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "Nxx_device.h"
#include "port_map_link.h"
#include "deadline.h"
#include "pomrik_engine_test_support.h"
#include "simulated_stack_switch.h"

namespace {

using namespace pomrik_test;

class PomrikPortTest : public EngineTest {
 protected:
  std::unique_ptr<SimulatedDevice> DeviceOn(int port, uint8_t productType, uint16_t serial = 0x0102) {
    auto device = MakeSimulatedDevice(productType, false, serial);
    EXPECT_EQ(device->LinkAsPort(port + 1), "");
    return device;
  }
  // The line is free: nothing holds it open any more.
  static bool LineIsFree(const SimulatedDevice& device) {
    TComPort line;
    return line.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0).empty();
  }
};

TEST_F(PomrikPortTest, EnabledPortIsGreyedWhileItsLineIsMissing) {
  PortMapLink missing;
  ASSERT_EQ(missing.Create(3, "/nonexistent/zarvelin-adapter"), "");
  Port(2).SetDevice(PT_QDR, 0x0A01);
  EXPECT_FALSE(Port(2).IsEnabled());
  EXPECT_EQ(Port(2).GetDeviceState(), nullptr);

  Port(2).Enable();
  ASSERT_TRUE(Port(2).IsEnabled());
  EXPECT_NE(Port(2).GetCommThread(), nullptr);
  EXPECT_EQ(host.removals, 1);
  EXPECT_EQ(host.additions, 1);
  const auto panel = PanelOf(2);
  EXPECT_EQ(panel->kindLabel, "Quadrix");
  EXPECT_EQ(panel->loads, 1);
  EXPECT_EQ(panel->deactivations, 1);
  EXPECT_FALSE(panel->active);

  EXPECT_TRUE(TickUntil([&] { return panel->message == "Port \\\\.\\COM3 is not available"; }));
  EXPECT_FALSE(Port(2).IsActive());
  Port(2).Enable();  // already enabled
  EXPECT_EQ(PanelsMadeFor(2), 1);
  EXPECT_EQ(host.removals, 1);
}

struct FoundKindCase {
  const char* name;
  uint8_t productType;
  size_t kindIndex;
  const char* label;
};

void PrintTo(const FoundKindCase& c, std::ostream* os) { *os << c.name; }

class PomrikFoundKindTest : public PomrikPortTest,
                            public ::testing::WithParamInterface<FoundKindCase> {};

// A port that knows no kind yet meets a device: it rebuilds itself for the
// device's kind (the fallback kind for a code it cannot control, which it
// still records) and activates once the new worker has met the device.
TEST_P(PomrikFoundKindTest, PortRebuildsItselfForTheDeviceFound) {
  const FoundKindCase& c = GetParam();
  auto device = DeviceOn(0, c.productType);
  Port(0).Enable();
  ASSERT_EQ(PanelOf(0)->kindLabel, "No device");
  const auto first = PanelOf(0);

  ASSERT_TRUE(TickUntil([&] { return Port(0).IsActive(); })) << Port(0).GetDeviceState()->GetMessage();
  EXPECT_EQ(Port(0).GetDevice(), c.productType);
  EXPECT_EQ(Port(0).GetSerialNumber(), 0x0102);
  EXPECT_EQ(Port(0).GetCtrlDevice(), kinds[c.kindIndex]);
  EXPECT_EQ(Port(0).GetDeviceState()->GetDevice(), c.productType);
  EXPECT_EQ(PanelsMadeFor(0), 2);
  EXPECT_EQ(first->destructions, 1);
  EXPECT_EQ(first->activations, 0);  // never shown live for a device it does not serve
  const auto second = PanelOf(0);
  EXPECT_EQ(second->kindLabel, c.label);
  EXPECT_EQ(second->activations, 1);
  EXPECT_EQ(host.removals, 2);
  EXPECT_EQ(host.additions, 2);

  // Later ticks, over further exchanges, find the same kind: no more rebuilds.
  const size_t frames = device->FrameCount();
  EXPECT_TRUE(TickUntil([&] { return device->FrameCount() > frames; }));
  EXPECT_TRUE(Port(0).IsActive());
  EXPECT_EQ(PanelsMadeFor(0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Found, PomrikFoundKindTest,
    ::testing::Values(FoundKindCase{"StackSwitch", PT_QDR, 1, "Quadrix"},
                      FoundKindCase{"ProductType7", 7, 0, "No device"}),
    [](const ::testing::TestParamInfo<FoundKindCase>& info) { return std::string(info.param.name); });

TEST_F(PomrikPortTest, SerialNumberBelongsToOnePortOnly) {
  // Values loaded into disabled ports are stored as they come.
  Port(0).SetDevice(PT_QDR, 0x0A01);
  Port(2).SetDevice(PT_QDR, 0x0A01);
  EXPECT_EQ(Port(0).GetSerialNumber(), 0x0A01);
  EXPECT_EQ(Port(2).GetSerialNumber(), 0x0A01);
  Port(2).SetSerialNumber(0);  // 0 takes nothing away
  EXPECT_EQ(Port(0).GetSerialNumber(), 0x0A01);
  Port(2).SetSerialNumber(0x0A01);
  EXPECT_EQ(Port(0).GetSerialNumber(), 0);
  Port(0).SetDevice(PT_QDR, 0x0A01);

  // The device 0x0A01 turns up on COM2: COM2 takes its number from COM1 and
  // COM3 alike, and reloads its panel's options for it.
  auto device = DeviceOn(1, PT_QDR, 0x0A01);
  Port(1).SetDevice(PT_QDR, 0);
  Port(1).Enable();
  ASSERT_TRUE(TickUntil([&] { return Port(1).IsActive(); }));
  EXPECT_EQ(Port(1).GetSerialNumber(), 0x0A01);
  EXPECT_EQ(Port(0).GetSerialNumber(), 0);
  EXPECT_EQ(Port(2).GetSerialNumber(), 0);
  EXPECT_EQ(Port(0).GetDevice(), PT_QDR);  // nothing else of theirs changes
  EXPECT_EQ(PanelOf(1)->loads, 2);
}

TEST_F(PomrikPortTest, SetDeviceIsIgnoredWhileActiveAndReloadsOrRebuildsOtherwise) {
  auto device = DeviceOn(2, PT_QDR, 0x0A01);
  Port(2).SetDevice(PT_QDR, 0);
  Port(2).Enable();
  ASSERT_TRUE(TickUntil([&] { return Port(2).IsActive(); }));
  const auto panel = PanelOf(2);

  Port(2).SetDevice(PT_NONE, 0);
  EXPECT_EQ(Port(2).GetDevice(), PT_QDR);
  EXPECT_EQ(Port(2).GetSerialNumber(), 0x0A01);
  EXPECT_EQ(PanelsMadeFor(2), 1);

  device->Unplug();
  ASSERT_TRUE(TickUntil([&] { return !Port(2).IsActive(); }));
  const int loads = panel->loads;
  Port(2).SetDevice(PT_QDR, 0);  // same kind: the options of the port, not the device
  EXPECT_EQ(Port(2).GetSerialNumber(), 0);
  EXPECT_EQ(panel->loads, loads + 1);
  EXPECT_EQ(PanelsMadeFor(2), 1);

  Port(2).SetDevice(PT_NONE, 0);  // another kind: rebuilt
  EXPECT_EQ(Port(2).GetDevice(), PT_NONE);
  EXPECT_EQ(panel->destructions, 1);
  EXPECT_EQ(PanelOf(2)->kindLabel, "No device");
  EXPECT_EQ(host.removals, 2);
  EXPECT_EQ(host.additions, 2);
}

TEST_F(PomrikPortTest, DisableSavesTheOptionsStopsTheWorkerAndFreesTheLine) {
  auto device = DeviceOn(0, PT_QDR, 0x0A01);
  Port(0).SetDevice(PT_QDR, 0);
  Port(0).Enable();
  ASSERT_TRUE(TickUntil([&] { return Port(0).IsActive(); }));
  const auto panel = PanelOf(0);
  EXPECT_FALSE(LineIsFree(*device));

  Port(0).Disable();
  EXPECT_FALSE(Port(0).IsEnabled());
  EXPECT_FALSE(Port(0).IsActive());
  EXPECT_EQ(Port(0).GetCommThread(), nullptr);
  EXPECT_EQ(Port(0).GetDeviceState(), nullptr);
  EXPECT_EQ(panel->saves, 1);
  EXPECT_EQ(panel->deactivations, 2);  // once when made, once now
  EXPECT_EQ(panel->destructions, 1);
  EXPECT_EQ(host.removals, 2);
  EXPECT_EQ(host.additions, 2);
  EXPECT_TRUE(LineIsFree(*device));
  // Kind and serial number stay recorded; a tick leaves a disabled port alone.
  EXPECT_EQ(Port(0).GetDevice(), PT_QDR);
  EXPECT_EQ(Port(0).GetSerialNumber(), 0x0A01);
  ports.OnTimer();
  Port(0).Disable();
  EXPECT_EQ(panel->destructions, 1);
  EXPECT_EQ(host.removals, 2);
}

TEST_F(PomrikPortTest, ShutdownJoinsEveryWorkerBeforeAnyPanelGoesAndDestroysNothingTwice) {
  auto stackSwitch = DeviceOn(0, PT_QDR);
  PortMapLink missing;
  ASSERT_EQ(missing.Create(2, "/nonexistent/zarvelin-adapter"), "");
  auto bandDecoder = DeviceOn(2, PT_ZEL);
  auto unknown = DeviceOn(3, 7);
  for (int n : {0, 1, 2, 3}) {
    Port(n).SetDevice(n == 3 ? PT_NONE : PT_QDR, 0);
    Port(n).Enable();
  }
  ASSERT_TRUE(TickUntil([&] { return Port(0).IsActive() && Port(3).IsActive(); }));
  ASSERT_TRUE(TickUntil([&] { return !Port(2).GetDeviceState()->GetMessage().empty(); }));

  // The toolkit destroyed COM4's panel on its own: the port must not end it again.
  const auto gone = PanelOf(3);
  TRemotePanelView* view = Port(3).GetRemotePanel();
  const int made = PanelsMadeFor(3);
  Port(3).PanelDestroyed(view);
  view->DestroyPanel();
  EXPECT_FALSE(Port(3).IsEnabled());
  // Enabled again: the orphaned worker ends before its state is replaced.
  Port(3).Enable();
  ASSERT_TRUE(Port(3).IsEnabled());
  EXPECT_EQ(PanelsMadeFor(3), made + 1);

  // In parallel, each within its exchange under way.
  EXPECT_TRUE(test_time::RunWithDeadline([this] { ports.Shutdown(); }, 2s, "shutting the ports down"));
  for (int n : {0, 1, 2, 3}) {
    EXPECT_FALSE(Port(n).IsEnabled()) << n;
    EXPECT_EQ(Port(n).GetCommThread(), nullptr) << n;
    EXPECT_EQ(Port(n).GetDeviceState(), nullptr) << n;
    EXPECT_EQ(PanelOf(n)->destructions, 1) << n;
    EXPECT_FALSE(PanelOf(n)->workerRanAtDestruction) << n;
  }
  EXPECT_EQ(gone->destructions, 1);
  EXPECT_TRUE(LineIsFree(*stackSwitch));
  EXPECT_TRUE(LineIsFree(*bandDecoder));
  EXPECT_TRUE(LineIsFree(*unknown));
  EXPECT_EQ(Port(0).GetDevice(), PT_QDR);  // the records stay for the settings

  ports.Clear();  // what the list's destruction does
  for (const auto& record : panels) EXPECT_EQ(record->destructions, 1);
  EXPECT_EQ(ports.GetCount(), 0u);
}

}  // namespace
