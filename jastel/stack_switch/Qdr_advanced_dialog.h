// The stack switch controller's advanced settings: every setting of the
// device on five notebook pages, the last with three pages of its own. The
// dialog edits a copy of the configuration through its setters and shows the
// copy again after each change, so the coupling rules of the configuration
// show at once in the controls.
#pragma once

#include "Qdr_dialog_ids.h"
#include "advanced_settings_dialog.h"

class TButtonControlPage_Qdr;
class TConfiguration_Qdr;
class TDevice_Qdr;
class THotSwitchProtectionPage_Qdr;
class TInfoExclusiveModePage_Qdr;
class TInfoGeneralPage_Qdr;
class TInfoMemoryModePage_Qdr;
class TMemoriesPage_Qdr;
class TNotebook;
class TSwitchOperationPage_Qdr;

class TAdvancedSettingsDialog_Qdr : public TAdvancedSettingsDialog, public TDialogIds_Qdr {
 public:
  TAdvancedSettingsDialog_Qdr(wxWindow* parent, TDevice_Qdr* device,
                              TConfiguration_Qdr* configuration);

  void UpdateControls() override;

  // A change shows on every page it concerns.
  void UpdateStackTypeDependentControls();
  void UpdateAntennasDependentControls();
  void UpdateValuesOfAuxBopControls();
  void UpdateButtonModeDependentControls();
  void UpdateTxRxSimultanDependentControls();
  void UpdateBaseButtonLabelsControls();
  void UpdateGenerMemDescrDependentControls();
  // Memory i; an index outside the memories is ignored.
  void UpdateMemAuxDependentControls(int i);
  void UpdateMemTrSplitDependentControls(int i);
  void UpdateMemRxDependentControls(int i);

  TNotebook* GetNotebook() const { return notebook; }
  TNotebook* GetInfoNotebook() const { return infoNotebook; }

 private:
  wxWindow* CreateInfoPanelPage(wxWindow* book);
  // Shown or hidden controls change the pages' layout.
  void LayoutPages();
  void OnOK(wxCommandEvent& event);

  TConfiguration_Qdr* configuration;

  TNotebook* notebook = nullptr;
  TNotebook* infoNotebook = nullptr;
  TSwitchOperationPage_Qdr* switchOperationPage = nullptr;
  THotSwitchProtectionPage_Qdr* hotSwitchProtectionPage = nullptr;
  TButtonControlPage_Qdr* buttonControlPage = nullptr;
  TMemoriesPage_Qdr* memoriesPage = nullptr;
  TInfoGeneralPage_Qdr* infoGeneralPage = nullptr;
  TInfoExclusiveModePage_Qdr* infoExclusiveModePage = nullptr;
  TInfoMemoryModePage_Qdr* infoMemoryModePage = nullptr;

  wxDECLARE_EVENT_TABLE();
};
