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
  const std::function<bool()> stop = StopCondition();
  for (;;) {
    if (IsStopRequested()) return wxString();
    TStatus_Qdr status;
    wxString error = protocol->GetStatusFromDevice(comPort, &status);
    if (!error.empty()) return error;
    deviceState->SetStatus(status);
    // Returns at once when an event waits already; otherwise the next poll
    // is due when the pause runs out.
    if (!deviceState->PauseUntilEvent(POLL_PAUSE, stop)) continue;
    if (IsStopRequested()) return wxString();
    // The oldest event, and the next poll right after it; a failed one is not sent again.
    TEvent_Qdr event = deviceState->PopEvent();
    error = protocol->SendEventToDevice(comPort, &event);
    if (!error.empty()) return error;
  }
}
