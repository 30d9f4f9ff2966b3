// The state that a port's worker and the user-interface thread share.
//
// Every accessor takes the state's one lock for a single copy and releases it
// before returning; nothing else ever holds it, so no code holds two of them.
// A setter that changes something tells the port list's listeners so, after
// it has released the lock (TDeviceStateNotifier). The worker's pauses wait
// on the state too, so that a stop request or, for a kind with events, a
// pushed event ends them at once.
#pragma once

#include <wx/string.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "Nxx_commands.h"

class TDeviceStateNotifier;

class TDeviceState {
 public:
  TDeviceState() = default;
  // The port deletes a state as the object of its kind.
  virtual ~TDeviceState() = default;
  TDeviceState(const TDeviceState&) = delete;
  TDeviceState& operator=(const TDeviceState&) = delete;

  // The worker's last failure text; empty after a success.
  wxString GetMessage() const;
  void SetMessage(const wxString& text);
  // The worker holds the line open.
  bool IsPortOpen() const;
  void SetPortOpen(bool open);
  // The device is identified and the kind's start-up step succeeded.
  bool IsConnected() const;
  void SetConnected(bool on);
  // The version record last read; set before `connected` becomes true.
  TVersion GetVersion() const;
  void SetVersion(const TVersion& record);
  uint8_t GetDevice() const;
  uint16_t GetSerialNumber() const;
  // Goes up whenever the worker stores a record that is read once per
  // connection (the version, a kind's configuration). A reader that saw the
  // same number holds copies that are still current, and need not copy again.
  uint32_t GetRecordGeneration() const;
  // The worker's last word: the line is closed and the worker ends.
  void SetWorkerEnded();

  // Where the changes are told, and the number of the port they belong to.
  // Set by the port before the worker starts; no notifier tells nobody.
  void AttachNotifier(TDeviceStateNotifier* stateNotifier, int portNumber);

  // The worker's pause: waits up to `ms`, and returns early once `stop()`
  // holds; `stop` is looked at first and at every wake-up.
  void Pause(uint32_t ms, const std::function<bool()>& stop);
  // Wakes the worker's pause to look at its condition again (a stop request).
  void WakeWorker();

 protected:
  // With `mutex` held: a record of the kind's own has been stored.
  void RecordStored() { ++recordGeneration; }
  // With `mutex` released: tells the listeners of `changes` (TDeviceStateChange bits).
  void Changed(uint32_t changes) const;
  // Waits up to `ms` until `ready()` holds, true when it does. `ready` runs
  // with `mutex` held, so it may look at the kind's fields; a kind that
  // changes what it looks at calls workerWake.notify_all() afterwards.
  bool WaitUntil(uint32_t ms, const std::function<bool()>& ready);

  mutable std::mutex mutex;
  std::condition_variable workerWake;

 private:
  TDeviceStateNotifier* notifier = nullptr;
  int notifiedPortNumber = -1;
  uint32_t recordGeneration = 0;
  wxString msg;
  bool portOpen = false;
  bool connected = false;
  TVersion version;
};

// The fallback kind keeps nothing more.
class TDeviceState_none : public TDeviceState {};
