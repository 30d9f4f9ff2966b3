// One serial port of the controller and everything kept for it: the device
// kind and serial number last seen there, and while the port is enabled the
// kind's shared state, worker and panel. Its state machine takes the port from
// disabled to enabled (watched, panel greyed) to active (a device of the
// port's kind is connected, panel live), and rebuilds the port for another
// kind when the worker finds one.
//
// All operations run on the user-interface thread. The port reads the state
// through its locking getters and never holds the lock itself.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "serial_port.h"

class TCommThread;
class TCtrlDevice;
class TDeviceState;
class TPanelHost;
class TPomrikPortArray;
class TRemotePanelView;

class TPomrikPort : public TPort {
 public:
  explicit TPomrikPort(int portNumber);
  // Stops the worker and removes the panel and the state, if still there.
  ~TPomrikPort();
  TPomrikPort(const TPomrikPort&) = delete;
  TPomrikPort& operator=(const TPomrikPort&) = delete;

  bool IsEnabled() const { return remotePanel != nullptr; }
  bool IsActive() const { return active; }
  uint8_t GetDevice() const { return device; }
  uint16_t GetSerialNumber() const { return serial_number; }
  TDeviceState* GetDeviceState() const { return deviceState.get(); }
  TCommThread* GetCommThread() const { return commThread.get(); }
  TRemotePanelView* GetRemotePanel() const { return remotePanel; }
  // The kind for the recorded code (the fallback kind for an unknown code);
  // null while the port belongs to no list or the list has no kinds.
  TCtrlDevice* GetCtrlDevice() const;
  TPomrikPortArray* GetPortArray() const { return owner; }

  // Settings load and "Set device type": records the kind and serial number
  // of a disabled port, rebuilds an enabled one for another kind. Ignored
  // while the port is active.
  void SetDevice(uint8_t newDevice, uint16_t serial);
  // A serial number other than 0 is taken away from every other port.
  void SetSerialNumber(uint16_t serial);
  void Enable();
  void Disable();
  // The worker found a device with this code and serial number.
  void Activate(uint8_t newDevice, uint16_t serial);
  void Deactivate();
  // The port now leads to another device: an enabled port starts anew, with
  // a new worker that opens the port where it leads now.
  void Reconnect();
  // Follows the worker's state: (de)activates the panel, refreshes it and
  // tells it the port's condition. The windows call it when the state tells
  // them of a change, and on their timer as a safety net.
  void OnStateChanged();
  // One tick of the main window's timer.
  void OnTimer() { OnStateChanged(); }

  // Exit: stop and join the worker, then remove panel and state without
  // touching the host's layout or the recorded kind and serial number.
  void RequestWorkerStop();
  void WaitForWorker();
  // A worker is there and has not ended yet.
  bool IsWorkerRunning() const;
  void Shutdown();

  // The windows layer tells the port when the toolkit destroyed its panel on
  // its own (with the parent window), so that it is never destroyed twice.
  void PanelDestroyed(TRemotePanelView* panel);

 private:
  friend class TPomrikPortArray;

  // Tells the list's directory what other threads may know of the port now.
  void Publish();
  // The log's line of a device found or lost on the port.
  void LogConnection(bool connected);

  void CreateRemotePanelAndThread();
  void DestroyRemotePanelAndThread();
  void Rebuild(uint8_t newDevice, uint16_t serial);
  TPanelHost* GetPanelHost() const;

  uint8_t device = 0;
  uint16_t serial_number = 0;
  bool active = false;
  // Told to the panel on every look at the state while the line is closed; built once.
  wxString unavailableMessage;
  // Created in the order state, worker, panel; destroyed in the opposite order.
  // Shared with the directory's readers, which may hold it a little longer.
  std::shared_ptr<TDeviceState> deviceState;
  std::unique_ptr<TCommThread> commThread;
  TRemotePanelView* remotePanel = nullptr;  // ended through DestroyPanel
  TPomrikPortArray* owner = nullptr;
};
