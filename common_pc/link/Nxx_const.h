// Product types of the device family and their names.
#pragma once

#include <cstdint>

enum TProductType : uint8_t {
  PT_NONE = 0,
  PT_ZEL = 1,
  PT_QDR = 2,
  PT_RESERVED_16 = 16,  // products this system does not serve
  PT_RESERVED_17 = 17,
  PT_RESERVED_18 = 18,
  PT_UNDEFINED = 255,
};

struct TProductTypeItem {
  const char* caption;       // null ends the table
  const char* shortCaption;  // file extension, settings prefix, firmware tag
  uint8_t product_type;
};

class TConstants_Nxx {
 public:
  static const TProductTypeItem PRODUCT_TYPE_LIST[];
  static const int PRODUCT_TYPE_COUNT;  // rows before the end row

  // Index of the first row with this code; 1 ("unknown type") when absent.
  static int GetIndexOfThisProductType(uint8_t code);
  // That row.
  static const TProductTypeItem& GetProductTypeItem(uint8_t code) {
    return PRODUCT_TYPE_LIST[GetIndexOfThisProductType(code)];
  }
  static int SafeIndex(int index, int fallback) { return index >= 0 ? index : fallback; }
};
