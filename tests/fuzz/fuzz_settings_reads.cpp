// Arbitrary settings-file texts through the typed reads.
#include <cstddef>
#include <cstdint>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include "config_ext.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wxLogNull quiet;
  const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
  wxStringInputStream input(text);
  wxFileConfig store(input);
  // Read every entry of the root group in every typed form.
  wxString key;
  long cookie = 0;
  for (bool more = store.GetFirstEntry(key, cookie); more; more = store.GetNextEntry(key, cookie)) {
    TConfigExtension::ReadDec(&store, key, uint8_t{1});
    TConfigExtension::ReadDec(&store, key, uint16_t{2});
    TConfigExtension::ReadDec(&store, key, uint32_t{3});
    TConfigExtension::ReadHex(&store, key, uint8_t{4});
    TConfigExtension::ReadHex(&store, key, uint16_t{5});
    TConfigExtension::ReadHex(&store, key, uint32_t{6});
    uint8_t buffer[16];
    TConfigExtension::ReadHexArray(&store, key, sizeof buffer, buffer);
  }
  return 0;
}
