// The stack switch kind's shared state: the configuration as read, the live
// status as last polled and the operator events waiting to be sent.
//
// Two kinds of events wait in one queue, in push order. The panel's wait
// while the device is away and go out once it is back. The control socket's
// belong to one connection to the device: they are taken only while it lasts
// and dropped, unsent, when it ends, so that nothing a client was told about
// reaches a device that came back later. The worker opens and closes the
// connections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Qdr_configuration.h"
#include "Qdr_device.h"
#include "device_state.h"

class TDeviceState_Qdr : public TDeviceState {
 public:
  // About half a minute of sending at one event per poll. A key held down while
  // the device is away must neither eat memory nor leave a long tail of stale
  // commands for the device: past this a new press, recall or store is
  // refused. What ends a press already taken (its click or hold) is always
  // taken, so the queue never holds a press without its end.
  static constexpr size_t MAX_WAITING_EVENTS = 256;

  enum class TPush { QUEUED, FULL, DEVICE_AWAY };

  TConfiguration_Qdr GetCfg() const;
  void SetConfiguration(const TConfiguration_Qdr& configuration);
  TStatus_Qdr GetStatus() const;
  void SetStatus(const TStatus_Qdr& record);
  // The status polled since the configuration was last read, that is since
  // the device was (re)connected; false before that first poll, when the
  // record held is the last one of an earlier connection or the default.
  bool GetPolledStatus(TStatus_Qdr& record) const;

  // The panel's event, appended at the tail; false when the queue is full
  // and the event was refused.
  bool PushEvent(const TEvent_Qdr& event);
  // The control socket's events, appended together or not at all. With
  // `connection` 0 they go into the connection open now, whose number is
  // stored there; otherwise they complete events pushed earlier into that
  // connection (the release of a held button) and are refused when it has
  // ended since.
  TPush PushConnectedEvents(const std::vector<TEvent_Qdr>& events, uint32_t& connection);
  bool IsSomeEventWaiting() const;
  // The head, removed; an EV_NOP event when nothing waits.
  TEvent_Qdr PopEvent();
  size_t GetWaitingEventCount() const;
  // The worker's pause between polls: up to `ms`, over as soon as an event
  // is pushed or `stop()` holds. True when an event waits.
  bool PauseUntilEvent(uint32_t ms, const std::function<bool()>& stop);

  // The worker: a connection to the device begins (its number, never 0) and
  // ends; the socket's events not sent by then are dropped.
  uint32_t OpenConnection();
  void CloseConnection();
  // The connection open now, 0 while there is none.
  uint32_t GetConnection() const;

 private:
  struct TWaiting {
    TEvent_Qdr event;
    uint32_t connection;  // 0: the panel's, sent in whichever connection
  };

  TConfiguration_Qdr cfg;
  TStatus_Qdr status;
  bool statusPolled = false;
  std::deque<TWaiting> eventQueue;
  uint32_t lastConnection = 0;
  bool connectionOpen = false;
};
