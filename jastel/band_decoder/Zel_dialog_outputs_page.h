// "Outputs": the antenna switch and its wiring to the band decoder's output
// connector, and for every band its output vectors (one 2x2 cell of check
// boxes per output, one box per sub-vector) and how the band is split.
// The 440 check boxes and 33 radio buttons are created when the page first
// comes on view; until then their cells hold spaces of their size, so the
// dialog already has the page's full size.
#pragma once

#include <wx/bmpbndl.h>

#include "Zel_dialog_ids.h"
#include "Zel_dialog_page.h"

class wxBoxSizer;
class wxCheckBox;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;

class TOutputsPage_Zel : public TDialogPage_Zel {
 public:
  static constexpr int PINS = 12;  // outputs 1-10, ground, supply

  using TDialogPage_Zel::TDialogPage_Zel;

  void CompleteOnView() override;
  void UpdateAll() override;
  void UpdateAntennaSwitchDependentControls();
  void UpdateSplitDependentControls();
  void UpdateOutCheckBoxes(int band);
  void UpdateOutCheckBoxes();

 protected:
  void Build() override;

 private:
  void BuildTopRow();
  void BuildGrid();
  void CreateCellControls();
  // Puts the band's check boxes where its split kind wants them (see
  // TBandCellLayout_Zel), when that differs from what is shown.
  void ArrangeBand(int band);

  void OnComboAntennaSwitch(wxCommandEvent& event);
  void OnCheckOut(wxCommandEvent& event);
  void OnRadioSplit(wxCommandEvent& event);
  void OnCheckOnlyOneOutActive(wxCommandEvent& event);
  void OnCheckAllowExternalSwitch(wxCommandEvent& event);
  void OnCheckExternalSwitchOnAcc(wxCommandEvent& event);

  static constexpr int BANDS = TDialogIds_Zel::BANDS;
  static constexpr int SUBS = TDialogIds_Zel::SUB_VECTORS;
  static constexpr int OUTPUTS = TDialogIds_Zel::OUTPUTS;

  wxChoice* switchList = nullptr;
  wxCheckBox* oneOutBox = nullptr;
  wxCheckBox* allowExternalBox = nullptr;
  wxCheckBox* onAccBox = nullptr;
  wxStaticText* jumperLabel = nullptr;
  wxStaticBitmap* jumperPicture = nullptr;
  wxStaticText* jumperPins = nullptr;
  wxBitmapBundle jumperGnd;
  wxBitmapBundle jumperPlus;

  wxStaticText* portLabel[PINS] = {};
  wxStaticText* terminalLabel[PINS] = {};
  wxStaticText* pinLabel[PINS] = {};
  wxWindow* swatch[PINS] = {};
  wxStaticText* byFrequencyHeading = nullptr;
  wxStaticText* externalSwitchHeading = nullptr;

  wxStaticText* upperSplitLabel[BANDS] = {};
  wxStaticText* lowerSplitLabel[BANDS] = {};
  bool complete = false;  // the check boxes and radio buttons exist
  wxBoxSizer* cell[BANDS][OUTPUTS] = {};
  wxBoxSizer* radioCell[BANDS][TDialogIds_Zel::SPLIT_CHOICES] = {};
  wxCheckBox* outBox[BANDS][SUBS][OUTPUTS] = {};
  wxBoxSizer* cellRow[BANDS][OUTPUTS][2] = {};  // upper and lower row of each cell
  wxRadioButton* splitRadio[BANDS][TDialogIds_Zel::SPLIT_CHOICES] = {};
  int arrangement[BANDS] = {};  // the split kind the cells show, -1 none yet

  wxDECLARE_EVENT_TABLE();
};
