// "Hot switch protection": the time the device holds off transmission while
// it switches antennas, and the PTT and INH lines.
#pragma once

#include "Qdr_dialog_page.h"

class TSpinCtrl;
class wxCheckBox;

class THotSwitchProtectionPage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  void UpdateAll();
  // What the field holds when OK is pressed, brought into the time's range.
  void StoreInhibitTimeOnOk();

 protected:
  void Build() override;

 private:
  void OnSpinTextInhibitTime(wxCommandEvent& event);
  void OnCheckPttOutInsteadOfInh(wxCommandEvent& event);
  void OnCheckDisablePttConnectionTest(wxCommandEvent& event);

  TSpinCtrl* inhibitTimeSpin = nullptr;
  wxCheckBox* pttOutInsteadOfInhBox = nullptr;
  wxCheckBox* disablePttTestBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
