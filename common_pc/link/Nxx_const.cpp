/*
 * Holds the product-type table, ended by a row with a null caption, and the lookup that scans it
 * up to that row.
 */
#include "Nxx_const.h"

const TProductTypeItem TConstants_Nxx::PRODUCT_TYPE_LIST[] = {
    {"not specified type", "?", PT_UNDEFINED},
    {"unknown type", "?", PT_UNDEFINED},
    {"none", "", PT_NONE},
    {"Zeltrix", "Zel", PT_ZEL},
    {"Quadrix", "Qdr", PT_QDR},
    {nullptr, nullptr, 0},
};

const int TConstants_Nxx::PRODUCT_TYPE_COUNT = 5;

int TConstants_Nxx::GetIndexOfThisProductType(uint8_t code) {
  for (int i = 0; PRODUCT_TYPE_LIST[i].caption; ++i)
    if (PRODUCT_TYPE_LIST[i].product_type == code) return i;
  // Code 255 matches row 0 first, so only codes found in no row get row 1.
  return 1;
}
