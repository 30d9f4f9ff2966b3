// Arbitrary settings-file texts through the typed reads, decoded as the
// programs decode their files; each input is also fed with a UTF-8 byte-order
// mark in front, which must change nothing that is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "config_ext.h"
#include "file_config_parse.h"
#include "fuzz_support.h"
#include "utf8_file_conv.h"

namespace {

const uint8_t BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};

// Every entry of the root group read in every typed form: its name and what each read gave.
std::vector<std::string> ReadAll(const uint8_t* data, size_t size) {
  wxMemoryInputStream input(data, size);
  const TFileConfigParse tolerant;
  wxFileConfig store(input, TUtf8FileConv());
  std::vector<std::string> reads;
  wxString key;
  long cookie = 0;
  for (bool more = store.GetFirstEntry(key, cookie); more; more = store.GetNextEntry(key, cookie)) {
    const unsigned long values[] = {
        TConfigExtension::ReadDec(&store, key, uint8_t{1}),
        TConfigExtension::ReadDec(&store, key, uint16_t{2}),
        TConfigExtension::ReadDec(&store, key, uint32_t{3}),
        TConfigExtension::ReadHex(&store, key, uint8_t{4}),
        TConfigExtension::ReadHex(&store, key, uint16_t{5}),
        TConfigExtension::ReadHex(&store, key, uint32_t{6}),
    };
    uint8_t buffer[16] = {};  // a pair that is no hexadecimal leaves its byte as it was
    TConfigExtension::ReadHexArray(&store, key, sizeof buffer, buffer);
    std::string read(key.utf8_str());
    for (unsigned long value : values) read += " " + std::to_string(value);
    read += " ";
    read.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
    reads.push_back(read);
  }
  return reads;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wxLogNull quiet;
  const std::vector<std::string> plain = ReadAll(data, size);
  std::vector<uint8_t> marked(BYTE_ORDER_MARK, BYTE_ORDER_MARK + sizeof BYTE_ORDER_MARK);
  marked.insert(marked.end(), data, data + size);
  const std::vector<std::string> withMark = ReadAll(marked.data(), marked.size());
  // Only one mark is skipped: an input that has its own reads differently with a second.
  const bool ownMark = size >= sizeof BYTE_ORDER_MARK &&
                       std::memcmp(data, BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK) == 0;
  if (!ownMark) fuzz_support::Check(plain == withMark);
  return 0;
}
