// "Info panel" / "Exclusive/toggle mode": how the device's display shows the
// TX and RX combinations in base mode, and the buttons' labels there.
#pragma once

#include "Qdr_dialog_page.h"

class wxCheckBox;

class TInfoExclusiveModePage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  void UpdateButtonModeDependentControls();
  void UpdateTxRxSimultanDependentControls();
  void UpdateBaseButtonLabelsControls();

 protected:
  void Build() override;

 private:
  void OnCheckDisplayTxRxSimultaneously(wxCommandEvent& event);
  void OnCheckDisplayTxRxInTwoLines(wxCommandEvent& event);
  void OnTextBaseModeButtonLabel(wxCommandEvent& event);

  wxCheckBox* displaySimultaneouslyBox = nullptr;
  wxCheckBox* displayInTwoLinesBox = nullptr;
  TButtonLabelRow_Qdr baseButtonLabels;

  wxDECLARE_EVENT_TABLE();
};
