#include "Qdr_device_state.h"

#include "device_state_notifier.h"

TConfiguration_Qdr TDeviceState_Qdr::GetCfg() const {
  std::lock_guard<std::mutex> lock(mutex);
  return cfg;
}

void TDeviceState_Qdr::SetConfiguration(const TConfiguration_Qdr& configuration) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    cfg = configuration;
    statusPolled = false;
    RecordStored();
  }
  Changed(STATE_CONFIGURATION);
}

TStatus_Qdr TDeviceState_Qdr::GetStatus() const {
  std::lock_guard<std::mutex> lock(mutex);
  return status;
}

void TDeviceState_Qdr::SetStatus(const TStatus_Qdr& record) {
  bool changed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A quiet device answers every poll alike: nobody hears of those. The
    // first poll of a connection is news even when it repeats the last one.
    changed = !statusPolled || !(status == record);
    status = record;
    statusPolled = true;
  }
  if (changed) Changed(STATE_STATUS);
}

bool TDeviceState_Qdr::GetPolledStatus(TStatus_Qdr& record) const {
  std::lock_guard<std::mutex> lock(mutex);
  if (!statusPolled) return false;
  record = status;
  return true;
}

bool TDeviceState_Qdr::PushEvent(const TEvent_Qdr& event) {
  bool full;
  {
    std::lock_guard<std::mutex> lock(mutex);
    full = eventQueue.size() >= MAX_WAITING_EVENTS;
    if (full) eventQueue.pop_front();
    eventQueue.push_back(event);
  }
  // The worker sends it as soon as the exchange under way is over.
  workerWake.notify_all();
  return !full;
}

bool TDeviceState_Qdr::IsSomeEventWaiting() const {
  std::lock_guard<std::mutex> lock(mutex);
  return !eventQueue.empty();
}

TEvent_Qdr TDeviceState_Qdr::PopEvent() {
  std::lock_guard<std::mutex> lock(mutex);
  if (eventQueue.empty()) return TEvent_Qdr();
  TEvent_Qdr head = eventQueue.front();
  eventQueue.pop_front();
  return head;
}

size_t TDeviceState_Qdr::GetWaitingEventCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return eventQueue.size();
}

bool TDeviceState_Qdr::PauseUntilEvent(uint32_t ms, const std::function<bool()>& stop) {
  bool waiting = false;
  WaitUntil(ms, [&] {
    waiting = !eventQueue.empty();
    return waiting || stop();
  });
  return waiting;
}
