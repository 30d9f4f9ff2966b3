// The controller's owning list of ports. It knows the device kinds the ports
// choose from and the window that holds their panels, tells whoever
// subscribes to its notifier of every change in the ports' states, and keeps
// the log of the actions on them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "action_log.h"
#include "device_state_notifier.h"
#include "pomrik_port.h"
#include "port_directory.h"

class TCtrlDeviceArray;
class TPanelHost;

class TPomrikPortArray {
 public:
  // COM1 to COM12.
  static constexpr int PORT_COUNT = 12;

  explicit TPomrikPortArray(const TCtrlDeviceArray& kinds);
  // Shuts every port down first (see Shutdown).
  ~TPomrikPortArray();
  TPomrikPortArray(const TPomrikPortArray&) = delete;
  TPomrikPortArray& operator=(const TPomrikPortArray&) = delete;

  // Appends and takes ownership (a null pointer is ignored).
  void Add(TPomrikPort* port);
  // Null outside 0 .. GetCount() - 1.
  TPomrikPort* Item(size_t index) const;
  TPomrikPort* operator[](size_t index) const { return Item(index); }
  size_t GetCount() const { return ports.size(); }
  // Shuts the ports down, then deletes them.
  void Clear();

  const TCtrlDeviceArray& GetCtrlDevices() const { return kinds; }
  // What other threads may know of the ports (the control socket's service).
  TPortDirectory& GetDirectory() { return directory; }
  const TPortDirectory& GetDirectory() const { return directory; }
  void SetPanelHost(TPanelHost* host) { panelHost = host; }
  TPanelHost* GetPanelHost() const { return panelHost; }

  // Tells of every change in the states of the ports' workers, from
  // whichever thread stored it (see TDeviceStateNotifier).
  TDeviceStateNotifier& GetStateNotifier() { return stateNotifier; }
  // Every action on the ports, from any thread.
  TActionLog& GetActionLog() { return actionLog; }
  // The port numbered `portNumber` follows its state, if it is enabled.
  void OnStateChanged(int portNumber);
  // The main window's timer tick for every enabled port, in port order.
  void OnTimer();
  // Asks every worker to end, without waiting.
  void RequestWorkerStops();
  // Some worker has not ended yet.
  bool AnyWorkerRunning() const;
  // Orderly exit, after the settings are saved and before the panels' parent
  // window goes: every worker is asked to stop, all are joined (each closes
  // its line), and only then are panels and states removed.
  void Shutdown();

 private:
  const TCtrlDeviceArray& kinds;
  TPanelHost* panelHost = nullptr;
  // Before the ports, which publish into it until they are gone.
  TPortDirectory directory;
  // Before the ports: their states report here until their workers have ended.
  TDeviceStateNotifier stateNotifier;
  TActionLog actionLog;
  std::vector<std::unique_ptr<TPomrikPort>> ports;
};
