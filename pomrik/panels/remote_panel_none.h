// The panel of the fallback kind: a port with no kind chosen yet, or a device
// the controller cannot control. It only names the device's product-type code.
#pragma once

#include "remote_panel.h"

class TDeviceState_none;
class TTStaticText;

class TRemotePanel_none : public TRemotePanel {
 public:
  TRemotePanel_none(wxWindow* parent, TPomrikPort* port);
  ~TRemotePanel_none() override;

  void Activate() override;
  void Deactivate() override;
  void UpdateStatus() override {}

 private:
  TDeviceState_none* deviceState = nullptr;
  TTStaticText* messageStaticText = nullptr;
};
