#include "Qdr_device_state.h"

TConfiguration_Qdr TDeviceState_Qdr::GetCfg() const {
  std::lock_guard<std::mutex> lock(mutex);
  return cfg;
}

void TDeviceState_Qdr::SetConfiguration(const TConfiguration_Qdr& configuration) {
  std::lock_guard<std::mutex> lock(mutex);
  cfg = configuration;
  statusPolled = false;
  RecordStored();
}

TStatus_Qdr TDeviceState_Qdr::GetStatus() const {
  std::lock_guard<std::mutex> lock(mutex);
  return status;
}

void TDeviceState_Qdr::SetStatus(const TStatus_Qdr& record) {
  std::lock_guard<std::mutex> lock(mutex);
  status = record;
  statusPolled = true;
}

bool TDeviceState_Qdr::GetPolledStatus(TStatus_Qdr& record) const {
  std::lock_guard<std::mutex> lock(mutex);
  if (!statusPolled) return false;
  record = status;
  return true;
}

bool TDeviceState_Qdr::PushEvent(const TEvent_Qdr& event) {
  std::lock_guard<std::mutex> lock(mutex);
  const bool full = eventQueue.size() >= MAX_WAITING_EVENTS;
  if (full) eventQueue.pop_front();
  eventQueue.push_back(event);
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
