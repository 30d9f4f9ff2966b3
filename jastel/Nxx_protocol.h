// The driver of a device kind whose configuration this program cannot keep
// yet: reading the version and upgrading the firmware do not depend on the
// kind, so they work for it; the configuration operations refuse.
#pragma once

#include "Nxx_device.h"

class TProtocol_Nxx : public TProtocol {
 public:
  explicit TProtocol_Nxx(uint8_t productType) : TProtocol(productType) {}

  wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) override;
  wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) override;
  wxString GetStatusFromDevice(TComPort port, TStatus* status) override;
  wxString SendEventToDevice(TComPort port, TEvent* event) override;
  using TProtocol::ReadCfgFromDevice;
  using TProtocol::WriteCfgToDevice;
};
