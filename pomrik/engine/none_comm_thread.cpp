/*
 * The fallback kind's worker has no start-up step; once connected, it only reads the version every
 * RETRY_PAUSE to notice the device going away.
 */
#include "none_comm_thread.h"

TCommThread_none::TCommThread_none(TPomrikPort* port, TProtocol* protocol)
    : TCommThread(port, protocol), deviceState(dynamic_cast<TDeviceState_none*>(baseDeviceState)) {}

TCommThread_none::~TCommThread_none() { Stop(); }

wxString TCommThread_none::BeforeConnectedLoop() { return wxString(); }

wxString TCommThread_none::ConnectedLoop() {
  for (;;) {
    // The empty return tells Entry this was a stop, not a failure.
    if (IsStopRequested()) return wxString();
    TVersion version;  // only asked to see that the device is still there
    const wxString error = protocol->ReadVersion(comPort, version, 1);
    // A failed read ends the loop, and Entry records it as the failure text.
    if (!error.empty()) return error;
    SleepAndTestDestroy(RETRY_PAUSE);
  }
}
