// The stack switch controller's advanced settings: every setting of the
// device on five notebook pages. The dialog edits a copy of the configuration
// through its setters and re-reads the copy after each change, so the
// coupling rules of the configuration show at once in the controls.
#pragma once

#include <cstdint>

#include "Qdr_configuration.h"
#include "advanced_settings_dialog.h"

class TDevice_Qdr;
class TNotebook;
class TSpinCtrl;
class TTextCtrl;
class wxCheckBox;
class wxChoice;
class wxItemContainer;
class wxSpinEvent;
class wxStaticText;

class TAdvancedSettingsDialog_Qdr : public TAdvancedSettingsDialog {
 public:
  enum TControlId_Qdr : int {
    ID_COMBO_STACK_TYPE = 3002,
    ID_CHECK_ANTENNA_1 = 3003,  // to 3010, antennas 1-8
    ID_CHECK_ENABLE_AUX_ON_1 = 3011,  // to 3014
    ID_CHECK_ENABLE_AUX = 3015,
    ID_CHECK_ENABLE_BOP_1 = 3016,
    ID_CHECK_ENABLE_BOP_2 = 3017,
    ID_SPIN_INHIBIT_TIME = 3018,
    ID_CHECK_PTT_OUT_INSTEAD_OF_INH = 3019,
    ID_CHECK_DISABLE_PTT_CONNECTION_TEST = 3020,
    ID_COMBO_BUTTON_MODE = 3021,
    ID_CHECK_MEMORY_MODE_AT_POWER_UP = 3022,
    ID_CHECK_ENABLE_TR_SPLIT = 3023,
    ID_CHECK_ALLOW_MODIFY_MEMORIES = 3024,
    ID_COMBO_MEM_AUX_1 = 3025,  // to 3028
    ID_CHECK_MEM_TR_SPLIT_1 = 3029,  // to 3032
    ID_COMBO_MEM_RX_1 = 3033,  // to 3036
    ID_COMBO_MEM_TX_1 = 3037,  // to 3040
    ID_CHECK_MEM_RX_BOP_1 = 3041,  // to 3044
    ID_CHECK_MEM_TX_BOP_1 = 3045,  // to 3048
    ID_CHECK_LOAD_MEM1_AT_POWER_UP = 3049,
    ID_TEXT_CALL_SIGN = 3050,
    ID_CHECK_DISPLAY_TX_RX_SIMULTANEOUSLY = 3051,
    ID_CHECK_DISPLAY_TX_RX_IN_TWO_LINES = 3052,
    ID_TEXT_BASE_BUTTON_LABEL_1 = 3053,  // to 3056
    ID_CHECK_GENER_MEM_DESCRIPTION = 3057,
    ID_TEXT_MEM_DESCRIPTION_1 = 3058,  // to 3061
    ID_TEXT_MEM_BUTTON_LABEL_1 = 3062,  // to 3065
    ID_TEXT_SWITCH_DESCRIPTION = 3066,
  };

  TAdvancedSettingsDialog_Qdr(wxWindow* parent, TDevice_Qdr* device,
                              TConfiguration_Qdr* configuration);

  void UpdateControls() override;

  void UpdateStackTypeDependentControls();
  void UpdateAntennasDependentControls();
  void UpdateValuesOfAuxBopControls();
  void UpdateButtonModeDependentControls();
  void UpdateTxRxSimultanDependentControls();
  void UpdateBaseButtonLabelsControls();
  void UpdateGenerMemDescrDependentControls();
  void UpdateMemAuxDependentControls(int i);
  void UpdateMemTrSplitDependentControls(int i);
  void UpdateMemRxDependentControls(int i);

  TNotebook* GetNotebook() const { return notebook; }
  TNotebook* GetInfoNotebook() const { return infoNotebook; }

 private:
  // Page builders.
  wxWindow* CreateSwitchOperationPage(wxWindow* book);
  wxWindow* CreateHotSwitchProtectionPage(wxWindow* book);
  wxWindow* CreateButtonControlPage(wxWindow* book);
  wxWindow* CreateMemoriesPage(wxWindow* book);
  wxWindow* CreateInfoPanelPage(wxWindow* book);
  wxWindow* CreateInfoGeneralPage(wxWindow* book);
  wxWindow* CreateInfoExclusiveModePage(wxWindow* book);
  wxWindow* CreateInfoMemoryModePage(wxWindow* book);
  // A text field at least `width` wide and wide enough for `sample`.
  TTextCtrl* NewTextField(wxWindow* parent, int id, int width, int maximumLength,
                          const wxString& sample, long style = 0);
  // A drop-down list at least `width` wide and wide enough for each of `captions`.
  wxChoice* NewList(wxWindow* parent, int id, int width, const wxArrayString& captions);
  // Shown or hidden controls change the pages' layout.
  void LayoutPages();

  // Handlers.
  void OnComboStackType(wxCommandEvent& event);
  void OnCheckConnectedAntenas(wxCommandEvent& event);
  void OnCheckEnableAuxOn(wxCommandEvent& event);
  void OnCheckEnableAux(wxCommandEvent& event);
  void OnCheckEnableBop(wxCommandEvent& event);
  void OnSpinTextInhibitTime(wxCommandEvent& event);
  void OnCheckPttOutInsteadOfInh(wxCommandEvent& event);
  void OnCheckDisablePttConnectionTest(wxCommandEvent& event);
  void OnComboButtonMode(wxCommandEvent& event);
  void OnCheckMemoryModeAtPowerUp(wxCommandEvent& event);
  void OnCheckEnableTrSplit(wxCommandEvent& event);
  void OnCheckAllowModifyMemories(wxCommandEvent& event);
  void OnComboMemAux(wxCommandEvent& event);
  void OnCheckMemTrSplit(wxCommandEvent& event);
  void OnComboMemRx(wxCommandEvent& event);
  void OnComboMemTx(wxCommandEvent& event);
  void OnCheckMemIndependentRxBop(wxCommandEvent& event);
  void OnCheckMemIndependentTxBop(wxCommandEvent& event);
  void OnCheckLoadMem1AtPowerUp(wxCommandEvent& event);
  void OnTextCallSign(wxCommandEvent& event);
  void OnCheckDisplayTxRxSimultaneously(wxCommandEvent& event);
  void OnCheckDisplayTxRxInTwoLines(wxCommandEvent& event);
  void OnTextBaseModeButtonLabel(wxCommandEvent& event);
  void OnCheckGenerMemDescription(wxCommandEvent& event);
  void OnTextMemoryDescription(wxCommandEvent& event);
  void OnTextMemoryModeButtonLabel(wxCommandEvent& event);
  void OnTextSwitchDescription(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);

  // The table row behind the selected item of a list, or null.
  template <typename Item>
  static const Item* SelectedRow(wxChoice* list);
  // Selects item `index` when the list has it; otherwise leaves no selection.
  static void SelectItem(wxChoice* list, int index);
  // The memory or button number of a control in a range of identifiers, or -1.
  static int IndexInRange(const wxCommandEvent& event, int firstId, int count);

  TDevice_Qdr* device_Qdr;
  TConfiguration_Qdr* configuration;

  TNotebook* notebook = nullptr;
  TNotebook* infoNotebook = nullptr;

  // Switch operation.
  wxChoice* stackTypeList = nullptr;
  wxStaticText* antennaNumberLabel = nullptr;
  wxStaticText* antennaRowLabel = nullptr;
  wxStaticText* antennaNumber[NUMB_OF_ANTENNAS_8] = {};
  wxCheckBox* antennaBox[NUMB_OF_ANTENNAS_8] = {};
  wxStaticText* auxRowLabel = nullptr;
  wxCheckBox* auxBox[NUMB_OF_ANTENNAS] = {};
  wxCheckBox* bypassAuxBox = nullptr;
  wxCheckBox* bopBox[NUMB_OF_BOP_CHOICES] = {};

  // Hot switch protection.
  TSpinCtrl* inhibitTimeSpin = nullptr;
  wxCheckBox* pttOutInsteadOfInhBox = nullptr;
  wxCheckBox* disablePttTestBox = nullptr;

  // Button control.
  wxChoice* buttonModeList = nullptr;
  wxCheckBox* memoryModeAtPowerUpBox = nullptr;
  wxCheckBox* trSplitBox = nullptr;
  wxCheckBox* allowModifyMemoriesBox = nullptr;

  // Memories.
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

  // Info panel.
  TTextCtrl* callSignField = nullptr;
  TTextCtrl* switchDescriptionField = nullptr;
  wxCheckBox* displaySimultaneouslyBox = nullptr;
  wxCheckBox* displayInTwoLinesBox = nullptr;
  wxStaticText* baseButtonHeader[NUMB_OF_BUTTONS] = {};
  wxStaticText* baseButtonLabelsLabel = nullptr;
  TTextCtrl* baseButtonLabelField[NUMB_OF_BUTTONS] = {};
  wxCheckBox* generMemDescriptionBox = nullptr;
  wxStaticText* memDescriptionLabel[NUMB_OF_MEMORIES] = {};
  TTextCtrl* memDescriptionField[NUMB_OF_MEMORIES] = {};
  wxStaticText* memButtonHeader[NUMB_OF_BUTTONS] = {};
  wxStaticText* memButtonLabelsLabel = nullptr;
  TTextCtrl* memButtonLabelField[NUMB_OF_BUTTONS] = {};

  wxDECLARE_EVENT_TABLE();
};
