// The ports' workers against simulated devices on pseudo-terminals: opening
// the line, identifying the device, reading its configuration, polling its
// status, sending events, losing and finding the device again, and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <memory>
#include <ostream>
#include <string>

#include "Nxx_device.h"
#include "Qdr_comm_thread.h"
#include "Qdr_device_state.h"
#include "deadline.h"
#include "port_map_link.h"
#include "pomrik_engine_test_support.h"
#include "simulated_stack_switch.h"

namespace {

using namespace pomrik_test;

constexpr int PORT = 4;  // COM5

class PomrikWorkerTest : public EngineTest {
 protected:
  // A stack switch with its own description, behind COM5.
  std::unique_ptr<SimulatedStackSwitch> StackSwitch() {
    auto device = std::make_unique<SimulatedStackSwitch>();
    std::vector<uint8_t> block = SimulatedStackSwitch::DefaultConfigBlock();
    const char description[] = "Tower two stack         ";
    std::copy_n(description, SWITCH_DESCRIPTION_LENGTH, block.begin() + CFG_SWITCH_DESCRIPTION);
    device->SetConfig(0, block);
    EXPECT_EQ(device->LinkAsPort(PORT + 1), "");
    return device;
  }
  std::unique_ptr<SimulatedDevice> Device(uint8_t productType, bool bootloader = false) {
    auto device = MakeSimulatedDevice(productType, bootloader);
    EXPECT_EQ(device->LinkAsPort(PORT + 1), "");
    return device;
  }
  void EnableAs(uint8_t kind) {
    Port(PORT).SetDevice(kind, 0);
    Port(PORT).Enable();
    ASSERT_TRUE(Port(PORT).IsEnabled());
  }
  TDeviceState& State() { return *Port(PORT).GetDeviceState(); }
  TDeviceState_Qdr& QdrState() { return dynamic_cast<TDeviceState_Qdr&>(State()); }
  bool Active() { return Port(PORT).IsActive(); }
};

TEST_F(PomrikWorkerTest, MissingLineReportsTheOpenErrorAndRetriesEverySecond) {
  PortMapLink missing;
  ASSERT_EQ(missing.Create(PORT + 1, "/nonexistent/zarvelin-adapter"), "");
  EnableAs(PT_QDR);

  ASSERT_TRUE(TickUntil([&] { return !State().GetMessage().empty(); }));
  const auto failed = Clock::now();
  EXPECT_FALSE(State().IsPortOpen());
  EXPECT_TRUE(State().GetMessage().StartsWith("Can't open \\\\.\\COM5: ")) << State().GetMessage();
  EXPECT_EQ(PanelOf(PORT)->message, "Port \\\\.\\COM5 is not available");

  // The device appears at once; the worker finds it on its next try, a second
  // after the failure: not at once (no busy retrying), nor much later. The
  // simulator makes its entry only where there is none.
  ASSERT_EQ(missing.Remove(), "");
  auto device = StackSwitch();
  ASSERT_TRUE(WaitFor([&] { return State().IsPortOpen(); }, 3s));
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - failed);
  EXPECT_GE(waited.count(), 500);
  EXPECT_LE(waited.count(), test_time::Scaled(2500ms).count());
  EXPECT_TRUE(TickUntil([&] { return Active(); }));
  EXPECT_EQ(PanelOf(PORT)->message, "");
}

TEST_F(PomrikWorkerTest, StackSwitchIsIdentifiedConfiguredAndPolled) {
  auto device = StackSwitch();
  SimStackStatus status;
  status.aux = 0x83;
  status.rx = 0x13;
  status.tx = 0x02;
  status.flags = SimStackStatus::PTT;
  status.led_shadow = 0x24;
  device->SetStatus(status);
  EnableAs(PT_QDR);

  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  EXPECT_EQ(State().GetDevice(), PT_QDR);
  EXPECT_EQ(State().GetSerialNumber(), 0x0102);
  EXPECT_EQ(Port(PORT).GetSerialNumber(), 0x0102);
  EXPECT_EQ(State().GetMessage(), "");
  EXPECT_EQ(QdrState().GetCfg().GetStrSwitchDescription(), "Tower two stack         ");
  EXPECT_EQ(PanelOf(PORT)->activations, 1);

  ASSERT_TRUE(WaitFor([&] { return QdrState().GetStatus().GetStatusRx() == 0x13; }));
  const TStatus_Qdr polled = QdrState().GetStatus();
  EXPECT_EQ(polled.GetStatusAux(), 0x83);
  EXPECT_EQ(polled.GetStatusTx(), 0x02);
  EXPECT_TRUE(polled.GetPtt());
  EXPECT_EQ(polled.GetLedShadows(), 0x24);

  // The status keeps being polled, and the active panel refreshed on each tick.
  status.rx = 0x04;
  device->SetStatus(status);
  EXPECT_TRUE(TickUntil([&] { return QdrState().GetStatus().GetStatusRx() == 0x04; }));
  EXPECT_GT(PanelOf(PORT)->updates, 0);
}

TEST_F(PomrikWorkerTest, AStackTypeThisProgramDoesNotKnowStillGetsAWorkingPort) {
  auto device = StackSwitch();
  std::vector<uint8_t> block = device->Config();
  block[CFG_STACK_TYPE] = 0x40;  // a newer device's stack type
  device->SetConfig(0, block);
  SimStackStatus status;
  status.rx = 0x05;
  device->SetStatus(status);
  EnableAs(PT_QDR);

  ASSERT_TRUE(TickUntil([&] { return Active(); })) << State().GetMessage();
  EXPECT_EQ(State().GetMessage(), "");
  EXPECT_EQ(QdrState().GetCfg().GetStackType(), 0x40);
  EXPECT_TRUE(WaitFor([&] { return QdrState().GetStatus().GetStatusRx() == 0x05; }));
  QdrState().PushEvent(TEvent_Qdr(EV_RETREIVE, 1));
  EXPECT_TRUE(device->WaitForEvents(1, 5s));
}

// The polls (s) and events (E) the device received, in order, from frame
// `from` of its log on.
std::string PollsAndEvents(const SimulatedDevice& device, size_t from = 0) {
  std::string order;
  const std::vector<SimFrame> frames = device.Frames();
  for (size_t i = from; i < frames.size(); ++i)
    if (frames[i].command == QDR_GET_STATUS || frames[i].command == QDR_EVENT)
      order += frames[i].command == QDR_EVENT ? 'E' : 's';
  return order;
}

void ExpectReceivedInOrder(const SimulatedStackSwitch& device, const std::vector<TEvent_Qdr>& pushed) {
  const std::vector<SimStackEvent> received = device.Events();
  ASSERT_EQ(received.size(), pushed.size());
  for (size_t i = 0; i < pushed.size(); ++i) {
    EXPECT_EQ(received[i].id, pushed[i].GetId()) << i;
    for (int p = 0; p < TEvent_Qdr::PARAMETER_COUNT; ++p)
      EXPECT_EQ(received[i].parameter[p], pushed[i].GetParameter(p)) << i << " " << p;
  }
}

const std::vector<TEvent_Qdr> THREE_EVENTS = {TEvent_Qdr(EV_RETREIVE, 2), TEvent_Qdr(EV_STORE, 1),
                                              TEvent_Qdr(EV_BUTTON_EVENT, 0x40, 0x40, 0, 0)};

TEST_F(PomrikWorkerTest, EventsReachTheDeviceInPushOrderEachFollowedByAPoll) {
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  device->ClearLog();

  // Pushing does not wait for the worker.
  ASSERT_TRUE(test_time::RunWithDeadline(
      [&] {
        for (const TEvent_Qdr& event : THREE_EVENTS) QdrState().PushEvent(event);
      },
      1000ms, "pushing three events"));
  ASSERT_TRUE(device->WaitForEvents(3, 3s));
  ExpectReceivedInOrder(*device, THREE_EVENTS);
  // The device's answer to each event is read at once: a poll follows it.
  ASSERT_TRUE(WaitFor([&] {
    const std::string order = PollsAndEvents(*device);
    return order.find_last_of('E') + 1 < order.size();
  }));
  const std::string order = PollsAndEvents(*device);
  EXPECT_EQ(std::count(order.begin(), order.end(), 'E'), 3) << order;
  EXPECT_EQ(order.find("EE"), std::string::npos) << order;
}

// Pushed while the worker pauses between polls, an event goes out at once,
// not after the next poll.
TEST_F(PomrikWorkerTest, AnEventPushedDuringThePauseGoesOutBeforeTheNextPoll) {
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  const auto halfPause = std::chrono::milliseconds(TCommThread_Qdr::POLL_PAUSE / 2);

  int probes = 0;
  for (int attempt = 0; attempt < 10 && probes < 3; ++attempt) {
    // A poll is answered, and then the line stays quiet for half the pause:
    // the worker is pausing now.
    const uint64_t answers = device->AnswersSent();
    ASSERT_TRUE(device->WaitForAnswersSent(answers + 1, 5s));
    const size_t frames = device->FrameCount();
    if (device->WaitForFrames(frames + 1, halfPause)) continue;
    const auto pushed = Clock::now();
    const size_t events = device->EventCount();
    QdrState().PushEvent(TEvent_Qdr(EV_RETREIVE, static_cast<uint8_t>(attempt % 4)));
    ASSERT_TRUE(device->WaitForEvents(events + 1, 5s));
    const std::vector<SimFrame> log = device->Frames();
    ASSERT_GT(log.size(), frames);
    // A poll begun before the push (this thread was held up past the pause)
    // proves nothing either way.
    if (log[frames].command == QDR_GET_STATUS && log[frames].arrival < pushed) continue;
    ++probes;
    EXPECT_EQ(log[frames].command, QDR_EVENT) << "attempt " << attempt << ": " << PollsAndEvents(*device, frames);
  }
  EXPECT_GT(probes, 0);
}

// The user's events wait while the device is away and go out in push order,
// each followed by its poll, as soon as it is back.
TEST_F(PomrikWorkerTest, EventsPushedWhileTheDeviceIsAwayGoOutInOrderWhenItIsBack) {
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  device->SetSilent(true);
  ASSERT_TRUE(WaitFor([&] { return !State().IsConnected(); }, 10s));
  for (const TEvent_Qdr& event : THREE_EVENTS) QdrState().PushEvent(event);
  device->ClearEvents();
  const size_t configReads = device->CountFrames(READ_CONF);

  device->SetSilent(false);
  ASSERT_TRUE(device->WaitForEvents(3, 10s));
  ExpectReceivedInOrder(*device, THREE_EVENTS);
  // From the configuration read on: poll, event, poll, event, poll, event, poll.
  size_t reconnected = 0;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<SimFrame> frames = device->Frames();
    size_t reads = 0;
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].command == READ_CONF && ++reads > configReads) reconnected = i;
    return reconnected > 0 && PollsAndEvents(*device, reconnected).size() >= 7;
  }));
  EXPECT_EQ(PollsAndEvents(*device, reconnected).substr(0, 7), "sEsEsEs");
  // The device answered each at once: the worker did not pause between them
  // (two pauses would have taken twice this long).
  std::vector<Clock::time_point> sent;
  for (const SimFrame& frame : device->Frames())
    if (frame.command == QDR_EVENT) sent.push_back(frame.arrival);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_LT(sent[2] - sent[0], test_time::Scaled(std::chrono::milliseconds(TCommThread_Qdr::POLL_PAUSE)));
  EXPECT_TRUE(TickUntil([&] { return Active(); }));
}

// A port stopped while events wait: the worker ends after the exchange under
// way; the events go with the state.
TEST_F(PomrikWorkerTest, StoppingWhileEventsWaitEndsWithinOneExchange) {
  auto device = StackSwitch();
  device->SetLineRatePacing(true);  // a real line's exchanges: the events take a while
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }, 10s));
  constexpr size_t PUSHED = 50;
  for (size_t i = 0; i < PUSHED; ++i) QdrState().PushEvent(TEvent_Qdr(EV_RETREIVE, static_cast<uint8_t>(i % 4)));

  TCommThread* worker = Port(PORT).GetCommThread();
  worker->RequestStop();
  const size_t framesAtStop = device->FrameCount();
  ASSERT_TRUE(test_time::RunWithDeadline([worker] { worker->Stop(); }, 1000ms, "stopping the worker"));
  EXPECT_LE(device->FrameCount(), framesAtStop + 1);
  const size_t sent = device->EventCount();
  EXPECT_LT(sent, PUSHED);
  EXPECT_TRUE(QdrState().IsSomeEventWaiting());

  // A new state and worker for the port: the old events are gone with the old state.
  Port(PORT).Disable();
  Port(PORT).Enable();
  ASSERT_TRUE(TickUntil([&] { return Active(); }, 10s));
  const size_t polls = device->CountFrames(QDR_GET_STATUS);
  ASSERT_TRUE(WaitFor([&] { return device->CountFrames(QDR_GET_STATUS) >= polls + 3; }));
  EXPECT_EQ(device->EventCount(), sent);
}

// The panel's events wait while the device is away, but the end of a press
// the device got before it went goes nowhere: the device that comes back
// knows nothing of that press.
TEST_F(PomrikWorkerTest, APressIsEndedInTheConnectionThatGotItOrNotAtAll) {
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  device->ClearEvents();
  ASSERT_TRUE(QdrState().PushEvent(TEvent_Qdr(EV_BUTTON_EVENT, 0x80, 0x80, 0, 0)));
  ASSERT_TRUE(device->WaitForEvents(1, 5s));
  device->SetSilent(true);
  ASSERT_TRUE(WaitFor([&] { return !State().IsConnected(); }, 10s));

  // Let go while away, then a whole tap.
  const std::vector<TEvent_Qdr> whileAway = {TEvent_Qdr(EV_BUTTON_EVENT, 0, 0, 0x80, 0),
                                             TEvent_Qdr(EV_BUTTON_EVENT, 0x40, 0x40, 0, 0),
                                             TEvent_Qdr(EV_BUTTON_EVENT, 0, 0, 0, 0x40)};
  for (const TEvent_Qdr& event : whileAway) QdrState().PushEvent(event);
  device->SetSilent(false);
  ASSERT_TRUE(device->WaitForEvents(3, 10s));
  ASSERT_TRUE(WaitFor([&] { return !QdrState().IsSomeEventWaiting(); }));
  ExpectReceivedInOrder(*device, {TEvent_Qdr(EV_BUTTON_EVENT, 0x80, 0x80, 0, 0), whileAway[1], whileAway[2]});
}

// A press the device got is let go before the worker ends, at once.
TEST_F(PomrikWorkerTest, StoppingLetsGoOfAPressTheDeviceGot) {
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  device->ClearEvents();
  ASSERT_TRUE(QdrState().PushEvent(TEvent_Qdr(EV_BUTTON_EVENT, 0x02, 0x02, 0, 0)));
  ASSERT_TRUE(device->WaitForEvents(1, 5s));
  TCommThread* worker = Port(PORT).GetCommThread();
  ASSERT_TRUE(test_time::RunWithDeadline([worker] { worker->Stop(); }, 1000ms, "stopping the worker"));
  // Held for less than 600 ms: a click.
  ExpectReceivedInOrder(*device, {TEvent_Qdr(EV_BUTTON_EVENT, 0x02, 0x02, 0, 0), TEvent_Qdr(EV_BUTTON_EVENT, 0, 0, 0, 0x02)});
}

struct LossCase {
  const char* name;
  void (*lose)(SimulatedDevice&);
  void (*restore)(SimulatedDevice&);
  bool lineCloses;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class PomrikDeviceLossTest : public PomrikWorkerTest,
                             public ::testing::WithParamInterface<LossCase> {};

TEST_P(PomrikDeviceLossTest, DropsToNotConnectedAndComesBackWithAFreshConfiguration) {
  const LossCase& c = GetParam();
  auto device = StackSwitch();
  EnableAs(PT_QDR);
  ASSERT_TRUE(TickUntil([&] { return Active(); }));
  const size_t configReads = device->CountFrames(READ_CONF);
  const int savesBefore = PanelOf(PORT)->saves;

  c.lose(*device);
  ASSERT_TRUE(TickUntil([&] {
    return !State().IsConnected() &&
           State().GetMessage().StartsWith("Reading the status from device unsuccessful\nError code: ");
  })) << State().GetMessage();
  EXPECT_TRUE(TickUntil([&] { return !Active(); }));
  EXPECT_EQ(PanelOf(PORT)->saves, savesBefore + 1);  // options saved on deactivation
  if (c.lineCloses) {
    // The worker marks the line closed (after it told of the loss) and keeps
    // trying to open it again.
    EXPECT_TRUE(WaitFor([&] { return !State().IsPortOpen(); }));
    EXPECT_TRUE(TickUntil([&] { return State().GetMessage().StartsWith("Can't open \\\\.\\COM5: "); }))
        << State().GetMessage();
    EXPECT_EQ(PanelOf(PORT)->message, "Port \\\\.\\COM5 is not available");
  } else {
    // The line stays open and the version is asked for again, once a second.
    const size_t versionQueries = device->CountFrames(GET_VER);
    EXPECT_TRUE(TickUntil([&] { return device->CountFrames(GET_VER) >= versionQueries + 2; }));
    EXPECT_TRUE(State().IsPortOpen());
    EXPECT_FALSE(Active());
  }

  c.restore(*device);
  ASSERT_TRUE(TickUntil([&] { return Active(); }, 8s)) << State().GetMessage();
  EXPECT_GT(device->CountFrames(READ_CONF), configReads);
  EXPECT_EQ(State().GetMessage(), "");
  EXPECT_EQ(PanelsMadeFor(PORT), 1);  // same kind: no rebuild
}

INSTANTIATE_TEST_SUITE_P(
    Loss, PomrikDeviceLossTest,
    ::testing::Values(
        LossCase{"AdapterUnplugged", [](SimulatedDevice& d) { d.Unplug(); },
                 [](SimulatedDevice& d) { ASSERT_EQ(d.Replug(), ""); }, true},
        LossCase{"DeviceSilent", [](SimulatedDevice& d) { d.SetSilent(true); },
                 [](SimulatedDevice& d) { d.SetSilent(false); }, false}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  uint8_t productType;
  bool bootloader;
  const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PomrikRefusedDeviceTest : public PomrikWorkerTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PomrikRefusedDeviceTest, StackSwitchPortNeverActivates) {
  const RefusedCase& c = GetParam();
  auto device = Device(c.productType, c.bootloader);
  EnableAs(PT_QDR);

  bool everActive = false;
  auto watch = [&] {
    everActive = everActive || Active();
    return false;
  };
  ASSERT_TRUE(TickUntil([&] {
    watch();
    return State().GetDevice() == c.productType && State().GetMessage().Contains(c.reason);
  })) << State().GetMessage();
  EXPECT_TRUE(State().GetMessage().StartsWith("Reading from device unsuccessful\n"));
  // Two more tries, a second apart, and the port is still inactive.
  const size_t tries = device->CountFrames(GET_VER);
  EXPECT_TRUE(TickUntil([&] { return watch() || device->CountFrames(GET_VER) >= tries + 4; }, 6s));
  EXPECT_FALSE(everActive);
  EXPECT_FALSE(State().IsConnected());
  EXPECT_EQ(PanelOf(PORT)->activations, 0);
  EXPECT_EQ(Port(PORT).GetDevice(), PT_QDR);  // a stack switch port stays one
}

INSTANTIATE_TEST_SUITE_P(
    Refused, PomrikRefusedDeviceTest,
    ::testing::Values(RefusedCase{"BandDecoder", PT_ZEL, false, DEVICE_MISMATCH_MSG},
                      RefusedCase{"Bootloader", PT_QDR, true, FIRMWARE_NOT_LOADED_MSG}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct StopCase {
  const char* name;
  uint8_t kind;             // the port's kind
  int productType;          // the device's, -1 for a missing line
  bool waitForConnection;   // else: for the first failure text
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PomrikWorkerStopTest : public PomrikWorkerTest,
                             public ::testing::WithParamInterface<StopCase> {};

TEST_P(PomrikWorkerStopTest, StopEndsThePauseAtOnceAndClosesTheLine) {
  const StopCase& c = GetParam();
  PortMapLink missing;
  std::unique_ptr<SimulatedDevice> device;
  if (c.productType < 0)
    ASSERT_EQ(missing.Create(PORT + 1, "/nonexistent/zarvelin-adapter"), "");
  else
    device = Device(static_cast<uint8_t>(c.productType));
  EnableAs(c.kind);
  if (c.waitForConnection)
    ASSERT_TRUE(WaitFor([&] { return State().IsConnected(); })) << State().GetMessage();
  else
    ASSERT_TRUE(WaitFor([&] { return !State().GetMessage().empty(); }));

  // The worker is now in a pause (or in a short exchange with a quick device):
  // the stop ends it well before the one-second pause would.
  TCommThread* worker = Port(PORT).GetCommThread();
  EXPECT_TRUE(test_time::RunWithDeadline([worker] { worker->Stop(); }, (TCommThread::STEP + 445) * 1ms,
                                         "stopping the worker"));
  EXPECT_FALSE(worker->IsRunning());
  EXPECT_FALSE(State().IsPortOpen());

  if (device) {
    // The line is free again for anyone.
    TComPort line;
    EXPECT_EQ(line.Open(device->PortName(), DEVICE_BAUD_RATE, 8, 0, 0), "");
  }
  Port(PORT).Disable();
  EXPECT_FALSE(Port(PORT).IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Stop, PomrikWorkerStopTest,
    ::testing::Values(StopCase{"WhileRetryingTheOpen", PT_QDR, -1, false},
                      StopCase{"WhileRetryingTheIdentification", PT_QDR, PT_ZEL, false},
                      StopCase{"WhilePollingTheStatus", PT_QDR, PT_QDR, true},
                      StopCase{"WhileWatchingAnUnknownDevice", PT_NONE, 7, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The longest a stop can take: the worker is in the middle of asking a device
// that has fallen silent, and finishes that exchange first. Asking for the
// version with one retry is the longest exchange: two receive time-outs and
// one drain of a second each, 3 s. Closing the controller waits this long.
TEST_F(PomrikWorkerTest, StopWhileTalkingToASilentDeviceTakesAtMostOneExchange) {
  auto device = StackSwitch();
  device->SetSilent(true);
  EnableAs(PT_QDR);
  // The worker has opened the line and sent its first version query.
  ASSERT_TRUE(WaitFor([&] { return device->CountFrames(GET_VER) >= 1; }));
  TCommThread* worker = Port(PORT).GetCommThread();
  EXPECT_TRUE(test_time::RunWithDeadline([worker] { worker->Stop(); }, 4500ms,
                                         "stopping a worker that talks to a silent device"));
  EXPECT_FALSE(worker->IsRunning());
  EXPECT_FALSE(State().IsPortOpen());
  EXPECT_FALSE(State().IsConnected());
}

}  // namespace
