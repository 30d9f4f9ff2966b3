/*
 * Holds the option tables of the stack switch controller and the rules that turn them into
 * drop-down choices. Every table ends with a row whose caption is null, and each lookup walks the
 * rows until it reaches that row. BuildAuxChoices and BuildRxTxChoices filter the tables by the
 * device's configured antennas. The fill functions and the filtered-index functions both go
 * through these builders, so a list position and a computed index come from the same sequence.
 * RxTxChoiceMatches decides which built choice stands for a stored value, and the first match in
 * list order wins.
 */
#include "Qdr_const.h"

#include "wx_modification.h"

// clang-format off
// Shared text sets of the table rows.
#define QDR_MEM_LABELS {"MEM1", "MEM2", "MEM3", "MEM4"}
#define QDR_MEM_DESCRIPTIONS {"Memory 1", "Memory 2", "Memory 3", "Memory 4"}
// Unused slots of the four-entry label arrays hold empty strings, so types with fewer than four
// antennas still fill every slot.
#define QDR_THREE_ANT_LABELS {"ANT1", "ANT2", "ANT3", ""}
#define QDR_TWO_ANT_LABELS {"ANT1", "ANT2", "", ""}
#define QDR_FOUR_ANT_LABELS {"ANT1", "ANT2", "ANT3", "ANT4"}

// Rows follow the field order of TStackTypeItem, so a value moved or dropped shifts every later
// field of that row. Row order is not code order: GetIndexOfThisStackType gives a table position,
// which is 3 for QUENDA_Q4_FOUR_SQUARE (code 8). The closing all-null row must stay last, because
// every scan stops at its null caption.
const TStackTypeItem TConstants_Qdr::STACK_TYPE_LIST[] = {
  {"Orvel Stack Selector", ORVEL_STACK_SELECTOR,
   0x07, 0x07, 26, 0xFE, 0x04, 0x07, 0x07, 0x07, 0x07,
   2, {0x23, 0x26, 0, 0}, 0, {0, 0, 0, 0},
   QDR_THREE_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Orvel Stack Selector"},
  {"Orvel Stack Selector HP 3 ANT", ORVEL_STACK_SELECTOR_HP_3ANT,
   0x07, 0x07, 26, 0xFE, 0x04, 0x00, 0x00, 0x07, 0x07,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_THREE_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Orvel Selector HP 3"},
  {"Orvel Stack Selector HP 2 ANT", ORVEL_STACK_SELECTOR_HP_2ANT,
   0x03, 0x03, 26, 0xEC, 0x04, 0x00, 0x00, 0x03, 0x03,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_TWO_ANT_LABELS, "BOTH", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Orvel Selector HP 2"},
  {"Quenda Phasing Coupler Q4", QUENDA_Q4_FOUR_SQUARE,
   0x00, 0x00, 26, 0xEC, 0x00, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"NW", "NE", "SE", "SW"}, "", {"NW", "NE", "SE", "SW"},
   {"North-West", "North-East", "South-East", "South-West"}, "Quenda Q4"},
  {"Quenda Yagi Stack S3", QUENDA_S3_STACK,
   0x07, 0x07, 26, 0xFE, 0x04, 0x00, 0x00, 0x07, 0x07,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_THREE_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Quenda S3"},
  {"Quenda Yagi Stack S2", QUENDA_S2_STACK,
   0x03, 0x03, 26, 0xEC, 0x04, 0x00, 0x00, 0x03, 0x03,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"TOP", "BTM", "", ""}, "BOTH", {"TOP", "BTM", "BOTH", "BOTH"},
   {"Top", "Bottom", "Both", "Both"}, "Quenda S2"},
  {"Quenda Phased Verticals V2", QUENDA_V2_VERTICAL_ARRAY,
   0x00, 0x00, 26, 0xEC, 0x04, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"DIR1", "DIR2", "", ""}, "BROADSIDE", {"DIR1", "DIR2", "BR", "BR"},
   {"Direction 1", "Direction 2", "Broadside", "Broadside"}, "Quenda V2"},
  {"Quenda Switch Box R8", QUENDA_R8_ANTENNA_SWITCH,
   0xFF, 0xFF, 26, 0xEC, 0x00, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"1/5", "2/6", "3/7", "4/8"}, "", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Quenda R8"},
  {"Tarnis Stack Leader", TARNIS_STACK_LEADER,
   0x0F, 0x0F, 26, 0xFF, 0x04, 0x00, 0x00, 0x0F, 0x0F,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_FOUR_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Tarnis Stack Leader"},
  {"Tarnis Stack Pairer", TARNIS_STACK_PAIRER,
   0x07, 0x07, 26, 0xFE, 0x04, 0x01, 0x00, 0x07, 0x07,
   1, {0x00, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_THREE_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Tarnis Stack Pairer"},
  {"Tarnis Stack Pairer (Velko BOP mod.)", TARNIS_STACK_PAIRER_VELKO,
   0x03, 0x03, 26, 0xEC, 0x04, 0x01, 0x00, 0x03, 0x03,
   1, {0x33, 0, 0, 0}, 1, {0x33, 0, 0, 0},
   QDR_TWO_ANT_LABELS, "BOTH", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Tarnis Pairer - Velko"},
  {"Tarnis Four Square", TARNIS_FOUR_SQUARE,
   0x00, 0x00, 26, 0xEC, 0x00, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"NE", "SE", "SW", "NW"}, "OMNI", {"NE", "SE", "SW", "NW"},
   {"North-East", "South-East", "South-West", "North-West"}, "Tarnis Four Square"},
  {"Tarnis Triangle Vertical Array", TARNIS_TRIANGLE_VERTICAL_ARRAY,
   0x00, 0x00, 26, 0xEC, 0x04, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"1", "2", "3", ""}, "", {"1", "2", "3", ""},
   {"Direction 1", "Direction 2", "Direction 3", "Direction 3"}, "Tarnis Triangle V.Array"},
  {"Tarnis Double Vertical Array", TARNIS_DOUBLE_VERTICAL_ARRAY,
   0x00, 0x00, 26, 0xEC, 0x04, 0x00, 0x00, 0x00, 0x00,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {"1", "2", "", ""}, "BROADSIDE", {"1", "2", "BR", "BR"},
   {"Direction 1", "Direction 2", "Broadside", "Broadside"}, "Tarnis Double V. Array"},
  {"Mirast Stack Design", MIRAST_STACK_DESIGN,
   0x0F, 0x0F, 26, 0xFE, 0x04, 0x00, 0x00, 0x0F, 0x0F,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_FOUR_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Mirast Stack Design"},
  {"Sorvik Stack", SORVIK_STACK,
   0x0F, 0x0F, 26, 0xFE, 0x04, 0x00, 0x00, 0x0F, 0x0F,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_FOUR_ANT_LABELS, "ALL", QDR_MEM_LABELS, QDR_MEM_DESCRIPTIONS, "Sorvik Stack"},
  {"Basic Four-Way Selector", BASIC_FOUR_WAY_SELECTOR,
   0x0F, 0x0F, 26, 0xEC, 0x00, 0x00, 0x00, 0x0F, 0x0F,
   0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   QDR_FOUR_ANT_LABELS, "", QDR_FOUR_ANT_LABELS,
   {"Antenna 1", "Antenna 2", "Antenna 3", "Antenna 4"}, "Basic Four-Way Selector"},
  {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0},
   {nullptr, nullptr, nullptr, nullptr}, nullptr, {nullptr, nullptr, nullptr, nullptr},
   {nullptr, nullptr, nullptr, nullptr}, nullptr},
};

// A row matches when the flags, masked by its button_mode_mask, equal its button_mode_flags, and
// the first match wins. The memory and disabled rows use mask 0x0A, so the toggle bit is ignored
// for them. For example, flags 0x03 fail rows 0 and 1, because 0x03 is neither 0x08 nor 0x09. They
// then match row 2, memory, since 0x03 & 0x0A = 0x02.
const TButtonModeItem TConstants_Qdr::BUTTON_MODE_LIST[] = {
  {"exclusive", 0x08, 0x0B},
  {"toggle", 0x09, 0x0B},
  {"memory", 0x02, 0x0A},
  {"exclusive and memory (selected in operation)", 0x0A, 0x0B},
  {"toggle and memory (selected in operation)", 0x0B, 0x0B},
  {"buttons disabled", 0x00, 0x0A},
  {nullptr, 0, 0},
};

// Each AUX value except none is a single antenna bit, which lets BuildAuxChoices keep a row by a
// plain subset test.
const TAuxItem TConstants_Qdr::AUX_LIST[] = {
  {"none", 0x00},
  {"AUX(1)", 0x01},
  {"AUX(2)", 0x02},
  {"AUX(3)", 0x04},
  {"AUX(4)", 0x08},
  {nullptr, 0},
};

// Plain rows carry an antenna mask, the AUX row carries 0, and the BOP rows carry their BOP index
// 0-3 in rxtx. This order is the order of the RX/TX drop-down. It also decides which row
// IndexOfRxTx finds first: plain rows, then AUX, then BOP.
const TRxTxItem TConstants_Qdr::RXTX_LIST[] = {
  {"1", false, false, 0x01},       {"2", false, false, 0x02},
  {"3", false, false, 0x04},       {"4", false, false, 0x08},
  {"5", false, false, 0x10},       {"6", false, false, 0x20},
  {"7", false, false, 0x40},       {"8", false, false, 0x80},
  {"1+2", false, false, 0x03},     {"1+3", false, false, 0x05},
  {"1+4", false, false, 0x09},     {"2+3", false, false, 0x06},
  {"2+4", false, false, 0x0A},     {"3+4", false, false, 0x0C},
  {"1+2+3", false, false, 0x07},   {"1+2+4", false, false, 0x0B},
  {"1+3+4", false, false, 0x0D},   {"2+3+4", false, false, 0x0E},
  {"1+2+3+4", false, false, 0x0F},
  {"AUX", false, true, 0x00},  // no antenna: the signal goes to the AUX / bypass
  {"BOP%s", true, false, 0},       {"BOP%s", true, false, 1},
  {"BOP%s", true, false, 2},       {"BOP%s", true, false, 3},
  {nullptr, false, false, 0},
};
// clang-format on

#undef QDR_MEM_LABELS
#undef QDR_MEM_DESCRIPTIONS
#undef QDR_THREE_ANT_LABELS
#undef QDR_TWO_ANT_LABELS
#undef QDR_FOUR_ANT_LABELS

bool TConstants_Qdr::IsThisStack(uint8_t code) {
  // Bit n of 0xA61E marks code n as a stack. Codes above 15 are refused before the shift, which
  // keeps the shift inside the 16-bit mask. For example, code 5 reads bit 5 of 0xA61E, which is 0,
  // so the result is false.
  return code <= 15 && ((0xA61Eu >> code) & 1u) != 0;
}

bool TConstants_Qdr::IsThisVerticalArray(uint8_t code) {
  // Same test with the 17-bit mask 0x101E0 and a limit of 16; code 16 hits the top bit and gives
  // true.
  return code <= 16 && ((0x101E0u >> code) & 1u) != 0;
}

bool TConstants_Qdr::IsThisSwitch(uint8_t code) {
  return code == BASIC_FOUR_WAY_SELECTOR || code == QUENDA_R8_ANTENNA_SWITCH;
}

bool TConstants_Qdr::IsThisAntennaCombiner(uint8_t code) {
  switch (code) {
    case ORVEL_STACK_SELECTOR:
    case TARNIS_STACK_LEADER:
    case TARNIS_STACK_PAIRER:
    case TARNIS_STACK_PAIRER_VELKO:
    case ORVEL_STACK_SELECTOR_HP_3ANT:
    case ORVEL_STACK_SELECTOR_HP_2ANT:
    case MIRAST_STACK_DESIGN:
    case SORVIK_STACK:
    case QUENDA_S3_STACK:
    case QUENDA_S2_STACK: return true;
    default: return false;
  }
}

// The loop stops at the terminator before comparing its stack_type. So code 0, whose only match
// would be the terminator's 0, gives -1, as does any code without a row, such as
// FIRST_UNDEFINED_STACK.
int TConstants_Qdr::GetIndexOfThisStackType(uint8_t code) {
  for (int i = 0; STACK_TYPE_LIST[i].caption != nullptr; ++i) {
    if (STACK_TYPE_LIST[i].stack_type == code) return i;
  }
  return -1;
}

const TStackTypeItem* TConstants_Qdr::FindStackType(uint8_t code) {
  const int index = GetIndexOfThisStackType(code);
  return index < 0 ? nullptr : &STACK_TYPE_LIST[index];
}

int TConstants_Qdr::GetIndexOfThisButtonMode(uint8_t flags) {
  for (int i = 0; BUTTON_MODE_LIST[i].caption != nullptr; ++i) {
    const TButtonModeItem& row = BUTTON_MODE_LIST[i];
    if ((flags & row.button_mode_mask) == row.button_mode_flags) return i;
  }
  return -1;
}

int TConstants_Qdr::GetIndexOfThisAux(uint8_t aux) {
  for (int i = 0; AUX_LIST[i].caption != nullptr; ++i) {
    if (AUX_LIST[i].aux == aux) return i;
  }
  return -1;
}

// BOP rows are skipped because their rxtx holds an index that could equal a mask. Mask 0 still
// finds the AUX row, whose rxtx is 0.
int TConstants_Qdr::GetIndexOfThisRxTx(uint8_t mask) {
  for (int i = 0; RXTX_LIST[i].caption != nullptr; ++i) {
    if (!RXTX_LIST[i].is_bop && RXTX_LIST[i].rxtx == mask) return i;
  }
  return -1;
}

TAuxChoices TConstants_Qdr::BuildAuxChoices(uint8_t allowed) {
  // Only the four AUX antenna bits count. The none row (0x00) always passes the subset test below,
  // so the list is never empty. For allowed 0x05 the list is none, AUX(1), AUX(3).
  allowed &= 0x0F;
  TAuxChoices choices;
  for (const TAuxItem* row = AUX_LIST; row->caption != nullptr; ++row) {
    if ((row->aux & ~allowed) == 0) choices.push_back({wxString(row->caption), row});
  }
  return choices;
}

int TConstants_Qdr::GetFilteredIndexOfThisAux(uint8_t aux, uint8_t allowed) {
  // Bits above the low nibble of a stored AUX byte are dropped before comparing. So 0x14 is looked
  // up as 0x04, which with allowed 0x05 is position 2.
  aux &= 0x0F;
  const TAuxChoices choices = BuildAuxChoices(allowed);
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].item->aux == aux) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Caption of a plain row taken from the kind's texts: the base label of its
// antenna, or the all label. Falls back to the row's own caption.
wxString KindText(const char* text, const TRxTxItem& row) {
  return wxString(text != nullptr ? text : row.caption);
}

// Maps a one-bit mask to the kind's base label for that antenna. Mask 0x04 gives slot 2, which is
// "SW" on TARNIS_FOUR_SQUARE. A null kind, or a mask with several bits or none, gives null, so
// KindText falls back to the row caption.
const char* BaseLabelOfSingle(const TStackTypeItem* kind, uint8_t mask) {
  if (kind == nullptr) return nullptr;
  for (int n = 0; n < 4; ++n) {
    if (mask == (1u << n)) return kind->default_base_button_label[n];
  }
  return nullptr;
}

// True when the mask is exactly one of the first count antenna bits; count 3 accepts only 0x01,
// 0x02 and 0x04.
bool IsSingleOfFirst(uint8_t mask, int count) {
  for (int n = 0; n < count; ++n) {
    if (mask == (1u << n)) return true;
  }
  return false;
}

}  // namespace

TRxTxChoices TConstants_Qdr::BuildRxTxChoices(uint8_t stackType, bool bypassAuxOn,
                                              uint8_t feedAntennas, uint8_t memoryAux,
                                              uint8_t bopListLength, const uint8_t* bopList,
                                              bool bopIndependent) {
  // With the bypass on, nothing is held back for AUX, so every feed antenna counts. Without it,
  // feedAntennas 0x07 and memoryAux 0x02 leave allowed 0x05.
  if (bypassAuxOn) memoryAux = 0;
  // Antennas given to the AUX output in this memory are not offered for RX/TX.
  const uint8_t allowed = static_cast<uint8_t>(feedAntennas & ~memoryAux & 0x0F);
  // A null list gives no BOP rows, so bopList is never read. The length is cut to four, which
  // keeps the reads inside the list.
  const uint8_t bopCount = bopList == nullptr ? 0 : BoundBopListLength(bopListLength);
  const TStackTypeItem* kind = FindStackType(stackType);

  TRxTxChoices choices;
  for (const TRxTxItem* row = RXTX_LIST; row->caption != nullptr; ++row) {
    if (row->is_aux) {
      if (bypassAuxOn) choices.push_back({wxString(row->caption), row});
      continue;
    }
    if (row->is_bop) {
      // A BOP row is dropped when the BOP is independent or when its index lies past the list
      // length; length 1 keeps BOP index 0 only.
      if (bopIndependent || row->bop_index() >= bopCount) continue;
      const uint8_t entry = bopList[row->bop_index()];
      const uint8_t antennas = entry & 0x0F;
      if ((antennas & ~allowed) != 0) continue;
      wxString inner;
      const int plain = GetIndexOfThisRxTx(antennas);
      // The antennas != 0 test matters, because GetIndexOfThisRxTx(0) would find the AUX row.
      // Entry 0x33 gives antennas 0x03, and the caption is formatted with "(1+2)". With no
      // antennas, the suffix is empty.
      if (antennas != 0 && plain >= 0) inner = "(" + wxString(RXTX_LIST[plain].caption) + ")";
      choices.push_back({MyFormat(row->caption, inner), row});
      continue;
    }
    const uint8_t mask = row->rxtx;
    const char* allLabel = kind != nullptr ? kind->default_all_base_button_label : nullptr;
    // Array and switch types offer fixed rows labelled from their table row. The combiners in the
    // default branch filter every combination by allowed.
    switch (stackType) {
      case TARNIS_FOUR_SQUARE:
        // On TARNIS_FOUR_SQUARE, all four antennas together become the row with the all label
        // ("OMNI" in its table row). The single antennas fall through to the four-square rule.
        if (mask == 0x0F) {
          choices.push_back({KindText(allLabel, *row), row});
          break;
        }
        [[fallthrough]];
      case QUENDA_Q4_FOUR_SQUARE:
        if (IsSingleOfFirst(mask, 4))
          choices.push_back({KindText(BaseLabelOfSingle(kind, mask), *row), row});
        break;
      case TARNIS_TRIANGLE_VERTICAL_ARRAY:
        if (IsSingleOfFirst(mask, 3))
          choices.push_back({KindText(BaseLabelOfSingle(kind, mask), *row), row});
        break;
      case TARNIS_DOUBLE_VERTICAL_ARRAY:
      case QUENDA_V2_VERTICAL_ARRAY:
        // Both elements at once (0x03) take the all label, such as "BROADSIDE", and each single
        // element takes its direction label.
        if (mask == 0x03)
          choices.push_back({KindText(allLabel, *row), row});
        else if (IsSingleOfFirst(mask, 2))
          choices.push_back({KindText(BaseLabelOfSingle(kind, mask), *row), row});
        break;
      case BASIC_FOUR_WAY_SELECTOR:
        // This branch tests feedAntennas rather than allowed, so a single antenna stays offered
        // even when this memory gives it to AUX.
        if (IsSingleOfFirst(mask, 4) && (mask & feedAntennas) != 0)
          choices.push_back({KindText(BaseLabelOfSingle(kind, mask), *row), row});
        break;
      case QUENDA_R8_ANTENNA_SWITCH:
        // Singles of all eight antennas are offered with the plain captions 1 to 8, whatever the
        // feed.
        if (IsSingleOfFirst(mask, 8)) choices.push_back({wxString(row->caption), row});
        break;
      // Rows for antennas 5-8 never pass here, as allowed holds only the low four bits.
      default:
        // The antenna combiners (IsThisAntennaCombiner), and codes without a row:
        // any combination of the antennas the radio can reach.
        if ((mask & ~allowed) == 0) choices.push_back({wxString(row->caption), row});
        break;
    }
  }
  return choices;
}

bool TConstants_Qdr::RxTxChoiceMatches(const TRxTxItem& item, uint8_t value, uint8_t stackType,
                                       uint8_t bopIndex, bool bopIndependent) {
  // The AUX row stands for any value whose antenna nibble is empty. A BOP row matches its index
  // whatever the value. Plain rows come first in the list, though, so a value that matches a plain
  // row is found there before any BOP row.
  if (item.is_aux) return (value & 0x0F) == 0;
  if (item.is_bop) return item.bop_index() == bopIndex;
  if (IsThisVerticalArray(stackType) || IsThisSwitch(stackType)) return item.rxtx == value;
  // The independent BOP flag (bit 4) travels with a stored combination.
  if (bopIndependent) return item.rxtx == (value & 0x0F);
  // Without the independent flag, a set bit 4 leaves the value unmatched: 0x13 is no plain mask,
  // though with bopIndependent it would match the 1+2 row.
  return item.rxtx == value;
}

int TConstants_Qdr::GetFilteredIndexOfThisRxTx(uint8_t value, uint8_t stackType, uint8_t bopIndex,
                                               bool bypassAuxOn, uint8_t feedAntennas,
                                               uint8_t memoryAux, uint8_t bopListLength,
                                               const uint8_t* bopList, bool bopIndependent) {
  // The list is rebuilt from the given arguments. The index lines up with a filled drop-down only
  // if these are the arguments the drop-down was filled with.
  return IndexOfRxTx(BuildRxTxChoices(stackType, bypassAuxOn, feedAntennas, memoryAux,
                                      bopListLength, bopList, bopIndependent),
                     value, stackType, bopIndex, bopIndependent);
}

int TConstants_Qdr::IndexOfRxTx(const TRxTxChoices& choices, uint8_t value, uint8_t stackType,
                                uint8_t bopIndex, bool bopIndependent) {
  for (size_t i = 0; i < choices.size(); ++i) {
    if (RxTxChoiceMatches(*choices[i].item, value, stackType, bopIndex, bopIndependent))
      return static_cast<int>(i);
  }
  return -1;
}
