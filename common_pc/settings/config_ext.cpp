/*
 * Stores 8-, 16- and 32-bit numbers and byte arrays in a wxConfigBase as decimal or zero-padded
 * upper-case hexadecimal text, and reads them back as scanf's conversions would. Each typed
 * ReadDec and ReadHex goes through one Read, which formats the default in the same form, asks the
 * store for the key with that text as fallback, parses the leading digits and masks the result to
 * the width. Text that yields no digits leaves the default.
 */
#include "config_ext.h"

#include "wx_modification.h"

namespace {

// The text forms of the stored numbers, indexed by width: 8, 16, 32 bits.
wxString FormatDec(uint32_t value, int bits) {
  return bits == 32 ? MyFormat("%lu", static_cast<unsigned long>(value))
                    : MyFormat("%hu", static_cast<unsigned>(value));
}

wxString FormatHex(uint32_t value, int bits) {
  switch (bits) {
    // Fixed widths of 2, 4 and 8 digits: 10 stored as 16 bits reads "000A".
    case 8: return MyFormat("%2.2hX", static_cast<unsigned>(value));
    case 16: return MyFormat("%4.4hX", static_cast<unsigned>(value));
    default: return MyFormat("%8.8lX", static_cast<unsigned long>(value));
  }
}

int HexDigit(wxUniChar c) {
  const wxUint32 ch = c.GetValue();
  if (ch >= '0' && ch <= '9') return static_cast<int>(ch - '0');
  if (ch >= 'a' && ch <= 'f') return static_cast<int>(ch - 'a' + 10);
  if (ch >= 'A' && ch <= 'F') return static_cast<int>(ch - 'A' + 10);
  return -1;
}

size_t SkipSpace(const wxString& text) {
  size_t i = 0;
  while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

// Leading decimal digits, as scanf's "%u" reads them; false when there is none.
// Digits beyond the type's range wrap, and the caller keeps the low-order bits.
bool ParseDec(const wxString& text, uint32_t& value) {
  size_t i = SkipSpace(text);
  if (i < text.length() && text[i] == '+') ++i;
  uint64_t result = 0;
  bool any = false;
  for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    result = result * 10 + static_cast<uint64_t>(text[i].GetValue() - '0');
    any = true;
  }
  // With no digit the value is left as passed in, which for Read is the default.
  if (any) value = static_cast<uint32_t>(result);
  return any;
}

// At most `digits` leading hexadecimal digits, as scanf's "%0NX".
bool ParseHex(const wxString& text, int digits, uint32_t& value) {
  size_t i = SkipSpace(text);
  uint32_t result = 0;
  int taken = 0;
  // At most bits/4 digits are taken: an 8-bit key holding "1FF" reads 0x1F.
  for (; i < text.length() && taken < digits; ++i, ++taken) {
    const int d = HexDigit(text[i]);
    if (d < 0) break;
    result = (result << 4) | static_cast<uint32_t>(d);
  }
  if (taken) value = result;
  return taken > 0;
}

uint32_t Read(wxConfigBase* store, const wxString& key, uint32_t defaultValue, int bits, bool hex) {
  const wxString defaultText = hex ? FormatHex(defaultValue, bits) : FormatDec(defaultValue, bits);
  const wxString text = store->Read(key, defaultText);
  uint32_t value = defaultValue;
  if (hex)
    ParseHex(text, bits / 4, value);
  else
    ParseDec(text, value);
  // The mask keeps the low-order bits, e.g. "300" for 8 bits gives 300 & 0xFF = 44. A 32-bit value
  // is returned unmasked, since shifting 1u by 32 is undefined.
  return bits == 32 ? value : (value & ((1u << bits) - 1));
}

}  // namespace

uint8_t TConfigExtension::ReadDec(wxConfigBase* store, const wxString& key, uint8_t defaultValue) {
  return static_cast<uint8_t>(Read(store, key, defaultValue, 8, false));
}
uint16_t TConfigExtension::ReadDec(wxConfigBase* store, const wxString& key, uint16_t defaultValue) {
  return static_cast<uint16_t>(Read(store, key, defaultValue, 16, false));
}
uint32_t TConfigExtension::ReadDec(wxConfigBase* store, const wxString& key, uint32_t defaultValue) {
  return Read(store, key, defaultValue, 32, false);
}
bool TConfigExtension::WriteDec(wxConfigBase* store, const wxString& key, uint8_t value) {
  return store->Write(key, FormatDec(value, 8));
}
bool TConfigExtension::WriteDec(wxConfigBase* store, const wxString& key, uint16_t value) {
  return store->Write(key, FormatDec(value, 16));
}
bool TConfigExtension::WriteDec(wxConfigBase* store, const wxString& key, uint32_t value) {
  return store->Write(key, FormatDec(value, 32));
}

uint8_t TConfigExtension::ReadHex(wxConfigBase* store, const wxString& key, uint8_t defaultValue) {
  return static_cast<uint8_t>(Read(store, key, defaultValue, 8, true));
}
uint16_t TConfigExtension::ReadHex(wxConfigBase* store, const wxString& key, uint16_t defaultValue) {
  return static_cast<uint16_t>(Read(store, key, defaultValue, 16, true));
}
uint32_t TConfigExtension::ReadHex(wxConfigBase* store, const wxString& key, uint32_t defaultValue) {
  return Read(store, key, defaultValue, 32, true);
}
bool TConfigExtension::WriteHex(wxConfigBase* store, const wxString& key, uint8_t value) {
  return store->Write(key, FormatHex(value, 8));
}
bool TConfigExtension::WriteHex(wxConfigBase* store, const wxString& key, uint16_t value) {
  return store->Write(key, FormatHex(value, 16));
}
bool TConfigExtension::WriteHex(wxConfigBase* store, const wxString& key, uint32_t value) {
  return store->Write(key, FormatHex(value, 32));
}

uint8_t* TConfigExtension::ReadHexArray(wxConfigBase* store, const wxString& key, uint32_t count,
                                        uint8_t* buffer, const uint8_t* defaults) {
  // The default text is written out only for a missing key: formatting it
  // costs more than reading the stored one.
  wxString text;
  // Read returns false only when the key is missing, so a stored empty text is parsed as it is and
  // yields zeros.
  if (!store->Read(key, &text))
    for (uint32_t i = 0; i < count; ++i) text += FormatHex(defaults ? defaults[i] : 0, 8);
  size_t position = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Bytes past the end of the text become 0, and so does the last byte when only one character
    // is left: count 3 with "0A1" gives 0x0A, 0, 0.
    if (position + 2 <= text.length()) {
      const int high = HexDigit(text[position]);
      const int low = HexDigit(text[position + 1]);
      // Read like "%02hX": a pair that does not start with a hexadecimal digit
      // leaves the byte as it was; a single leading digit is taken alone.
      if (high >= 0) buffer[i] = static_cast<uint8_t>(low >= 0 ? (high << 4 | low) : high);
      position += 2;
    } else {
      buffer[i] = 0;
    }
  }
  return buffer;
}

bool TConfigExtension::WriteHexArray(wxConfigBase* store, const wxString& key, uint32_t count,
                                     const uint8_t* data) {
  wxString text;
  // Each byte becomes two digits with no separator: {0x01, 0xAB} gives "01AB".
  for (uint32_t i = 0; i < count; ++i) text += FormatHex(data[i], 8);
  return store->Write(key, text);
}
