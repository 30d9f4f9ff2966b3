// Carries out the control socket's requests that leave the ports as they
// are: reads their states for "ports" and "status", the serial devices and
// the port map for "devices", and pushes the panel's events into a stack
// switch's queue for "press", "recall" and "store", exactly as the panel
// does, without touching the panel itself, writing each into the action log.
// Runs on the service's thread; it reaches the ports only through the
// directory and the states' locking accessors. (What changes a port is the
// controller thread's: TPortRequests.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Qdr_device.h"
#include "Qdr_device_state.h"
#include "action_origin.h"
#include "service_request.h"

class TActionLog;
class TPortDirectory;

class TServiceCommands {
 public:
  // An event of a press to push later: the release of a held button.
  struct TLaterEvent {
    uint32_t afterMs;
    TEvent_Qdr event;
    // Kept alive by this: the release completes the press even when the port
    // went meanwhile (the event then goes nowhere).
    std::shared_ptr<TDeviceState_Qdr> state;
    // The connection to the device the press went into; the release goes
    // into the same one or nowhere.
    uint32_t connection;
    uint8_t button;
    std::string port;  // its label
  };

  struct TOutcome {
    // The answer line. With `later` events, it goes out after the last of them.
    std::string answer;
    std::vector<TLaterEvent> later;
    // A watch: the connection receives the events of this port (its label),
    // or of every port when empty.
    bool watch = false;
    std::string watchPort;
  };

  // `log` may be null: nothing is logged.
  TServiceCommands(const TPortDirectory& directory, TActionLog* log) : directory(directory), log(log) {}

  TOutcome Execute(const TServiceRequest& request, const TActionOrigin& origin) const;

  // Why a port's queue did not take the events of a request.
  static std::string PushRefusal(TDeviceState_Qdr::TPush result, const std::string& port);
  // Why a held button's release could not follow its press.
  static std::string HoldBroken(const std::string& port);

 private:
  // "devices": the serial devices present and where each port leads.
  std::string Devices(const TServiceRequest& request) const;
  void Log(const TServiceRequest& request, const std::string& port, const TActionOrigin& origin) const;

  const TPortDirectory& directory;
  TActionLog* log;
};
