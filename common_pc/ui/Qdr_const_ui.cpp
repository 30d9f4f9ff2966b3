/*
 * Fills the stack switch's drop-down lists. Each function builds a choice list and passes it to
 * FillListWithChoices, which clears the control while it is frozen and appends every caption with
 * its table row as client data. A null list is left as it is.
 */
#include "Qdr_const_ui.h"

#include "list_fill_ui.h"

void TConstants_Qdr::FillComboBoxStackType(wxItemContainer* list) {
  // Every row of the table in table order, stopping at the first row whose caption is null.
  FillListWithChoices(list, AllRowsAsChoices(STACK_TYPE_LIST));
}

void TConstants_Qdr::FillComboBoxButtonMode(wxItemContainer* list) {
  FillListWithChoices(list, AllRowsAsChoices(BUTTON_MODE_LIST));
}

void TConstants_Qdr::FillComboBoxAux(wxItemContainer* list, uint8_t allowed) {
  FillListWithChoices(list, BuildAuxChoices(allowed));
}

void TConstants_Qdr::FillComboBoxRxTx(wxItemContainer* list, uint8_t stackType, bool bypassAuxOn,
                                      uint8_t feedAntennas, uint8_t memoryAux,
                                      uint8_t bopListLength, const uint8_t* bopList,
                                      bool bopIndependent) {
  // The arguments go to BuildRxTxChoices unchanged, so this list only offers what that builder
  // allows for these settings.
  FillListWithChoices(list, BuildRxTxChoices(stackType, bypassAuxOn, feedAntennas, memoryAux,
                                             bopListLength, bopList, bopIndependent));
}
