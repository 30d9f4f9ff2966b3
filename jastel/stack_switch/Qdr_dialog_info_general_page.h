// "Info panel" / "General": the call sign and the description of the antenna
// system that the device's display shows.
#pragma once

#include "Qdr_dialog_page.h"

class TInfoGeneralPage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  void UpdateCallSign();
  void UpdateSwitchDescription();

 protected:
  void Build() override;

 private:
  void OnTextCallSign(wxCommandEvent& event);
  void OnTextSwitchDescription(wxCommandEvent& event);

  TTextCtrl* callSignField = nullptr;
  TTextCtrl* switchDescriptionField = nullptr;

  wxDECLARE_EVENT_TABLE();
};
