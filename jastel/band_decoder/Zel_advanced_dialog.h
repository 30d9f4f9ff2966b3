// The band decoder's advanced settings: every setting of the device on five
// notebook pages. The dialog edits a copy of the configuration through its
// setters and shows the copy again after each change, so the coupling rules of
// the configuration show at once in the controls. Only the user's edits change
// the copy: opening the dialog and pressing OK leaves it as it was.
#pragma once

#include "Zel_dialog_ids.h"
#include "advanced_settings_dialog.h"

class TBandDataPage_Zel;
class TBandPlanPage_Zel;
class TConfiguration_Zel;
class TCwPttPage_Zel;
class TDevice_Zel;
class TDialogPage_Zel;
class TNotebook;
class TOutputsPage_Zel;
class TSpecialPage_Zel;
class wxBookCtrlEvent;

class TAdvancedSettingsDialog_Zel : public TAdvancedSettingsDialog, public TDialogIds_Zel {
 public:
  TAdvancedSettingsDialog_Zel(wxWindow* parent, TDevice_Zel* device,
                              TConfiguration_Zel* configuration);

  void UpdateControls() override;
  void UpdateRigTypeDependentControls();
  void UpdateFullRigInterfaceDependentControls();
  void UpdateCatProtocolDependentControls();
  void UpdateCwPttSourceDependentControls();
  void UpdateBandPlanControls(bool keepText);
  void UpdateAntennaSwitchDependentControls();
  void UpdateSplitDependentControls();
  void UpdateOutCheckBoxes(int band);
  void UpdateOutCheckBoxes();
  void UpdateMultiOutDependentControls();
  void UpdateGenerateFreqPulseDependentControls();

  TNotebook* GetNotebook() const { return notebook; }
  // Builds what every page leaves until it comes on view (as the user looking
  // through all pages would).
  void BuildAllPages();

 private:
  void OnPageChanged(wxBookCtrlEvent& event);

  TDevice_Zel* device_Zel;
  TConfiguration_Zel* configuration;
  TNotebook* notebook = nullptr;
  TBandDataPage_Zel* bandDataPage = nullptr;
  TCwPttPage_Zel* cwPttPage = nullptr;
  TBandPlanPage_Zel* bandPlanPage = nullptr;
  TOutputsPage_Zel* outputsPage = nullptr;
  TSpecialPage_Zel* specialPage = nullptr;

  wxDECLARE_EVENT_TABLE();
};
