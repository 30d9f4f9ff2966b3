#include "Qdr_comm_thread.h"

#include <chrono>

namespace {
const char* const NO_STATE_MSG = "The port has no stack switch state to fill.";

// What is left of `period` ms after `since`; nothing once it has passed.
uint32_t RemainingOf(uint32_t period, std::chrono::steady_clock::time_point since) {
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - since)
                         .count();
  return spent >= static_cast<int64_t>(period) ? 0 : period - static_cast<uint32_t>(spent);
}
}  // namespace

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
  deviceState->OpenConnection();
  buttons.Reset();
  wxString error;
  for (;;) {
    if (IsStopRequested()) break;
    const auto pollStarted = std::chrono::steady_clock::now();
    TStatus_Qdr status;
    error = protocol->GetStatusFromDevice(comPort, &status);
    if (!error.empty()) break;
    deviceState->SetStatus(status);
    // Returns at once when an event waits already; otherwise the next poll
    // is due when the pause runs out.
    if (!deviceState->PauseUntilEvent(RemainingOf(POLL_PAUSE, pollStarted), stop)) continue;
    if (IsStopRequested()) break;
    // The oldest event, and the next poll right after it; a failed one is not sent again.
    error = Send(deviceState->PopEvent());
    if (!error.empty()) break;
  }
  if (error.empty()) LetGoOfButtons();
  deviceState->CloseConnection();
  return error;
}

wxString TCommThread_Qdr::Send(TEvent_Qdr event) {
  if (!buttons.Admit(event)) return wxString();
  const wxString error = protocol->SendEventToDevice(comPort, &event);
  // A press that may have reached the device is not let go after a failure:
  // the connection ends with it, and whatever comes next is a new one.
  if (error.empty()) buttons.Sent(event, std::chrono::steady_clock::now());
  return error;
}

void TCommThread_Qdr::LetGoOfButtons() {
  TEvent_Qdr release;
  if (!buttons.LetGo(std::chrono::steady_clock::now(), release)) return;
  comPort.SetReadTimeout(TProtocol_Qdr::STATUS_READ_TIMEOUT);
  Send(release);
  comPort.SetReadTimeout(TComPort::DEFAULT_READ_TIMEOUT);
}
