#include "comm_thread.h"

#include <system_error>

#include "device_state.h"
#include "pomrik_port.h"

TCommThread::TCommThread(TPomrikPort* port, TProtocol* protocol)
    : port(port),
      baseDeviceState(port ? port->GetDeviceState() : nullptr),
      protocol(protocol),
      portName(port ? port->GetName() : wxString()) {}

TCommThread::~TCommThread() { Stop(); }

bool TCommThread::Run() {
  if (thread.joinable() || baseDeviceState == nullptr || protocol == nullptr) return false;
  try {
    thread = std::thread([this] { Entry(); });
  } catch (const std::system_error&) {
    return false;  // no thread: the state stays "not open", which the port shows
  }
  return true;
}

void TCommThread::RequestStop() {
  stopRequested.store(true, std::memory_order_release);
  if (baseDeviceState) baseDeviceState->WakeWorker();
}

void TCommThread::Stop() {
  RequestStop();
  if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

void TCommThread::SleepAndTestDestroy(uint32_t ms) { baseDeviceState->Pause(ms, StopCondition()); }

bool TCommThread::OpenLine() {
  const wxString error = comPort.Open(portName, DEVICE_BAUD_RATE, 8, 0, 0);
  if (!error.empty()) {
    baseDeviceState->SetMessage(error);
    return false;
  }
  const wxString purged = comPort.Purge();
  if (!comPort.IsOpen()) {  // the purge failed and closed the line
    baseDeviceState->SetMessage(purged);
    return false;
  }
  baseDeviceState->SetMessage(wxString());
  baseDeviceState->SetPortOpen(true);
  return true;
}

bool TCommThread::NoteLineLost() {
  if (comPort.IsOpen()) return false;
  baseDeviceState->SetConnected(false);
  baseDeviceState->SetPortOpen(false);
  return true;
}

void TCommThread::Entry() {
  while (!IsStopRequested()) {
    if (!baseDeviceState->IsPortOpen()) {
      if (!OpenLine()) SleepAndTestDestroy(RETRY_PAUSE);
      continue;
    }

    if (baseDeviceState->IsConnected()) {
      const wxString error = ConnectedLoop();
      if (error.empty()) {
        baseDeviceState->SetMessage(wxString());
        continue;
      }
      baseDeviceState->SetMessage(error);
      baseDeviceState->SetConnected(false);
      // A device that stopped answering is asked again at once; a line that
      // went away is reopened after a pause, which also leaves the failure
      // readable for a while before the open error replaces it.
      if (NoteLineLost()) SleepAndTestDestroy(RETRY_PAUSE);
      continue;
    }

    TVersion version;
    wxString error = protocol->ReadVersion(comPort, version, 1);
    if (error.empty()) {
      baseDeviceState->SetMessage(wxString());
      // The version goes in before `connected`, so whoever sees the device
      // connected reads the version of that device.
      baseDeviceState->SetVersion(version);
      error = BeforeConnectedLoop();
      if (error.empty()) {
        baseDeviceState->SetConnected(true);
        continue;
      }
    }
    baseDeviceState->SetMessage(error);
    NoteLineLost();
    SleepAndTestDestroy(RETRY_PAUSE);
  }
  comPort.Close();
  baseDeviceState->SetWorkerEnded();
  ended.store(true, std::memory_order_release);
}
