// A port's worker: the only user of the port's serial line. It opens the line,
// identifies the device by its version record and hands over to its kind
// (BeforeConnectedLoop once, then ConnectedLoop while the device answers);
// everything it learns goes into the port's shared state.
//
// The thread is joinable and stops cooperatively: RequestStop wakes every pause
// at once, the loops look at the request at the top of every pass and cycle,
// and an exchange under way is finished first. Stop returns once the thread
// has closed its line and ended. The pauses wait on the port's state, which
// also ends them when the state has work for the worker (a pushed event).
#pragma once

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "Nxx_device.h"
#include "serial_port.h"

class TPomrikPort;
class TDeviceState;

class TCommThread {
 public:
  // The longest a pause may let a stop request wait, in milliseconds; the
  // pauses end at once.
  static constexpr uint32_t STEP = 55;
  // Pause after a failure to open the line or to identify the device.
  static constexpr uint32_t RETRY_PAUSE = 1000;

  // Takes the port's state and device path; `protocol` is the driver of the
  // port's kind. Created without starting.
  TCommThread(TPomrikPort* port, TProtocol* protocol);
  // Stops and joins a thread still running.
  virtual ~TCommThread();
  TCommThread(const TCommThread&) = delete;
  TCommThread& operator=(const TCommThread&) = delete;

  // Starts the thread; false when it runs already or could not be started.
  bool Run();
  // Asks the thread to end, without waiting.
  void RequestStop();
  // Asks the thread to end and waits until it has closed its line and ended.
  void Stop();
  bool IsStopRequested() const { return stopRequested.load(std::memory_order_acquire); }
  bool IsRunning() const { return thread.joinable(); }
  // The thread has closed its line and leaves its body (it may not be joined yet).
  bool HasEnded() const { return ended.load(std::memory_order_acquire); }
  // For measuring the thread's processor time; valid while IsRunning().
  std::thread::native_handle_type GetNativeHandle() { return thread.native_handle(); }

 protected:
  // Sleeps `ms`, returning early as soon as a stop is requested. The callers
  // look at the request themselves.
  void SleepAndTestDestroy(uint32_t ms);
  // A stop request, as a condition for the state's pauses.
  std::function<bool()> StopCondition() {
    return [this] { return IsStopRequested(); };
  }

  // The thread body, common to all kinds.
  virtual void Entry();
  // The kind's start-up step once the version is read; empty text on success.
  virtual wxString BeforeConnectedLoop() = 0;
  // Runs while the device answers; returns the empty text only on a stop
  // request, otherwise the failure text.
  virtual wxString ConnectedLoop() = 0;

  // The port served. It belongs to the user-interface thread: the worker
  // takes what it needs at construction and never touches it again.
  TPomrikPort* const port;
  TDeviceState* const baseDeviceState;
  TProtocol* const protocol;
  const wxString portName;
  TComPort comPort;

 private:
  bool OpenLine();
  // True when an error has closed the line under us (a USB adapter pulled
  // out); the state then says so, and a later pass opens it anew.
  bool NoteLineLost();

  std::thread thread;
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> ended{false};
};
