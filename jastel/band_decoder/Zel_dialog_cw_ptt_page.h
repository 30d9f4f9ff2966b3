// "CW && PTT": where CW and PTT come from, when they are held off, and the
// hot switch protection time.
#pragma once

#include "Zel_dialog_page.h"

class TSpinCtrl;
class wxCheckBox;
class wxStaticText;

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
  // The note beside the spin field while it shows a stored time outside its range.
  void UpdateHotSwitchNote();

  wxChoice* sourceList = nullptr;
  wxCheckBox* outOfBandsBox = nullptr;
  wxCheckBox* rigFaultsBox = nullptr;
  TSpinCtrl* hotSwitchSpin = nullptr;
  wxStaticText* hotSwitchNote = nullptr;

  wxDECLARE_EVENT_TABLE();
};
