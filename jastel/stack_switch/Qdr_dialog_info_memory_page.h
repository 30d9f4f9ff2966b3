// "Info panel" / "Memory mode": the memories' descriptions (typed, or
// generated as in exclusive mode) and the buttons' labels in memory mode.
#pragma once

#include "Qdr_dialog_page.h"

class wxCheckBox;

class TInfoMemoryModePage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  void UpdateButtonModeDependentControls();
  void UpdateGenerMemDescrDependentControls();

 protected:
  void Build() override;

 private:
  void OnCheckGenerMemDescription(wxCommandEvent& event);
  void OnTextMemoryDescription(wxCommandEvent& event);
  void OnTextMemoryModeButtonLabel(wxCommandEvent& event);

  wxCheckBox* generMemDescriptionBox = nullptr;
  wxStaticText* memDescriptionLabel[NUMB_OF_MEMORIES] = {};
  TTextCtrl* memDescriptionField[NUMB_OF_MEMORIES] = {};
  TButtonLabelRow_Qdr memButtonLabels;

  wxDECLARE_EVENT_TABLE();
};
