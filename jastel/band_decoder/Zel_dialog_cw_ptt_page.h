// "CW && PTT": where CW and PTT come from, when they are held off, and the
// hot switch protection time.
#pragma once

#include "Zel_dialog_page.h"

class TSpinCtrl;
class wxCheckBox;

class TCwPttPage_Zel : public TDialogPage_Zel {
 public:
  using TDialogPage_Zel::TDialogPage_Zel;

  void UpdateAll() override;
  void UpdateFullRigInterfaceDependentControls();
  void UpdateCwPttSourceDependentControls();
  // The flags that a rig choice changes.
  void UpdateRigTypeDependentValues();

 protected:
  void Build() override;

 private:
  void OnComboCwPttSource(wxCommandEvent& event);
  void OnCheckDisabledCwPttOutOfBands(wxCommandEvent& event);
  void OnCheckDisabledCwPttWhenPc2RigFaults(wxCommandEvent& event);
  void OnSpinTextHotSwitchProtTime(wxCommandEvent& event);

  wxChoice* sourceList = nullptr;
  wxCheckBox* outOfBandsBox = nullptr;
  wxCheckBox* rigFaultsBox = nullptr;
  TSpinCtrl* hotSwitchSpin = nullptr;

  wxDECLARE_EVENT_TABLE();
};
