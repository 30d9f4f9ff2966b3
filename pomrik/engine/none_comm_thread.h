// The fallback kind's worker: identifies any device and then only checks once
// a second that it still answers.
#pragma once

#include "comm_thread.h"
#include "device_state.h"

class TCommThread_none : public TCommThread {
 public:
  TCommThread_none(TPomrikPort* port, TProtocol* protocol);
  // Stops the thread before this object's part of it goes.
  ~TCommThread_none() override;

 protected:
  wxString BeforeConnectedLoop() override;
  wxString ConnectedLoop() override;

  TDeviceState_none* const deviceState;
};
