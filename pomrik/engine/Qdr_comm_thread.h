// The stack switch kind's worker: reads the configuration once the device is
// identified, then polls the live status and sends at most one waiting
// operator event per cycle.
#pragma once

#include "Qdr_device_state.h"
#include "comm_thread.h"

class TCommThread_Qdr : public TCommThread {
 public:
  // Pause between two status polls.
  static constexpr uint32_t POLL_PAUSE = 100;

  TCommThread_Qdr(TPomrikPort* port, TProtocol* protocol);
  // Stops the thread before this object's part of it goes.
  ~TCommThread_Qdr() override;

 protected:
  wxString BeforeConnectedLoop() override;
  wxString ConnectedLoop() override;

  TDeviceState_Qdr* const deviceState;
};
