/*
 * Implements the shared port state. Getters copy one field under the lock; setters store under it
 * and call Changed only after releasing it. Changed copies the notifier under the lock and
 * notifies outside it. The message, port-open and connected setters notify only on a real change,
 * while SetVersion and SetWorkerEnded always do. The same mutex backs the worker's
 * condition-variable pause.
 */
#include "device_state.h"

#include <chrono>

#include "device_state_notifier.h"

wxString TDeviceState::GetMessage() const {
  std::lock_guard<std::mutex> lock(mutex);
  return msg;
}

void TDeviceState::SetMessage(const wxString& text) {
  // Copy outside the lock; only the exchange needs it.
  wxString copy(text);
  bool changed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    changed = msg != copy;
    // Swapping moves the old text into `copy`, which is destroyed after the lock is released.
    if (changed) msg.swap(copy);
  }
  if (changed) Changed(STATE_MESSAGE);
}

bool TDeviceState::IsPortOpen() const {
  std::lock_guard<std::mutex> lock(mutex);
  return portOpen;
}

void TDeviceState::SetPortOpen(bool open) {
  bool changed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    changed = portOpen != open;
    portOpen = open;
  }
  if (changed) Changed(STATE_PORT_OPEN);
}

bool TDeviceState::IsConnected() const {
  std::lock_guard<std::mutex> lock(mutex);
  return connected;
}

void TDeviceState::SetConnected(bool on) {
  bool changed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    changed = connected != on;
    connected = on;
  }
  if (changed) Changed(STATE_CONNECTED);
}

TVersion TDeviceState::GetVersion() const {
  std::lock_guard<std::mutex> lock(mutex);
  return version;
}

void TDeviceState::SetVersion(const TVersion& record) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    version = record;
    // The generation is bumped under the same lock as the store, so a reader that sees the new
    // generation then reads this version or a later one.
    RecordStored();
  }
  // This notifies even when an identical record is stored again, since the generation moved.
  Changed(STATE_VERSION);
}

uint8_t TDeviceState::GetDevice() const {
  std::lock_guard<std::mutex> lock(mutex);
  return version.product_type;
}

uint16_t TDeviceState::GetSerialNumber() const {
  std::lock_guard<std::mutex> lock(mutex);
  return version.serial_number;
}

uint32_t TDeviceState::GetRecordGeneration() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recordGeneration;
}

void TDeviceState::SetWorkerEnded() {
  bool wasOpen;
  {
    std::lock_guard<std::mutex> lock(mutex);
    wasOpen = portOpen;
    portOpen = false;
  }
  // STATE_PORT_OPEN is added only if the line was still marked open: a worker ending with its line
  // open reports 0x41.
  Changed(wasOpen ? STATE_WORKER_ENDED | STATE_PORT_OPEN : uint32_t{STATE_WORKER_ENDED});
}

void TDeviceState::AttachNotifier(TDeviceStateNotifier* stateNotifier, int portNumber) {
  std::lock_guard<std::mutex> lock(mutex);
  notifier = stateNotifier;
  notifiedPortNumber = portNumber;
}

void TDeviceState::Changed(uint32_t changes) const {
  TDeviceStateNotifier* to;
  int portNumber;
  {
    std::lock_guard<std::mutex> lock(mutex);
    to = notifier;
    portNumber = notifiedPortNumber;
  }
  // Notify runs without this lock because listeners read the state through getters that take it.
  if (to) to->Notify(portNumber, changes, *this);
}

bool TDeviceState::WaitUntil(uint32_t ms, const std::function<bool()>& ready) {
  std::unique_lock<std::mutex> lock(mutex);
  // With a predicate, wait_for checks `ready` before waiting and after each wake-up, and returns
  // its last value on timeout.
  return workerWake.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

void TDeviceState::Pause(uint32_t ms, const std::function<bool()>& stop) { WaitUntil(ms, stop); }

void TDeviceState::WakeWorker() {
  // Whoever asks for the wake-up has changed what the pause looks at before;
  // taking the lock once puts that change before the pause's next look.
  { std::lock_guard<std::mutex> lock(mutex); }
  workerWake.notify_all();
}
