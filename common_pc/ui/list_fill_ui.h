// Filling wx list controls from the display-free choice lists of list_choice.h:
// the kinds' list fillers in this folder (Qdr_const_ui.cpp, Zel_const_ui.cpp),
// and the dialogs where a record builds the choices itself.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/window.h>

#include <vector>

#include "list_choice.h"

// Freezes the control (when it is a window) for the time of one refill.
class TFrozenList {
 public:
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

// Clears the list and appends the choices, each with its table row as client data.
template <typename Item>
void FillListWithChoices(wxItemContainer* list, const std::vector<TListChoice<Item>>& choices) {
  if (list == nullptr) return;
  TFrozenList frozen(list);
  list->Clear();
  for (const TListChoice<Item>& choice : choices)
    list->Append(choice.caption, const_cast<void*>(static_cast<const void*>(choice.item)));
}

// Every row of an option table, in table order.
template <typename Item>
std::vector<TListChoice<Item>> AllRowsAsChoices(const Item* table) {
  std::vector<TListChoice<Item>> choices;
  for (const Item* row = table; row->caption != nullptr; ++row)
    choices.push_back({wxString(row->caption), row});
  return choices;
}
