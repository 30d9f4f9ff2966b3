// One entry of a drop-down list built from an option table: its text and the
// table row behind it. The display-free list builders of the device kinds
// return these; the combo-box fillers append them and the filtered-index
// lookups count along them, so a list position and an index always agree.
#pragma once

#include <wx/string.h>

#include <vector>

template <typename Item>
struct TListChoice {
  wxString caption;
  const Item* item;
};

// Number of rows of an option table before its end row (the row whose caption is null).
template <typename Item>
int CountRows(const Item* table) {
  int count = 0;
  while (table[count].caption != nullptr) ++count;
  return count;
}
