/*
 * Fills the band decoder's drop-down lists. Most functions build a choice list, sometimes for a
 * given rig or flag, and pass it to FillListWithChoices, which stores each item's table row as
 * client data. The mode list is filled by hand instead, and its client data is a number rather
 * than a pointer.
 */
#include "Zel_const_ui.h"

#include "list_fill_ui.h"

void TConstants_Zel::FillComboBoxRigType(wxItemContainer* list) {
  FillListWithChoices(list, BuildRigTypeChoices());
}

void TConstants_Zel::FillComboBoxCatRigType(wxItemContainer* list) {
  FillListWithChoices(list, BuildCatRigTypeChoices());
}

void TConstants_Zel::FillComboBoxCwPttSource(wxItemContainer* list, bool respectCts) {
  FillListWithChoices(list, BuildCwPttSourceChoices(respectCts));
}

void TConstants_Zel::FillComboBoxCatBaudRate(wxItemContainer* list, uint8_t rig) {
  FillListWithChoices(list, BuildCatBaudRateChoices(rig));
}

void TConstants_Zel::FillComboBoxCatProtocol(wxItemContainer* list, uint8_t rig) {
  FillListWithChoices(list, BuildCatProtocolChoices(rig));
}

void TConstants_Zel::FillComboBoxFullRigInterface(wxItemContainer* list, uint8_t rig) {
  FillListWithChoices(list, BuildFullRigInterfaceChoices(rig));
}

void TConstants_Zel::FillComboBoxIcomPw1BaudRate(wxItemContainer* list) {
  FillListWithChoices(list, BuildIcomPw1BaudRateChoices());
}

void TConstants_Zel::FillComboBoxMode(wxItemContainer* list, uint8_t protocol, bool skipEmpty) {
  // A null list returns before anything is frozen or cleared.
  if (list == nullptr) return;
  // The list stays frozen until the function returns, so clearing and refilling it redraws once.
  TFrozenList frozen(list);
  list->Clear();
  // The client data is the mode number itself, not a table row.
  for (const TModeChoice& choice : BuildModeChoices(protocol, skipEmpty))
    list->Append(choice.caption, reinterpret_cast<void*>(static_cast<intptr_t>(choice.slot)));
}

void TConstants_Zel::FillComboBoxAntennaSwitchType(wxItemContainer* list) {
  FillListWithChoices(list, BuildAntennaSwitchTypeChoices());
}

void TConstants_Zel::FillComboBoxProtGroupSize(wxItemContainer* list) {
  FillListWithChoices(list, BuildProtGroupSizeChoices());
}

void TConstants_Zel::FillComboBoxPulseFreqInterval(wxItemContainer* list) {
  FillListWithChoices(list, BuildPulseFreqIntervalChoices());
}
