/*
 * Fills wxWidgets item containers with caption and table-row pairs from constant tables, setting
 * each entry's client data to the row it came from. AllRows turns a whole table into such pairs,
 * while the aux and Rx/Tx fillers take pairs from BuildAuxChoices and BuildRxTxChoices. Fill then
 * freezes the control, clears it and appends every pair in order.
 */
#include "Qdr_const_ui.h"

#include <wx/window.h>

namespace {

// Freezes the control (when it is a window) for the time of one refill.
class TFrozenList {
 public:
  // A container that is not also a wxWindow gives null here, and then nothing is frozen or thawed.
  explicit TFrozenList(wxItemContainer* list) : window(dynamic_cast<wxWindow*>(list)) {
    if (window != nullptr) window->Freeze();
  }
  ~TFrozenList() {
    if (window != nullptr) window->Thaw();
  }
  TFrozenList(const TFrozenList&) = delete;
  TFrozenList& operator=(const TFrozenList&) = delete;

 private:
  wxWindow* window;
};

void* RowAsClientData(const void* row) {
  // Append takes a non-const void*, so the row pointer loses its const only to be stored as client
  // data.
  return const_cast<void*>(row);
}

template <typename Item>
void Fill(wxItemContainer* list, const std::vector<TListChoice<Item>>& choices) {
  // A null control is left alone, before anything is frozen or cleared.
  if (list == nullptr) return;
  TFrozenList frozen(list);
  list->Clear();
  for (const TListChoice<Item>& choice : choices)
    list->Append(choice.caption, RowAsClientData(choice.item));
}

template <typename Item>
std::vector<TListChoice<Item>> AllRows(const Item* table) {
  std::vector<TListChoice<Item>> choices;
  // The table must end with a row whose caption is null; every row before it becomes one choice,
  // so a table with only that end row gives an empty list.
  for (const Item* row = table; row->caption != nullptr; ++row)
    choices.push_back({wxString(row->caption), row});
  return choices;
}

}  // namespace

void TConstants_Qdr::FillComboBoxStackType(wxItemContainer* list) {
  Fill(list, AllRows(STACK_TYPE_LIST));
}

void TConstants_Qdr::FillComboBoxButtonMode(wxItemContainer* list) {
  Fill(list, AllRows(BUTTON_MODE_LIST));
}

void TConstants_Qdr::FillComboBoxAux(wxItemContainer* list, uint8_t allowed) {
  Fill(list, BuildAuxChoices(allowed));
}

void TConstants_Qdr::FillComboBoxRxTx(wxItemContainer* list, uint8_t stackType, bool bypassAuxOn,
                                      uint8_t feedAntennas, uint8_t memoryAux,
                                      uint8_t bopListLength, const uint8_t* bopList,
                                      bool bopIndependent) {
  Fill(list, BuildRxTxChoices(stackType, bypassAuxOn, feedAntennas, memoryAux, bopListLength,
                              bopList, bopIndependent));
}
