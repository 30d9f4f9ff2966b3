// Waiting on the controller's engine without looking again and again: a count
// that one thread raises and another sleeps on, and a listener that counts the
// changes the ports' workers tell of. The engine's tests and benchmarks share it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "device_state_notifier.h"
#include "pomrik_port_array.h"

namespace engine_wait {

using Clock = std::chrono::steady_clock;

// A count that one thread raises and another waits on.
class WaitableCount {
 public:
  void Add() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++count;
    }
    raised.notify_all();
  }
  uint64_t Value() const {
    std::lock_guard<std::mutex> lock(mutex);
    return count;
  }
  // Until the count reaches `target`, or `until`.
  void WaitForAtLeast(uint64_t target, Clock::time_point until) {
    std::unique_lock<std::mutex> lock(mutex);
    raised.wait_until(lock, until, [&] { return count >= target; });
  }

 private:
  mutable std::mutex mutex;
  std::condition_variable raised;
  uint64_t count = 0;
};

// Counts the changes the ports' workers tell of, so that a thread can sleep
// until the next one.
class StateChangeCounter : public TDeviceStateListener {
 public:
  explicit StateChangeCounter(TPomrikPortArray& ports) : notifier(ports.GetStateNotifier()) {
    notifier.Subscribe(this);
  }
  ~StateChangeCounter() { notifier.Unsubscribe(this); }
  StateChangeCounter(const StateChangeCounter&) = delete;
  StateChangeCounter& operator=(const StateChangeCounter&) = delete;

  void DeviceStateChanged(int, uint32_t, const TDeviceState&) override { changes.Add(); }
  uint64_t Count() const { return changes.Value(); }
  // Until a change after the `seen`th, or `until`.
  void WaitBeyond(uint64_t seen, Clock::time_point until) { changes.WaitForAtLeast(seen + 1, until); }

 private:
  TDeviceStateNotifier& notifier;
  WaitableCount changes;
};

}  // namespace engine_wait
