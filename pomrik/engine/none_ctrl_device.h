// The fallback kind "No device": a port with no kind chosen yet, or a device
// the controller cannot control. Its panel only names the device's code.
#pragma once

#include "ctrl_device.h"

class TCtrlDevice_none : public TCtrlDevice {
 public:
  TCtrlDevice_none();

  TDeviceState* CreateDeviceState() const override;
  TCommThread* CreateCommThread(TPomrikPort* port) const override;
};
