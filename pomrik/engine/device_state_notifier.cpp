/*
 * Keeps distinct listener pointers under one mutex and calls them all, in subscription order, for
 * each nonzero change set.
 */
#include "device_state_notifier.h"

#include <algorithm>

void TDeviceStateNotifier::Subscribe(TDeviceStateListener* listener) {
  if (listener == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex);
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void TDeviceStateNotifier::Unsubscribe(TDeviceStateListener* listener) {
  std::lock_guard<std::mutex> lock(mutex);
  // Removing a pointer that was never subscribed does nothing.
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void TDeviceStateNotifier::Notify(int portNumber, uint32_t changes, const TDeviceState& state) const {
  // An empty change set calls nobody.
  if (changes == 0) return;
  std::lock_guard<std::mutex> lock(mutex);
  for (TDeviceStateListener* listener : listeners) listener->DeviceStateChanged(portNumber, changes, state);
}
