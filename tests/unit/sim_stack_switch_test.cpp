// What the simulated stack switch controller does with the events it
// receives: its own model of the device's buttons, memories and outputs,
// driven by raw event frames and read back from its status.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "Qdr_device.h"
#include "serial_port.h"
#include "sim_frame_codec.h"
#include "simulated_stack_switch.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// One event as its five payload bytes: id and four parameters.
Bytes Event(uint8_t id, uint8_t p0 = 0, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0) {
  return Bytes{id, p0, p1, p2, p3};
}

class SimStackSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(port.Open(device.SlavePath(), 19200, 8, 0, 0), "");
  }
  void TearDown() override { port.Close(); }

  // Sends the event frames and waits until the device has answered each.
  void Send(const std::vector<Bytes>& events) {
    for (const Bytes& event : events) {
      const Bytes frame = SimFrameEncoder::Encode(QDR_EVENT, static_cast<uint8_t>(event.size()), event);
      ASSERT_EQ(port.Write(frame.data(), static_cast<uint32_t>(frame.size())), "");
      ASSERT_TRUE(device.WaitForAnswersSent(++answers, 2s));
    }
  }
  // aux, BOP index, RX, TX, flags, lights, mixed lights
  Bytes Status() const {
    const Bytes all = device.Status().Bytes();
    return Bytes(all.begin(), all.begin() + 7);
  }
  Bytes StoredMemory(int i) const {
    const Bytes memory = device.Config();
    return Bytes(memory.begin() + CFG_MEMORY + 4 * i, memory.begin() + CFG_MEMORY + 4 * i + 4);
  }

  SimulatedStackSwitch device;
  TComPort port;
  uint64_t answers = 0;
};

TEST_F(SimStackSwitchTest, StoreKeepsTheSelectionForALaterRecall) {
  Send({Event(EV_BUTTON_EVENT, BUTTON_ANTENNA_2, BUTTON_ANTENNA_2, 0, 0), Event(EV_STORE, 3)});
  EXPECT_EQ(StoredMemory(3), (Bytes{0x00, 0x00, 0x02, 0x02}));

  Send({Event(EV_BUTTON_EVENT, BUTTON_ANTENNA_1, BUTTON_ANTENNA_1, 0, 0)});
  EXPECT_EQ(device.Status().rx, 0x01);
  Send({Event(EV_RETREIVE, 3)});
  EXPECT_EQ(device.Status().rx, 0x02);
  // An index past the four memories changes nothing, but is still logged.
  Send({Event(EV_RETREIVE, 7)});
  EXPECT_EQ(device.Status().rx, 0x02);
  EXPECT_EQ(device.EventCount(), 5u);

  // Holding antenna button 1 long stores the selection into memory 1.
  Send({Event(EV_BUTTON_EVENT, 0, 0, BUTTON_ANTENNA_1, 0)});
  EXPECT_EQ(StoredMemory(0), (Bytes{0x00, 0x00, 0x02, 0x02}));
}

// Starting from the factory settings (antennas 1-3, no toggle mode, T/R split
// allowed, AUX on 1-3), one sequence of events and the status it leaves.
struct EventCase {
  const char* name;
  std::vector<Bytes> events;
  Bytes status;  // aux, BOP index, RX, TX, flags, lights, mixed lights
};

class SimStackSwitchEventTest : public SimStackSwitchTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(SimStackSwitchEventTest, StatusFollowsTheEvents) {
  Send(GetParam().events);
  EXPECT_EQ(Status(), GetParam().status);
  ASSERT_EQ(device.EventCount(), GetParam().events.size());
  for (size_t i = 0; i < GetParam().events.size(); ++i) {
    const Bytes& sent = GetParam().events[i];
    const SimStackEvent logged = device.Events()[i];
    EXPECT_EQ(logged.id, sent[0]);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(logged.parameter[p], sent[1 + p]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Events, SimStackSwitchEventTest,
    ::testing::Values(
        EventCase{"PowerUp", {}, {0x00, 0x00, 0x07, 0x07, 0x00, 0xA8, 0x00}},
        EventCase{"AntennaButtonSelectsItsAntenna",
                  {Event(EV_BUTTON_EVENT, BUTTON_ANTENNA_2, BUTTON_ANTENNA_2, 0, 0)},
                  {0x00, 0x00, 0x02, 0x02, 0x00, 0x20, 0x00}},
        EventCase{"SplitKeepsTransmitWhileReceiveChanges",
                  {Event(EV_BUTTON_EVENT, BUTTON_TR, BUTTON_TR, 0, 0),
                   Event(EV_BUTTON_EVENT, 0, 0, 0, BUTTON_TR),
                   Event(EV_BUTTON_EVENT, BUTTON_ANTENNA_1, BUTTON_ANTENNA_1, 0, 0)},
                  {0x80, 0x00, 0x01, 0x07, 0x00, 0x58, 0x01}},
        EventCase{"AuxButtonStepsThroughTheAuxAntennas",
                  {Event(EV_BUTTON_EVENT, BUTTON_AUX, BUTTON_AUX, 0, 0),
                   Event(EV_BUTTON_EVENT, BUTTON_AUX, BUTTON_AUX, 0, 0)},
                  {0x02, 0x00, 0x07, 0x07, 0x00, 0xA8, 0x04}},
        EventCase{"ToggleAntennas",
                  {Event(EV_TOGGLE_ANTENNAS, 0x05)},
                  {0x00, 0x00, 0x02, 0x02, 0x00, 0x20, 0x00}},
        EventCase{"SetStatusDropsAntennasThatAreNotThere",
                  {Event(EV_SET_STATUS, 0xFF, 0x00, 0x19, 0xF9)},
                  {0x87, 0x00, 0x11, 0x31, 0x00, 0x08, 0x07}},
        EventCase{"UnknownEventChangesNothing",
                  {Event(99, 1, 2, 3, 4)},
                  {0x00, 0x00, 0x07, 0x07, 0x00, 0xA8, 0x00}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

}  // namespace
