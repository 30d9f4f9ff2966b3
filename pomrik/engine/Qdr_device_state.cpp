#include "Qdr_device_state.h"

#include <algorithm>

#include "Qdr_panel_events.h"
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

namespace {

// What the queue refuses when full: anything but the end of a press taken before.
bool Refusable(const TEvent_Qdr& event) { return !TQdrPanelEvents::EndsPresses(event); }

}  // namespace

bool TDeviceState_Qdr::PushEvent(const TEvent_Qdr& event) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (eventQueue.size() >= MAX_WAITING_EVENTS && Refusable(event)) return false;
    eventQueue.push_back({event, 0});
  }
  // The worker sends it as soon as the exchange under way is over.
  workerWake.notify_all();
  return true;
}

TDeviceState_Qdr::TPush TDeviceState_Qdr::PushConnectedEvents(const std::vector<TEvent_Qdr>& events,
                                                              uint32_t& connection) {
  if (events.empty()) return TPush::QUEUED;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!connectionOpen || (connection != 0 && connection != lastConnection)) return TPush::DEVICE_AWAY;
    if (eventQueue.size() >= MAX_WAITING_EVENTS && Refusable(events.front())) return TPush::FULL;
    connection = lastConnection;
    for (const TEvent_Qdr& event : events) eventQueue.push_back({event, connection});
  }
  workerWake.notify_all();
  return TPush::QUEUED;
}

bool TDeviceState_Qdr::IsSomeEventWaiting() const {
  std::lock_guard<std::mutex> lock(mutex);
  return !eventQueue.empty();
}

TEvent_Qdr TDeviceState_Qdr::PopEvent() {
  std::lock_guard<std::mutex> lock(mutex);
  if (eventQueue.empty()) return TEvent_Qdr();
  TEvent_Qdr head = eventQueue.front().event;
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

uint32_t TDeviceState_Qdr::OpenConnection() {
  std::lock_guard<std::mutex> lock(mutex);
  if (++lastConnection == 0) lastConnection = 1;
  connectionOpen = true;
  return lastConnection;
}

void TDeviceState_Qdr::CloseConnection() {
  std::lock_guard<std::mutex> lock(mutex);
  connectionOpen = false;
  // The panel's events wait for the device; the socket's went with the connection.
  eventQueue.erase(std::remove_if(eventQueue.begin(), eventQueue.end(),
                                  [](const TWaiting& waiting) { return waiting.connection != 0; }),
                   eventQueue.end());
}

uint32_t TDeviceState_Qdr::GetConnection() const {
  std::lock_guard<std::mutex> lock(mutex);
  return connectionOpen ? lastConnection : 0;
}
