/*
 * Keeps, for each TRow in enum order, the first identifier and the number of controls in that row.
 * From this table it answers how long a row is, which identifier a control index has, and which
 * index an identifier has. A row outside the table reads as length 0. An index or identifier
 * outside its row gives -1, never a neighbouring control.
 */
#include "Qdr_dialog_ids.h"

#include <iterator>

#include "Qdr_configuration.h"

namespace {

using Ids = TDialogIds_Qdr;

struct TRowRange {
  int first;
  int length;
};

// In the order of TRow.
constexpr TRowRange ROWS[] = {
    {Ids::ID_CHECK_ANTENNA_1, NUMB_OF_ANTENNAS_8},
    {Ids::ID_CHECK_ENABLE_AUX_ON_1, NUMB_OF_ANTENNAS},
    {Ids::ID_CHECK_ENABLE_BOP_1, NUMB_OF_BOP_CHOICES},
    {Ids::ID_COMBO_MEM_AUX_1, NUMB_OF_MEMORIES},
    {Ids::ID_CHECK_MEM_TR_SPLIT_1, NUMB_OF_MEMORIES},
    {Ids::ID_COMBO_MEM_RX_1, NUMB_OF_MEMORIES},
    {Ids::ID_COMBO_MEM_TX_1, NUMB_OF_MEMORIES},
    {Ids::ID_CHECK_MEM_RX_BOP_1, NUMB_OF_MEMORIES},
    {Ids::ID_CHECK_MEM_TX_BOP_1, NUMB_OF_MEMORIES},
    {Ids::ID_TEXT_MEM_DESCRIPTION_1, NUMB_OF_MEMORIES},
    {Ids::ID_TEXT_BASE_BUTTON_LABEL_1, NUMB_OF_BUTTONS},
    {Ids::ID_TEXT_MEM_BUTTON_LABEL_1, NUMB_OF_BUTTONS},
};

const TRowRange* RangeOf(Ids::TRow row) {
  const int n = static_cast<int>(row);
  return n >= 0 && n < static_cast<int>(std::size(ROWS)) ? &ROWS[n] : nullptr;
}

}  // namespace

int TDialogIds_Qdr::RowLength(TRow row) {
  const TRowRange* range = RangeOf(row);
  return range ? range->length : 0;
}

int TDialogIds_Qdr::Id(TRow row, int index) {
  const TRowRange* range = RangeOf(row);
  if (!range || index < 0 || index >= range->length) return -1;
  return range->first + index;
}

int TDialogIds_Qdr::IndexOf(TRow row, int id) {
  const TRowRange* range = RangeOf(row);
  if (!range) return -1;
  // Example: MEM_RX_LISTS starts at 3033, so id 3035 gives index 2, while an id below 3033 goes
  // negative and gives -1.
  const int index = id - range->first;
  return index >= 0 && index < range->length ? index : -1;
}
