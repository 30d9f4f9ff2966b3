// The controller's device kinds and the shared device state, without devices.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Qdr_device_state.h"
#include "controller_kinds.h"
#include "ctrl_device.h"
#include "wx_modification.h"

namespace {

// CreateCtrlDevicesList fills the list with exactly two kinds. Index 2 and the wrapped-around
// index static_cast<size_t>(-1) both answer nullptr, so a lookup past either end gives null
// instead of failing.
TEST(PomrikCtrlDevices, KindsInTheirOrderWithTheirNames) {
  TCtrlDeviceArray kinds;
  CreateCtrlDevicesList(kinds);
  ASSERT_EQ(kinds.GetCount(), 2u);
  EXPECT_EQ(kinds[0]->GetDevice(), 0);
  EXPECT_EQ(kinds[0]->GetLabel(), "No device");
  EXPECT_EQ(kinds[0]->GetShortLabel(), "none");
  EXPECT_EQ(kinds[0]->GetProtocol()->GetProductType(), PT_NONE);
  EXPECT_EQ(kinds[1]->GetDevice(), 2);
  EXPECT_EQ(kinds[1]->GetLabel(), "Quadrix");
  EXPECT_EQ(kinds[1]->GetShortLabel(), "Qdr");
  EXPECT_EQ(kinds[1]->GetProtocol()->GetProductType(), PT_QDR);
  EXPECT_EQ(kinds[2], nullptr);
  EXPECT_EQ(kinds.Item(static_cast<size_t>(-1)), nullptr);
}

TEST(PomrikCtrlDevices, LookupByCodeFallsBackToIndexZero) {
  TCtrlDeviceArray kinds;
  // An empty list finds nothing, even for a code that a filled list knows.
  EXPECT_EQ(kinds.FindByCode(2), nullptr);
  CreateCtrlDevicesList(kinds);
  const struct {
    uint8_t code;
    size_t index;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 0}, {255, 0}};
  // Codes 1, 7 and 255 have no kind of their own and land on index 0, the "No device" kind; only
  // code 2 reaches index 1.
  for (const auto& c : cases) EXPECT_EQ(kinds.FindByCode(c.code), kinds[c.index]) << int(c.code);
}

TEST(PomrikCtrlDevices, EachKindMakesItsOwnStateAndWorker) {
  TCtrlDeviceArray kinds;
  CreateCtrlDevicesList(kinds);
  // Without a registered panel factory there is no panel.
  EXPECT_EQ(kinds[1]->CreateRemotePanel(nullptr, nullptr), nullptr);

  // The caller owns each new state, so unique_ptr deletes it at the end of the test. Each kind
  // must give its own state class, which the dynamic_casts check.
  std::unique_ptr<TDeviceState> none(kinds[0]->CreateDeviceState());
  std::unique_ptr<TDeviceState> qdr(kinds[1]->CreateDeviceState());
  EXPECT_NE(dynamic_cast<TDeviceState_none*>(none.get()), nullptr);
  EXPECT_NE(dynamic_cast<TDeviceState_Qdr*>(qdr.get()), nullptr);
  // A fresh state is empty: no message, line closed, not connected, and device and serial number
  // both 0.
  EXPECT_EQ(none->GetMessage(), "");
  EXPECT_FALSE(none->IsPortOpen());
  EXPECT_FALSE(none->IsConnected());
  EXPECT_EQ(none->GetDevice(), 0);
  EXPECT_EQ(none->GetSerialNumber(), 0);
}

// Every getter returns what the matching setter stored, including the nested version,
// configuration and status records.
TEST(PomrikDeviceState, AccessorsCopyWholeRecords) {
  TDeviceState_Qdr state;
  TVersion version;
  version.product_type = 2;
  version.serial_number = 0x0A01;
  version.appl_ver_major = 3;
  state.SetVersion(version);
  state.SetMessage("failed");
  state.SetPortOpen(true);
  state.SetConnected(true);
  EXPECT_EQ(state.GetDevice(), 2);
  EXPECT_EQ(state.GetSerialNumber(), 0x0A01);
  EXPECT_EQ(state.GetVersion().appl_ver_major, 3);
  EXPECT_EQ(state.GetMessage(), "failed");
  EXPECT_TRUE(state.IsPortOpen());
  EXPECT_TRUE(state.IsConnected());

  TConfiguration_Qdr cfg;
  cfg.SetSwitchDescription(wxString("Tower 2"));
  state.SetConfiguration(cfg);
  // Trim strips trailing whitespace, so the check holds whatever padding the stored description
  // keeps.
  EXPECT_EQ(state.GetCfg().GetStrSwitchDescription().Trim(), "Tower 2");
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0x83, 1, 0x13, 0x02, 0x04, 0x05, 0x06, 0x07};
  // The status is built from exactly SIZE raw bytes and read back only through its accessors.
  state.SetStatus(TStatus_Qdr(bytes));
  EXPECT_EQ(state.GetStatus().GetStatusAux(), 0x83);
  EXPECT_EQ(state.GetStatus().GetStatusRx(), 0x13);
  EXPECT_TRUE(state.GetStatus().GetPtt());
}

TEST(PomrikDeviceState, EventsLeaveInPushOrderAndAFullQueueRefusesOnlyWhatStartsSomething) {
  TDeviceState_Qdr state;
  EXPECT_FALSE(state.IsSomeEventWaiting());
  EXPECT_EQ(state.PopEvent().GetId(), EV_NOP);  // an empty queue gives a harmless event

  // Three more than the limit: pushes 0 to MAX-1 are taken, and the last three return false.
  const size_t total = TDeviceState_Qdr::MAX_WAITING_EVENTS + 3;
  for (size_t i = 0; i < total; ++i)
    EXPECT_EQ(state.PushEvent(TEvent_Qdr(EV_RETREIVE, static_cast<uint8_t>(i))),
              i < TDeviceState_Qdr::MAX_WAITING_EVENTS)
        << i;
  // Full: a new press is refused, the end of one taken before never is.
  EXPECT_FALSE(state.PushEvent(TEvent_Qdr(EV_BUTTON_EVENT, 0x40, 0x40, 0, 0)));
  // Ending a press (parameter 3) is taken past the limit, and so is continuing a hold (parameter
  // 2).
  EXPECT_TRUE(state.PushEvent(TEvent_Qdr(EV_BUTTON_EVENT, 0, 0, 0, 0x40)));
  EXPECT_TRUE(state.PushEvent(TEvent_Qdr(EV_BUTTON_EVENT, 0x02, 0, 0x02, 0)));
  // This is the MAX events taken first plus the two ends taken past the limit.
  EXPECT_EQ(state.GetWaitingEventCount(), TDeviceState_Qdr::MAX_WAITING_EVENTS + 2);
  // The oldest are kept; the new ones made no room.
  for (size_t i = 0; i < TDeviceState_Qdr::MAX_WAITING_EVENTS; ++i) {
    ASSERT_TRUE(state.IsSomeEventWaiting());
    const TEvent_Qdr event = state.PopEvent();
    EXPECT_EQ(event.GetId(), EV_RETREIVE);
    EXPECT_EQ(event.GetParameter(0), static_cast<uint8_t>(i));
  }
  // The two ends come out after the oldest events, in push order.
  EXPECT_EQ(state.PopEvent().GetParameter(3), 0x40);
  EXPECT_EQ(state.PopEvent().GetParameter(2), 0x02);
  EXPECT_FALSE(state.IsSomeEventWaiting());
}

// The socket's events belong to one connection to the device; the panel's
// wait for whichever comes.
TEST(PomrikDeviceState, TheSocketsEventsGoWithTheirConnectionThePanelsWait) {
  TDeviceState_Qdr state;
  const TEvent_Qdr press(EV_BUTTON_EVENT, 0x80, 0x80, 0, 0), click(EV_BUTTON_EVENT, 0, 0, 0, 0x80),
      held(EV_BUTTON_EVENT, 0, 0, 0x80, 0);
  uint32_t connection = 0;
  // With no connection open, socket events are refused as DEVICE_AWAY. Nothing is queued, and the
  // current connection id stays 0.
  EXPECT_EQ(state.PushConnectedEvents({press, click}, connection), TDeviceState_Qdr::TPush::DEVICE_AWAY);
  EXPECT_EQ(state.GetWaitingEventCount(), 0u);
  EXPECT_EQ(state.GetConnection(), 0u);

  const uint32_t first = state.OpenConnection();
  EXPECT_EQ(state.GetConnection(), first);
  // `connection` is 0 on entry, and the push fills it with the current connection's id.
  EXPECT_EQ(state.PushConnectedEvents({press, click}, connection), TDeviceState_Qdr::TPush::QUEUED);
  EXPECT_EQ(connection, first);
  uint32_t holding = 0;
  // `holding` is tagged separately, so later it can prove which connection got this press.
  EXPECT_EQ(state.PushConnectedEvents({press}, holding), TDeviceState_Qdr::TPush::QUEUED);
  EXPECT_TRUE(state.PushEvent(TEvent_Qdr(EV_STORE, 2)));
  // Two socket events, one held press and one panel event make 4.
  EXPECT_EQ(state.GetWaitingEventCount(), 4u);

  // The device goes: the socket's events with it, the panel's stay.
  state.CloseConnection();
  EXPECT_EQ(state.GetConnection(), 0u);
  // Closing drops every event tagged with the old connection but keeps the untagged EV_STORE.
  ASSERT_EQ(state.GetWaitingEventCount(), 1u);
  EXPECT_EQ(state.PopEvent().GetId(), EV_STORE);

  // Back: the release of the hold begun before is refused, new events taken.
  const uint32_t second = state.OpenConnection();
  EXPECT_NE(second, first);
  // `holding` still carries the first connection's id, so its release is refused as DEVICE_AWAY
  // under the second connection.
  EXPECT_EQ(state.PushConnectedEvents({held}, holding), TDeviceState_Qdr::TPush::DEVICE_AWAY);
  connection = 0;
  // Resetting `connection` to 0 lets the push adopt the current connection again.
  EXPECT_EQ(state.PushConnectedEvents({press}, connection), TDeviceState_Qdr::TPush::QUEUED);
  EXPECT_EQ(state.PushConnectedEvents({held}, connection), TDeviceState_Qdr::TPush::QUEUED);

  // Full: a tap is refused whole; the end of a press is taken.
  while (state.GetWaitingEventCount() < TDeviceState_Qdr::MAX_WAITING_EVENTS) state.PushEvent(TEvent_Qdr(EV_RETREIVE, 0));
  uint32_t late = 0;
  // A press with its click is refused as FULL, and neither event is queued.
  EXPECT_EQ(state.PushConnectedEvents({press, click}, late), TDeviceState_Qdr::TPush::FULL);
  // A lone continuation tagged with the current connection is still taken past the limit, giving
  // MAX+1.
  EXPECT_EQ(state.PushConnectedEvents({held}, connection), TDeviceState_Qdr::TPush::QUEUED);
  EXPECT_EQ(state.GetWaitingEventCount(), TDeviceState_Qdr::MAX_WAITING_EVENTS + 1);
}

// The panels copy the version and the configuration again only when this
// number has moved: every store of either moves it, nothing else does.
TEST(PomrikDeviceState, OnlyStoringTheVersionOrTheConfigurationMovesTheRecordGeneration) {
  TDeviceState_Qdr state;
  uint32_t seen = state.GetRecordGeneration();
  const uint8_t bytes[TStatus_Qdr::SIZE] = {0x83, 1, 0x13, 0x02, 0x04, 0x05, 0x06, 0x07};
  state.SetStatus(TStatus_Qdr(bytes));
  state.SetMessage("failed");
  state.SetPortOpen(true);
  state.SetConnected(true);
  state.PushEvent(TEvent_Qdr(EV_STORE, 1));
  state.PopEvent();
  // Status, message, flags and queue traffic leave the generation where it was.
  EXPECT_EQ(state.GetRecordGeneration(), seen);

  state.SetVersion(TVersion());
  EXPECT_NE(state.GetRecordGeneration(), seen);
  seen = state.GetRecordGeneration();
  // Storing a configuration moves the generation even when its content is unchanged, so readers
  // cannot skip a copy by comparing contents.
  state.SetConfiguration(TConfiguration_Qdr());  // the same content counts too
  EXPECT_NE(state.GetRecordGeneration(), seen);
  seen = state.GetRecordGeneration();
  state.SetConfiguration(TConfiguration_Qdr());
  EXPECT_NE(state.GetRecordGeneration(), seen);
}

// One writer and one reader hammer the state: every copy is whole.
TEST(PomrikDeviceState, ConcurrentCopiesAreConsistent) {
  TDeviceState_Qdr state;
  std::atomic<bool> done{false};
  // Each pass writes fields that match each other, so a copy mixing two passes shows up as a
  // mismatch below.
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) {
      TVersion v;
      v.product_type = static_cast<uint8_t>(i);
      v.serial_number = static_cast<uint16_t>(i);
      state.SetVersion(v);
      state.SetMessage(MyFormat("pass %d", i));
      const uint8_t b = static_cast<uint8_t>(i);
      const uint8_t bytes[TStatus_Qdr::SIZE] = {b, b, b, b, b, b, b, b};
      state.SetStatus(TStatus_Qdr(bytes));
      state.PushEvent(TEvent_Qdr(EV_STORE, b));
    }
    done = true;
  });
  int popped = 0;
  // The loop runs until the writer is done and the queue is drained, so every event pushed is
  // popped by the reader.
  while (!done || state.IsSomeEventWaiting()) {
    const TVersion v = state.GetVersion();
    // In every pass the product type equals the low byte of the serial number, so any difference
    // means a torn copy.
    EXPECT_EQ(v.product_type, static_cast<uint8_t>(v.serial_number));
    const TStatus_Qdr s = state.GetStatus();
    // All eight status bytes are equal within one pass, so the two accessors must agree.
    EXPECT_EQ(s.GetStatusAux(), s.GetOutShadows());
    // The message is empty only before the writer's first SetMessage.
    EXPECT_TRUE(state.GetMessage().empty() || state.GetMessage().StartsWith("pass "));
    if (state.IsSomeEventWaiting()) {
      state.PopEvent();
      ++popped;
    }
  }
  writer.join();
  // The reader must have taken at least one event, or the queue was never exercised across
  // threads.
  EXPECT_GT(popped, 0);
}

}  // namespace
