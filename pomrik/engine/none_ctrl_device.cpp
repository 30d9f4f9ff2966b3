/*
 * Makes the fallback kind's parts: the kind owns one protocol object, and each port gets a new
 * state and a worker that uses that protocol.
 */
#include "none_ctrl_device.h"

#include "device_state.h"
#include "none_comm_thread.h"
#include "protocol_none.h"

TCtrlDevice_none::TCtrlDevice_none() : TCtrlDevice(PT_NONE, "No device", "none") {
  protocol = std::make_unique<TProtocol_none>();
}

TDeviceState* TCtrlDevice_none::CreateDeviceState() const { return new TDeviceState_none(); }

TCommThread* TCtrlDevice_none::CreateCommThread(TPomrikPort* port) const {
  return new TCommThread_none(port, protocol.get());
}
