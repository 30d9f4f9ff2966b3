#include "device_state.h"

#include <chrono>

wxString TDeviceState::GetMessage() const {
  std::lock_guard<std::mutex> lock(mutex);
  return msg;
}

void TDeviceState::SetMessage(const wxString& text) {
  // Copy outside the lock; only the assignment needs it.
  wxString copy(text);
  std::lock_guard<std::mutex> lock(mutex);
  msg.swap(copy);
}

bool TDeviceState::IsPortOpen() const {
  std::lock_guard<std::mutex> lock(mutex);
  return portOpen;
}

void TDeviceState::SetPortOpen(bool open) {
  std::lock_guard<std::mutex> lock(mutex);
  portOpen = open;
}

bool TDeviceState::IsConnected() const {
  std::lock_guard<std::mutex> lock(mutex);
  return connected;
}

void TDeviceState::SetConnected(bool on) {
  std::lock_guard<std::mutex> lock(mutex);
  connected = on;
}

TVersion TDeviceState::GetVersion() const {
  std::lock_guard<std::mutex> lock(mutex);
  return version;
}

void TDeviceState::SetVersion(const TVersion& record) {
  std::lock_guard<std::mutex> lock(mutex);
  version = record;
  RecordStored();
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

bool TDeviceState::WaitUntil(uint32_t ms, const std::function<bool()>& ready) {
  std::unique_lock<std::mutex> lock(mutex);
  return workerWake.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

void TDeviceState::Pause(uint32_t ms, const std::function<bool()>& stop) { WaitUntil(ms, stop); }

void TDeviceState::WakeWorker() {
  // Whoever asks for the wake-up has changed what the pause looks at before;
  // taking the lock once puts that change before the pause's next look.
  { std::lock_guard<std::mutex> lock(mutex); }
  workerWake.notify_all();
}
