// Reading and writing a configuration record through its key table.
//
// A device kind lists its file keys once, as a function that names each key,
// its form and its field in file order:
//
//   keys.Hex8("cat_baud_rate", record.cat_baud_rate);
//
// Load runs that function with a TConfigKeyReader, Save with a TConfigKeyWriter,
// so key names, forms and order cannot drift apart between the two.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

#include <cstdint>

#include "config_ext.h"

// Reads every key with the field's present value as the fallback, so a key
// missing from the store leaves its field as it is.
class TConfigKeyReader {
 public:
  explicit TConfigKeyReader(wxConfigBase* settings) : store(settings) {}

  void Hex8(const wxString& key, uint8_t& field) {
    field = TConfigExtension::ReadHex(store, key, field);
  }
  void Hex16(const wxString& key, uint16_t& field) {
    field = TConfigExtension::ReadHex(store, key, field);
  }
  // A key whose fallback is another value than the field's own.
  void Hex16(const wxString& key, uint16_t& field, uint16_t fallback) {
    field = TConfigExtension::ReadHex(store, key, fallback);
  }
  void Dec32(const wxString& key, uint32_t& field) {
    field = TConfigExtension::ReadDec(store, key, field);
  }
  // A fixed-width device text, stored as hex bytes. A missing key keeps the
  // text; what a present but short or empty value does not supply is padded
  // with spaces, as the device pads its texts, never left as NUL bytes.
  void Text(const wxString& key, char* text, uint32_t width) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(text);
    TConfigExtension::ReadHexArray(store, key, width, bytes, bytes);
    if (!store->HasEntry(key)) return;
    const size_t stored = store->Read(key, wxString()).length() / 2;
    for (size_t i = stored; i < width; ++i) text[i] = ' ';
  }
  // A key of older files: read when present, never written.
  void LegacyHex16(const wxString& key, uint16_t& field) { Hex16(key, field); }
  // Where the writer removes the older key; nothing to do when reading.
  void RemoveLegacy(const wxString&) {}

 private:
  wxConfigBase* store;
};

// Writes every key in table order.
class TConfigKeyWriter {
 public:
  explicit TConfigKeyWriter(wxConfigBase* settings) : store(settings) {}

  void Hex8(const wxString& key, const uint8_t& field) {
    TConfigExtension::WriteHex(store, key, field);
  }
  void Hex16(const wxString& key, const uint16_t& field) {
    TConfigExtension::WriteHex(store, key, field);
  }
  void Hex16(const wxString& key, const uint16_t& field, uint16_t /*fallback*/) {
    TConfigExtension::WriteHex(store, key, field);
  }
  void Dec32(const wxString& key, const uint32_t& field) {
    TConfigExtension::WriteDec(store, key, field);
  }
  void Text(const wxString& key, const char* text, uint32_t width) {
    TConfigExtension::WriteHexArray(store, key, width, reinterpret_cast<const uint8_t*>(text));
  }
  void LegacyHex16(const wxString&, const uint16_t&) {}
  // Deletes an older key that the fields written before have replaced (and
  // its group when that becomes empty).
  void RemoveLegacy(const wxString& key) {
    if (store->HasEntry(key)) store->DeleteEntry(key, true);
  }

 private:
  wxConfigBase* store;
};
