/*
 * Each character below 0x20 or from 0x7F to 0x9F becomes a space; the length is kept.
 */
#include "printable_text.h"

wxString PrintableText(const wxString& text) {
  wxString result;
  result.reserve(text.length());
  for (wxUniChar c : text) {
    const unsigned value = c.GetValue();
    result += (value < 0x20 || (value >= 0x7F && value < 0xA0)) ? wxUniChar(' ') : c;
  }
  return result;
}
