// The stack switch controller kind "Quadrix".
#pragma once

#include "ctrl_device.h"

class TCtrlDevice_Qdr : public TCtrlDevice {
 public:
  TCtrlDevice_Qdr();

  TDeviceState* CreateDeviceState() const override;
  TCommThread* CreateCommThread(TPomrikPort* port) const override;
};
