// "Memories": the four stored antenna combinations, each with its AUX
// antenna, T/R split, RX and TX combination and independent BOP.
#pragma once

#include "Qdr_configuration.h"
#include "Qdr_dialog_page.h"

class wxCheckBox;
class wxStaticText;

class TMemoriesPage_Qdr : public TDialogPage_Qdr {
 public:
  using TDialogPage_Qdr::TDialogPage_Qdr;

  // The lists and columns that the antennas, AUX and BOP set-up decide.
  void UpdateAntennasDependentControls();
  // Memory i; an index outside the memories is ignored.
  void UpdateMemAuxDependentControls(int i);
  void UpdateMemTrSplitDependentControls(int i);
  void UpdateMemRxDependentControls(int i);
  void UpdateLoadMem1AtPowerUp();

 protected:
  void Build() override;

 private:
  void OnComboMemAux(wxCommandEvent& event);
  void OnCheckMemTrSplit(wxCommandEvent& event);
  void OnComboMemRx(wxCommandEvent& event);
  void OnComboMemTx(wxCommandEvent& event);
  void OnCheckMemIndependentRxBop(wxCommandEvent& event);
  void OnCheckMemIndependentTxBop(wxCommandEvent& event);
  void OnCheckLoadMem1AtPowerUp(wxCommandEvent& event);

  wxStaticText* memAuxHeader = nullptr;
  wxStaticText* rxBopHeader = nullptr;
  wxStaticText* txBopHeader = nullptr;
  wxChoice* memAuxList[NUMB_OF_MEMORIES] = {};
  wxCheckBox* memTrSplitBox[NUMB_OF_MEMORIES] = {};
  wxChoice* memRxList[NUMB_OF_MEMORIES] = {};
  wxChoice* memTxList[NUMB_OF_MEMORIES] = {};
  wxCheckBox* memRxBopBox[NUMB_OF_MEMORIES] = {};
  wxCheckBox* memTxBopBox[NUMB_OF_MEMORIES] = {};
  wxCheckBox* loadMem1AtPowerUpBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
