#include "Qdr_comm_thread.h"

namespace {
const char* const NO_STATE_MSG = "The port has no stack switch state to fill.";
}

TCommThread_Qdr::TCommThread_Qdr(TPomrikPort* port, TProtocol* protocol)
    : TCommThread(port, protocol), deviceState(dynamic_cast<TDeviceState_Qdr*>(baseDeviceState)) {}

TCommThread_Qdr::~TCommThread_Qdr() { Stop(); }

wxString TCommThread_Qdr::BeforeConnectedLoop() {
  if (deviceState == nullptr) return NO_STATE_MSG;
  TConfiguration_Qdr configuration;
  // Runs the device-kind check first: another kind or a bare bootloader fails here.
  const wxString error = protocol->ReadCfgFromDevice(comPort, &configuration);
  if (!error.empty()) return error;
  deviceState->SetConfiguration(configuration);
  return wxString();
}

wxString TCommThread_Qdr::ConnectedLoop() {
  if (deviceState == nullptr) return NO_STATE_MSG;
  for (;;) {
    if (IsStopRequested()) return wxString();
    TStatus_Qdr status;
    wxString error = protocol->GetStatusFromDevice(comPort, &status);
    if (!error.empty()) return error;
    deviceState->SetStatus(status);
    // One event per cycle, right after a poll; a failed one is not sent again.
    if (deviceState->IsSomeEventWaiting()) {
      TEvent_Qdr event = deviceState->PopEvent();
      error = protocol->SendEventToDevice(comPort, &event);
      if (!error.empty()) return error;
    }
    SleepAndTestDestroy(POLL_PAUSE);
  }
}
