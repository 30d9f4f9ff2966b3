#include "Qdr_ctrl_device.h"

#include "Nxx_const.h"
#include "Qdr_comm_thread.h"
#include "Qdr_device.h"
#include "Qdr_device_state.h"

TCtrlDevice_Qdr::TCtrlDevice_Qdr()
    : TCtrlDevice(PT_QDR, TConstants_Nxx::GetProductTypeItem(PT_QDR).caption,
                  TConstants_Nxx::GetProductTypeItem(PT_QDR).shortCaption) {
  auto driver = std::make_unique<TProtocol_Qdr>();
  // A newer device's stack type still gets a working panel: the panel shows
  // no combination for a type it does not know.
  driver->AcceptUnknownStackTypes(true);
  protocol = std::move(driver);
}

TDeviceState* TCtrlDevice_Qdr::CreateDeviceState() const { return new TDeviceState_Qdr(); }

TCommThread* TCtrlDevice_Qdr::CreateCommThread(TPomrikPort* port) const {
  return new TCommThread_Qdr(port, protocol.get());
}
