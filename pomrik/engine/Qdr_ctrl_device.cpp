#include "Qdr_ctrl_device.h"

#include "Qdr_comm_thread.h"
#include "Qdr_device.h"
#include "Qdr_device_state.h"

TCtrlDevice_Qdr::TCtrlDevice_Qdr() : TCtrlDevice(PT_QDR, "Quadrix", "Qdr") {
  protocol = std::make_unique<TProtocol_Qdr>();
}

TDeviceState* TCtrlDevice_Qdr::CreateDeviceState() const { return new TDeviceState_Qdr(); }

TCommThread* TCtrlDevice_Qdr::CreateCommThread(TPomrikPort* port) const {
  return new TCommThread_Qdr(port, protocol.get());
}
