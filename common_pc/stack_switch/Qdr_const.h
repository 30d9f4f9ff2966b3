// Option tables of the stack switch controller: stack types, button modes,
// AUX and RX/TX choices, and the rules that decide which choices a list offers.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "Nxx_const.h"
#include "list_choice.h"

class wxItemContainer;

enum TStackType : uint8_t {
  ORVEL_STACK_SELECTOR = 1,
  TARNIS_STACK_LEADER = 2,
  TARNIS_STACK_PAIRER = 3,
  TARNIS_STACK_PAIRER_VELKO = 4,
  TARNIS_FOUR_SQUARE = 5,
  TARNIS_TRIANGLE_VERTICAL_ARRAY = 6,
  TARNIS_DOUBLE_VERTICAL_ARRAY = 7,
  QUENDA_Q4_FOUR_SQUARE = 8,
  ORVEL_STACK_SELECTOR_HP_3ANT = 9,
  ORVEL_STACK_SELECTOR_HP_2ANT = 10,
  MIRAST_STACK_DESIGN = 11,
  SORVIK_STACK = 12,
  QUENDA_S3_STACK = 13,
  BASIC_FOUR_WAY_SELECTOR = 14,
  QUENDA_S2_STACK = 15,
  QUENDA_V2_VERTICAL_ARRAY = 16,
  QUENDA_R8_ANTENNA_SWITCH = 17,
  FIRST_UNDEFINED_STACK = 18,  // end marker, not a type
};

// Antenna sets are 8-bit masks: bit n is antenna n+1.
struct TStackTypeItem {
  const char* caption;  // null ends the table
  uint8_t stack_type;
  uint8_t possible_antennas;  // 0: no antenna selection (vertical arrays)
  uint8_t default_enabled_antennas;
  uint16_t default_inhibit_time;  // ms
  uint8_t default_cfg_flags;
  uint8_t default_cfg_flags_2;
  // 0: no AUX; low nibble exactly 1: relay box bypass; bits 1-3: subradio feed
  // AUX on those antennas.
  uint8_t possible_enabled_aux;
  uint8_t default_enabled_aux;
  uint8_t possible_enabled_main_radio_feed;
  uint8_t default_enabled_main_radio_feed;
  uint8_t possible_bop_list_length;
  uint8_t possible_bop_list[4];  // low nibble antennas, bits 4-5 flags
  uint8_t default_bop_list_length;
  uint8_t default_bop_list[4];
  const char* default_base_button_label[4];
  const char* default_all_base_button_label;
  const char* default_mem_button_label[4];
  const char* default_mem_description[4];
  const char* default_switch_description;
};

struct TButtonModeItem {
  const char* caption;  // null ends the table
  uint8_t button_mode_flags;
  uint8_t button_mode_mask;
};

struct TAuxItem {
  const char* caption;  // null ends the table
  uint8_t aux;          // antenna whose signal goes to the AUX output
};

struct TRxTxItem {
  const char* caption;  // null ends the table; "BOP%s" for BOP rows
  bool is_bop;
  bool is_aux;
  uint8_t rxtx;  // antenna mask of a plain row; BOP rows keep their BOP index here
  uint8_t bop_index() const { return rxtx; }
};

using TAuxChoices = std::vector<TListChoice<TAuxItem>>;
using TRxTxChoices = std::vector<TListChoice<TRxTxItem>>;

class TConstants_Qdr : public TConstants_Nxx {
 public:
  // The button-mode bits of cfg_flags: toggle 1, memory mode 2, base mode 8.
  static constexpr uint8_t BUTTON_MODE_FLAGS = 0x0B;
  static constexpr int BOP_LIST_CAPACITY = 4;

  static const TStackTypeItem STACK_TYPE_LIST[];
  static const TButtonModeItem BUTTON_MODE_LIST[];
  static const TAuxItem AUX_LIST[];
  static const TRxTxItem RXTX_LIST[];

  static bool IsThisStack(uint8_t code);
  static bool IsThisVerticalArray(uint8_t code);
  static bool IsThisSwitch(uint8_t code);
  // Stack types whose RX/TX choices are any combination of the antennas the
  // radio can reach: their memories start with all of them, and their base
  // buttons past the last antenna select them all.
  static bool IsThisAntennaCombiner(uint8_t code);

  static int GetIndexOfThisStackType(uint8_t code);
  static int GetIndexOfThisButtonMode(uint8_t flags);
  static int GetIndexOfThisAux(uint8_t aux);
  static int GetIndexOfThisRxTx(uint8_t mask);
  // The row of a stack type, or null when the code has none.
  static const TStackTypeItem* FindStackType(uint8_t code);

  // A BOP list length as far as a list of BOP_LIST_CAPACITY entries can honour it.
  static uint8_t BoundBopListLength(uint8_t length) {
    return length > BOP_LIST_CAPACITY ? BOP_LIST_CAPACITY : length;
  }

  // The choices of the filtered lists, in list order. The fill functions and
  // the filtered-index functions both walk these, so a position in a filled
  // list and an index computed here always agree.
  static TAuxChoices BuildAuxChoices(uint8_t allowed);
  static TRxTxChoices BuildRxTxChoices(uint8_t stackType, bool bypassAuxOn, uint8_t feedAntennas,
                                       uint8_t memoryAux, uint8_t bopListLength,
                                       const uint8_t* bopList, bool bopIndependent);

  // Clear a drop-down list and append the choices above, each with a pointer to
  // its table row as client data. Defined in the wx control layer (ui/Qdr_const_ui.cpp).
  static void FillComboBoxStackType(wxItemContainer* list);
  static void FillComboBoxButtonMode(wxItemContainer* list);
  static void FillComboBoxAux(wxItemContainer* list, uint8_t allowed);
  static void FillComboBoxRxTx(wxItemContainer* list, uint8_t stackType, bool bypassAuxOn,
                               uint8_t feedAntennas, uint8_t memoryAux, uint8_t bopListLength,
                               const uint8_t* bopList, bool bopIndependent);

  // Positions in the filtered lists; -1 when the value is not offered (or the list is empty).
  static int GetFilteredIndexOfThisAux(uint8_t aux, uint8_t allowed);
  static int GetFilteredIndexOfThisRxTx(uint8_t value, uint8_t stackType, uint8_t bopIndex,
                                        bool bypassAuxOn, uint8_t feedAntennas, uint8_t memoryAux,
                                        uint8_t bopListLength, const uint8_t* bopList,
                                        bool bopIndependent);
  // The same position in a list built already with BuildRxTxChoices.
  static int IndexOfRxTx(const TRxTxChoices& choices, uint8_t value, uint8_t stackType,
                         uint8_t bopIndex, bool bopIndependent);

 private:
  static bool RxTxChoiceMatches(const TRxTxItem& item, uint8_t value, uint8_t stackType,
                                uint8_t bopIndex, bool bopIndependent);
};
