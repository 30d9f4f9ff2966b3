// "Button control": what the device's four buttons do, and the flags that go
// with the button mode.
#pragma once

#include "Qdr_dialog_page.h"

class wxCheckBox;

class TButtonControlPage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  void UpdateButtonModeList();
  void UpdateButtonModeDependentControls();

 protected:
  void Build() override;

 private:
  void OnComboButtonMode(wxCommandEvent& event);
  void OnCheckMemoryModeAtPowerUp(wxCommandEvent& event);
  void OnCheckEnableTrSplit(wxCommandEvent& event);
  void OnCheckAllowModifyMemories(wxCommandEvent& event);

  wxChoice* buttonModeList = nullptr;
  wxCheckBox* memoryModeAtPowerUpBox = nullptr;
  wxCheckBox* trSplitBox = nullptr;
  wxCheckBox* allowModifyMemoriesBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
