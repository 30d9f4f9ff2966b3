/*
 * Copies one published port into a snapshot. A port without a state counts as disabled and keeps
 * only its number, label and kind.
 */
#include "port_snapshot.h"

#include "Qdr_device_state.h"
#include "port_directory.h"

TPortSnapshot TPortSnapshot::Of(const TPublishedPort& port) {
  TPortSnapshot snapshot;
  snapshot.portNumber = port.portNumber;
  snapshot.label = port.label;
  snapshot.enabled = port.enabled && port.state != nullptr;
  snapshot.device = port.device;
  if (!snapshot.enabled) return snapshot;
  const TDeviceState& state = *port.state;
  snapshot.portOpen = state.IsPortOpen();
  snapshot.connected = state.IsConnected();
  snapshot.version = state.GetVersion();
  snapshot.message = state.GetMessage().utf8_string();
  // Status and configuration are copied only for a stack switch's state on a port set up as
  // PT_QDR; cfg stays default until a status was polled.
  if (const auto* qdr = dynamic_cast<const TDeviceState_Qdr*>(&state)) {
    snapshot.stackSwitch = port.device == PT_QDR;
    if (snapshot.stackSwitch) {
      snapshot.hasStatus = qdr->GetPolledStatus(snapshot.status);
      if (snapshot.hasStatus) snapshot.cfg = qdr->GetCfg();
    }
  }
  return snapshot;
}
