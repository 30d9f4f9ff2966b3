// "Band plan": each band's lowest, split and highest frequency in kHz, or
// the default band plan.
#pragma once

#include "Zel_dialog_page.h"
#include "Zel_dialog_ids.h"

class wxCheckBox;

class TBandPlanPage_Zel : public TDialogPage_Zel {
 public:
  using TDialogPage_Zel::TDialogPage_Zel;

  void UpdateAll() override;
  // Unless `keepText`, the texts show the stored frequencies again.
  void UpdateBandPlanControls(bool keepText);

 protected:
  void Build() override;

 private:
  void OnCheckUseDefaultBandPlan(wxCommandEvent& event);
  void OnTextBandPlan(wxCommandEvent& event);
  uint32_t StoredFrequency(TDialogIds_Zel::TBandPlanField field, int band) const;

  wxCheckBox* defaultPlanBox = nullptr;
  // By field (low, high, split) and band index.
  TTextCtrl* fields[3][TDialogIds_Zel::BANDS] = {};

  wxDECLARE_EVENT_TABLE();
};
