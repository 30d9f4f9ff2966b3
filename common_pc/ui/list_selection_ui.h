// The selection of a drop-down list filled from an option table, whose items
// carry a pointer to their table row as client data.
#pragma once

#include <wx/ctrlsub.h>

// Selects item `index` when the list has it; otherwise leaves no selection (a
// list may be empty, and an index from a device or file may point past it).
inline void SelectListItem(wxItemContainer* list, int index) {
  if (list == nullptr) return;
  if (index >= 0 && static_cast<unsigned>(index) < list->GetCount())
    list->SetSelection(index);
  else
    list->SetSelection(wxNOT_FOUND);
}

// The table row behind the selected item of a list, or null.
template <typename Item>
const Item* SelectedListRow(const wxItemContainer* list) {
  if (list == nullptr) return nullptr;
  const int selection = list->GetSelection();
  if (selection == wxNOT_FOUND || static_cast<unsigned>(selection) >= list->GetCount())
    return nullptr;
  return static_cast<const Item*>(list->GetClientData(static_cast<unsigned>(selection)));
}
