// "Switch operation": the stack type, the connected antennas (for the stack
// selector its main radio feed), the subradio feed (AUX), the relay box
// bypass and the BOP choices.
#pragma once

#include "Qdr_configuration.h"
#include "Qdr_dialog_page.h"

class wxCheckBox;
class wxStaticText;

class TSwitchOperationPage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  // The list is filled once the dialog has its size (see the dialog).
  void FillStackTypeList();
  void UpdateStackTypeSelection();
  // What the stack type shows: rows, boxes and their labels.
  void UpdateStackTypeDependentControls();
  // Which boxes may be changed, so that a stack keeps two usable antennas.
  void UpdateAntennasDependentControls();
  void UpdateValuesOfAuxBopControls();

 protected:
  void Build() override;

 private:
  void OnComboStackType(wxCommandEvent& event);
  void OnCheckConnectedAntenas(wxCommandEvent& event);
  void OnCheckEnableAuxOn(wxCommandEvent& event);
  void OnCheckEnableAux(wxCommandEvent& event);
  void OnCheckEnableBop(wxCommandEvent& event);

  wxChoice* stackTypeList = nullptr;
  wxStaticText* antennaNumberLabel = nullptr;
  wxStaticText* antennaRowLabel = nullptr;
  wxStaticText* antennaNumber[NUMB_OF_ANTENNAS_8] = {};
  wxCheckBox* antennaBox[NUMB_OF_ANTENNAS_8] = {};
  wxStaticText* auxRowLabel = nullptr;
  wxCheckBox* auxBox[NUMB_OF_ANTENNAS] = {};
  wxCheckBox* bypassAuxBox = nullptr;
  wxCheckBox* bopBox[NUMB_OF_BOP_CHOICES] = {};

  wxDECLARE_EVENT_TABLE();
};
