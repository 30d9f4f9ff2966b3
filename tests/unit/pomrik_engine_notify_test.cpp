// Telling listeners of changes in the ports' states: which changes are told
// and which are not, to whom, and with what; and the per-port coalescing a
// listener uses to wake its own thread once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Qdr_device_state.h"
#include "device_state_notifier.h"
#include "pending_state_changes.h"
#include "pomrik_engine_test_support.h"
#include "simulated_stack_switch.h"

namespace {

using namespace pomrik_test;

// Writes down every notification, with what the state said during the call.
class RecordingListener : public TDeviceStateListener {
 public:
  struct Note {
    int port;
    uint32_t changes;
    bool connected;
  };

  void DeviceStateChanged(int portNumber, uint32_t changes, const TDeviceState& state) override {
    const Note note{portNumber, changes, state.IsConnected()};
    {
      std::lock_guard<std::mutex> lock(mutex);
      notes.push_back(note);
    }
    told.notify_all();
  }

  std::vector<Note> Notes() const {
    std::lock_guard<std::mutex> lock(mutex);
    return notes;
  }
  std::vector<uint32_t> Changes() const {
    std::vector<uint32_t> changes;
    for (const Note& note : Notes()) changes.push_back(note.changes);
    return changes;
  }
  // Waits until a notification carries all of `bits`.
  bool WaitForChange(uint32_t bits, std::chrono::milliseconds timeout = 5s) const {
    std::unique_lock<std::mutex> lock(mutex);
    return told.wait_for(lock, timeout, [&] {
      return std::any_of(notes.begin(), notes.end(), [bits](const Note& n) { return (n.changes & bits) == bits; });
    });
  }

 private:
  mutable std::mutex mutex;
  mutable std::condition_variable told;
  std::vector<Note> notes;
};

TStatus_Qdr Status(uint8_t rx) {
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0, 0, rx, rx, 0, 0, 0, 0};
  return TStatus_Qdr(bytes);
}

TEST(PomrikStateNotifier, EveryStoredChangeIsToldToEveryListenerAndNothingElse) {
  TDeviceStateNotifier notifier;
  RecordingListener first, second;
  notifier.Subscribe(&first);
  notifier.Subscribe(&second);
  notifier.Subscribe(&first);  // once is enough
  TDeviceState_Qdr state;
  state.AttachNotifier(&notifier, 7);

  const struct {
    const char* what;
    std::function<void()> store;
    uint32_t told;  // 0: nothing
  } steps[] = {
      {"line opened", [&] { state.SetPortOpen(true); }, 0x01},
      {"line open again", [&] { state.SetPortOpen(true); }, 0},
      {"failure text", [&] { state.SetMessage("no answer"); }, 0x20},
      {"same failure text", [&] { state.SetMessage("no answer"); }, 0},
      {"version", [&] { state.SetVersion(TVersion()); }, 0x04},
      {"configuration", [&] { state.SetConfiguration(TConfiguration_Qdr()); }, 0x08},
      {"same configuration again", [&] { state.SetConfiguration(TConfiguration_Qdr()); }, 0x08},
      {"connected", [&] { state.SetConnected(true); }, 0x02},
      {"first status", [&] { state.SetStatus(Status(0x01)); }, 0x10},
      {"same status", [&] { state.SetStatus(Status(0x01)); }, 0},
      {"other status", [&] { state.SetStatus(Status(0x02)); }, 0x10},
      {"event pushed", [&] { state.PushEvent(TEvent_Qdr(EV_STORE, 1)); }, 0},
      {"event taken", [&] { state.PopEvent(); }, 0},
      {"worker ended", [&] { state.SetWorkerEnded(); }, 0x41},
      {"ended again, line closed", [&] { state.SetWorkerEnded(); }, 0x40},
  };
  std::vector<uint32_t> expected;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const size_t before = first.Notes().size();
    step.store();
    ASSERT_EQ(first.Notes().size(), before + (step.told ? 1 : 0));
    if (step.told) {
      EXPECT_EQ(first.Notes().back().changes, step.told);
      expected.push_back(step.told);
    }
  }
  EXPECT_EQ(first.Changes(), expected);
  EXPECT_EQ(second.Changes(), expected);
  for (const auto& note : first.Notes()) EXPECT_EQ(note.port, 7);

  // Gone listeners hear nothing more; a state without a notifier tells nobody.
  notifier.Unsubscribe(&first);
  state.SetMessage("again");
  EXPECT_EQ(first.Changes(), expected);
  EXPECT_EQ(second.Changes().size(), expected.size() + 1);
  TDeviceState_Qdr alone;
  alone.SetStatus(Status(0x04));
  EXPECT_EQ(second.Changes().size(), expected.size() + 1);
}

TEST(PomrikPendingStateChanges, OneWakeUpPerPortUntilTheReaderTakes) {
  TPendingStateChanges pending(12);
  const struct {
    const char* what;
    int port;
    uint32_t changes;
    bool wake;
  } adds[] = {
      {"first change of COM1 wakes", 0, 0x10, true},
      {"more for COM1 wait with it", 0, 0x02, false},
      {"again the same", 0, 0x10, false},
      {"COM12 wakes on its own", 11, 0x01, true},
      {"nothing changed", 3, 0, false},
      {"no such port", 12, 0x01, false},
      {"nor this", -1, 0x01, false},
  };
  for (const auto& add : adds) EXPECT_EQ(pending.Add(add.port, add.changes), add.wake) << add.what;
  EXPECT_EQ(pending.Take(0), 0x12u);
  EXPECT_EQ(pending.Take(0), 0u);
  EXPECT_EQ(pending.Take(11), 0x01u);
  EXPECT_EQ(pending.Take(12), 0u);
  EXPECT_EQ(pending.Take(-1), 0u);
  // Taken: the next change wakes again.
  EXPECT_TRUE(pending.Add(0, 0x04));
}

// Workers add while the reader takes: every change reaches the reader, and
// the reader is woken at most once per change.
TEST(PomrikPendingStateChanges, NoChangeIsLostBetweenThreads) {
  constexpr int PORTS = 3;
  constexpr int ADDS = 3000;
  TPendingStateChanges pending(PORTS);
  std::mutex mutex;
  std::condition_variable wake;
  int wakeUps = 0;
  std::atomic<int> writersDone{0};

  std::vector<std::thread> writers;
  for (int port = 0; port < PORTS; ++port) {
    writers.emplace_back([&, port] {
      for (int i = 0; i < ADDS; ++i) {
        if (pending.Add(port, 1u << (i % 8))) {
          std::lock_guard<std::mutex> lock(mutex);
          ++wakeUps;
          wake.notify_all();
        }
      }
      ++writersDone;
    });
  }
  std::vector<uint32_t> seen(PORTS, 0);
  int woken = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (!wake.wait_for(lock, 5s, [&] { return wakeUps > woken || writersDone == PORTS; })) break;
      woken = wakeUps;
    }
    for (int port = 0; port < PORTS; ++port) seen[port] |= pending.Take(port);
    if (writersDone == PORTS) break;
  }
  for (auto& writer : writers) writer.join();
  for (int port = 0; port < PORTS; ++port) seen[port] |= pending.Take(port);
  for (int port = 0; port < PORTS; ++port) EXPECT_EQ(seen[port], 0xFFu) << port;
  EXPECT_GE(wakeUps, PORTS);
  EXPECT_LE(wakeUps, PORTS * ADDS);
}

class PomrikNotifyTest : public EngineTest {
 protected:
  static constexpr int PORT = 5;  // COM6

  void SetUp() override {
    device = std::make_unique<SimulatedStackSwitch>();
    ASSERT_EQ(device->LinkAsPort(PORT + 1), "");
    ports.GetStateNotifier().Subscribe(&listener);
  }
  void TearDown() override {
    ports.Shutdown();
    ports.GetStateNotifier().Unsubscribe(&listener);
  }

  std::unique_ptr<SimulatedStackSwitch> device;
  RecordingListener listener;
};

TEST_F(PomrikNotifyTest, AListenerFollowsAWorkerFromTheLineToItsEndWithoutATimer) {
  Port(PORT).SetDevice(PT_QDR, 0);
  Port(PORT).Enable();
  ASSERT_TRUE(listener.WaitForChange(STATE_CONNECTED));

  // The line, then the records, then the connection; the listener reads the
  // state during the call and finds it connected only from then on.
  // (The first status may be told already.)
  std::vector<uint32_t> order;
  bool connectedFromHere = false;
  for (const auto& note : listener.Notes()) {
    EXPECT_EQ(note.port, PORT);
    order.push_back(note.changes);
    if (note.changes & STATE_CONNECTED) connectedFromHere = true;
    EXPECT_EQ(note.connected, connectedFromHere) << note.changes;
  }
  const std::vector<uint32_t> connecting = {STATE_PORT_OPEN, STATE_VERSION, STATE_CONFIGURATION, STATE_CONNECTED};
  ASSERT_GE(order.size(), connecting.size());
  EXPECT_TRUE(std::equal(connecting.begin(), connecting.end(), order.begin()))
      << order[0] << " " << order[1] << " " << order[2] << " " << order[3];

  // A new status is told; polls that bring the same one are not. Two in
  // all: the device's first status, then the one set here.
  const auto statusNotes = [&] {
    const auto notes = listener.Notes();
    return std::count_if(notes.begin(), notes.end(),
                         [](const RecordingListener::Note& n) { return (n.changes & STATE_STATUS) != 0; });
  };
  ASSERT_TRUE(WaitFor([&] { return statusNotes() == 1; }));
  SimStackStatus status;
  status.rx = 0x02;
  status.led_shadow = 0x10;
  device->SetStatus(status);
  ASSERT_TRUE(WaitFor([&] { return statusNotes() == 2; }));
  auto& state = dynamic_cast<TDeviceState_Qdr&>(*Port(PORT).GetDeviceState());
  EXPECT_EQ(state.GetStatus().GetStatusRx(), 0x02);
  const size_t atRest = listener.Notes().size();
  ASSERT_TRUE(device->WaitForFrames(device->FrameCount() + 5, 5s));
  EXPECT_EQ(listener.Notes().size(), atRest);

  // The device falls silent: the worker tells the reason, then the loss.
  device->SetSilent(true);
  size_t lost = 0;
  ASSERT_TRUE(WaitFor([&] {
    const auto notes = listener.Notes();
    for (lost = atRest; lost < notes.size(); ++lost)
      if ((notes[lost].changes & STATE_CONNECTED) && !notes[lost].connected) return true;
    return false;
  }));
  const auto notes = listener.Notes();
  EXPECT_EQ(notes[lost - 1].changes, STATE_MESSAGE);

  // Removing the panel ends the worker; its last word says so.
  Port(PORT).Disable();
  ASSERT_FALSE(listener.Notes().empty());
  EXPECT_EQ(listener.Notes().back().changes, STATE_WORKER_ENDED | STATE_PORT_OPEN);
}

}  // namespace
