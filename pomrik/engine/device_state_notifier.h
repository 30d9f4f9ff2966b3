// Tells whoever listens that a port's shared state has changed: the windows
// (to show a new status at once) and any other part of the controller that
// follows the ports without a display.
//
// The port list owns one notifier for all its ports; every state of an
// enabled port reports to it. A state calls Notify after it has stored a
// change and released its lock, on the thread that stored it, which is
// normally the port's worker. Listeners therefore run on worker threads and
// must never hold them up: they note the change and wake their own thread
// (post an event, write to an eventfd), nothing more.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

class TDeviceState;

// What changed in a port's state; a notification may carry several bits.
enum TDeviceStateChange : uint32_t {
  STATE_PORT_OPEN = 0x01,       // the worker opened or closed the line
  STATE_CONNECTED = 0x02,       // the device was identified, or lost
  STATE_VERSION = 0x04,         // a version record was stored
  STATE_CONFIGURATION = 0x08,   // the kind's configuration was stored
  STATE_STATUS = 0x10,          // a live status other than the last one was polled
  STATE_MESSAGE = 0x20,         // the failure text changed
  STATE_WORKER_ENDED = 0x40,    // the worker has closed the line and ended
};

class TDeviceStateListener {
 public:
  // `portNumber` is the port's number (0 for COM1), `changes` a combination of
  // TDeviceStateChange bits. During the call, and only then, `state` may be
  // read through its getters. Must return at once, and must not subscribe or
  // unsubscribe anything.
  virtual void DeviceStateChanged(int portNumber, uint32_t changes, const TDeviceState& state) = 0;

 protected:
  ~TDeviceStateListener() = default;
};

class TDeviceStateNotifier {
 public:
  TDeviceStateNotifier() = default;
  TDeviceStateNotifier(const TDeviceStateNotifier&) = delete;
  TDeviceStateNotifier& operator=(const TDeviceStateNotifier&) = delete;

  // Any thread. A listener is added once however often it subscribes.
  void Subscribe(TDeviceStateListener* listener);
  // Any thread but a listener's call. When this returns, the listener is not
  // being called and will not be called again: it may go.
  void Unsubscribe(TDeviceStateListener* listener);
  // Calls every listener, in the order they subscribed.
  void Notify(int portNumber, uint32_t changes, const TDeviceState& state) const;

 private:
  // Held while the listeners are called, so that Unsubscribe waits for a
  // call under way; listeners return at once, so nobody waits long.
  mutable std::mutex mutex;
  std::vector<TDeviceStateListener*> listeners;
};
