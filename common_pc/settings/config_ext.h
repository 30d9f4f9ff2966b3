// Numbers and byte arrays stored as text values in a settings store or configuration file.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

#include <cstdint>

class TConfigExtension {
 public:
  // Decimal form: 8/16-bit "%hu", 32-bit "%lu".
  static uint8_t ReadDec(wxConfigBase* store, const wxString& key, uint8_t defaultValue);
  static uint16_t ReadDec(wxConfigBase* store, const wxString& key, uint16_t defaultValue);
  static uint32_t ReadDec(wxConfigBase* store, const wxString& key, uint32_t defaultValue);
  static bool WriteDec(wxConfigBase* store, const wxString& key, uint8_t value);
  static bool WriteDec(wxConfigBase* store, const wxString& key, uint16_t value);
  static bool WriteDec(wxConfigBase* store, const wxString& key, uint32_t value);

  // Hexadecimal form: upper case, zero padded to 2, 4 or 8 digits, no prefix.
  static uint8_t ReadHex(wxConfigBase* store, const wxString& key, uint8_t defaultValue);
  static uint16_t ReadHex(wxConfigBase* store, const wxString& key, uint16_t defaultValue);
  static uint32_t ReadHex(wxConfigBase* store, const wxString& key, uint32_t defaultValue);
  static bool WriteHex(wxConfigBase* store, const wxString& key, uint8_t value);
  static bool WriteHex(wxConfigBase* store, const wxString& key, uint16_t value);
  static bool WriteHex(wxConfigBase* store, const wxString& key, uint32_t value);

  // Two upper-case hex digits per byte, no separators. A stored text shorter
  // than 2 * count fills the missing bytes with 0; `defaults` may be null.
  static uint8_t* ReadHexArray(wxConfigBase* store, const wxString& key, uint32_t count,
                               uint8_t* buffer, const uint8_t* defaults = nullptr);
  static bool WriteHexArray(wxConfigBase* store, const wxString& key, uint32_t count,
                            const uint8_t* data);
};
