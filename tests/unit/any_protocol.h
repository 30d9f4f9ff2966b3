// A protocol driver of no particular kind, for what every driver does alike:
// the firmware upgrade does not depend on the driver's kind.
#pragma once

#include "Nxx_device.h"

class AnyProtocol : public TProtocol {
 public:
  AnyProtocol() : TProtocol(PT_QDR) {}
  wxString ReadCfgFromDevice(TComPort, TConfiguration*) override { return wxString(); }
  wxString WriteCfgToDevice(TComPort, TConfiguration*) override { return wxString(); }
  wxString GetStatusFromDevice(TComPort, TStatus*) override { return wxString(); }
  wxString SendEventToDevice(TComPort, TEvent*) override { return wxString(); }
};
