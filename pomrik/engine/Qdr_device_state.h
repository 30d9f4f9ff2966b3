// The stack switch kind's shared state: the configuration as read, the live
// status as last polled and the operator events waiting to be sent.
#pragma once

#include <cstddef>
#include <deque>

#include "Qdr_configuration.h"
#include "Qdr_device.h"
#include "device_state.h"

class TDeviceState_Qdr : public TDeviceState {
 public:
  // About half a minute of sending at one event per poll. A key held down while
  // the device is away must neither eat memory nor leave a long tail of stale
  // commands for the device: past this the oldest event makes room.
  static constexpr size_t MAX_WAITING_EVENTS = 256;

  TConfiguration_Qdr GetCfg() const;
  void SetConfiguration(const TConfiguration_Qdr& configuration);
  TStatus_Qdr GetStatus() const;
  void SetStatus(const TStatus_Qdr& record);
  // The status polled since the configuration was last read, that is since
  // the device was (re)connected; false before that first poll, when the
  // record held is the last one of an earlier connection or the default.
  bool GetPolledStatus(TStatus_Qdr& record) const;

  // Appends at the tail; false when the queue was full and its oldest event
  // was dropped for this one.
  bool PushEvent(const TEvent_Qdr& event);
  bool IsSomeEventWaiting() const;
  // The head, removed; an EV_NOP event when nothing waits.
  TEvent_Qdr PopEvent();
  size_t GetWaitingEventCount() const;
  // The worker's pause between polls: up to `ms`, over as soon as an event
  // is pushed or `stop()` holds. True when an event waits.
  bool PauseUntilEvent(uint32_t ms, const std::function<bool()>& stop);

 private:
  TConfiguration_Qdr cfg;
  TStatus_Qdr status;
  bool statusPolled = false;
  std::deque<TEvent_Qdr> eventQueue;
};
