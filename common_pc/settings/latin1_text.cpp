/*
 * Converts between device bytes and wxString one code point per byte, U+0000 to U+00FF, with no
 * locale involved.
 */
#include "latin1_text.h"

wxString Latin1ToText(const uint8_t* bytes, size_t count) {
  wxString text;
  text.reserve(count);
  // Numeric code points: a char would go through the locale's encoding.
  for (size_t i = 0; i < count; ++i) text += wxUniChar(static_cast<unsigned int>(bytes[i]));
  return text;
}

size_t TextToLatin1(const wxString& text, uint8_t* bytes, size_t capacity) {
  size_t stored = 0;
  for (wxString::const_iterator it = text.begin(); it != text.end() && stored < capacity; ++it) {
    const wxUniChar::value_type code = (*it).GetValue();
    // For example, 'é' (0xE9) stays 0xE9, while '€' (U+20AC) becomes '?'.
    bytes[stored++] = code <= 0xFF ? static_cast<uint8_t>(code) : static_cast<uint8_t>('?');
  }
  return stored;
}
