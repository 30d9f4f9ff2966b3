// The driver of the controller's fallback kind: no configuration, status or
// events. Every kind operation succeeds without touching the line; the
// generic version read of the base still works for any device.
#pragma once

#include "Nxx_device.h"

class TProtocol_none : public TProtocol {
 public:
  TProtocol_none() : TProtocol(PT_NONE) {}

  wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) override;
  wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) override;
  wxString GetStatusFromDevice(TComPort port, TStatus* status) override;
  wxString SendEventToDevice(TComPort port, TEvent* event) override;
  using TProtocol::ReadCfgFromDevice;
  using TProtocol::WriteCfgToDevice;
};
