// Arbitrary band decoder configuration blocks, and answers of any length,
// through decode. A block must come back from the record byte for byte (the
// reserved byte aside), and the record's table positions and rows for codes
// from any block must lie inside their tables.
#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Zel_device.h"
#include "fuzz_support.h"

namespace {

constexpr size_t BLOCK_SIZE = TReadConfQuery_Zel::CFG_SIZE;

using fuzz_support::Check;

void CheckPositions(const TConfiguration_Zel& c) {
  for (int index :
       {c.GetIndexOfRigType(), c.GetIndexOfCatBaudRate(), c.GetIndexOfCatProtocol(),
        c.GetIndexOfCwPttSource(), c.GetIndexOfFullRigInterface(), c.GetIndexOfAntennaSwitchType(),
        c.GetIndexOfMultiOutMode(), c.GetIndexOfProtGroupSize(), c.GetIndexOfFreqInterval(),
        c.GetIndexOfIcomPw1BaudRate(), c.GetFilteredIndexOfCatBaudRate(),
        c.GetFilteredIndexOfCatProtocol(), c.GetFilteredIndexOfFullRigInterface(),
        c.GetFilteredIndexOfCwPttSource(), c.GetFilteredIndexOfIcomPw1BaudRate()})
    Check(index >= 0);
  // The rows are read exactly as a summary page would read them.
  Check(c.GetRigTypeItem().caption != nullptr);
  Check(c.GetAntennaSwitchItem().caption != nullptr);
  for (int band = 0; band < NUMB_OF_BANDS; ++band) {
    c.GetBandSplit(band);
    for (int sub = 0; sub < NUMB_OF_SUB_VECTORS; ++sub) c.IsSubVectorUsed(band, sub);
  }
  for (int out = 0; out < NUMB_OF_BAND_OUTPUTS; ++out) c.IsOutputSettable(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wxLogNull quiet;
  if (size < 1) return 0;

  // An answer built for any block size reads only the bytes it was built for.
  // Odd first bytes ask for the whole block, so most inputs check the round trip.
  const uint8_t count = (data[0] & 1) != 0 ? BLOCK_SIZE : data[0];
  TReadConfAnswer_Zel answer(count);
  answer.command = READ_CONF_ANSWER;
  answer.length = static_cast<uint8_t>(count + 2);
  std::memset(answer.buffer + 4, 0xA5, TPacket::BUFFER_SIZE - 4);
  std::memcpy(answer.buffer + 4, data + 1, std::min<size_t>(size - 1, TReadConfAnswer::MAX_CONFIG_BYTES));
  TConfiguration_Zel c;
  TProtocol_Zel::DecodeCfgAnswer(answer, &c);
  CheckPositions(c);

  // A whole block as the device might send it comes back unchanged.
  if (size - 1 < BLOCK_SIZE || count != BLOCK_SIZE) return 0;
  TWriteConfQuery_Zel query = TProtocol_Zel::BuildWriteConfQuery(c);
  uint8_t expected[BLOCK_SIZE];
  std::memcpy(expected, data + 1, BLOCK_SIZE);
  expected[ZEL_CFG_RESERVED] = 0;
  Check(std::memcmp(query.ConfigBytes(), expected, BLOCK_SIZE) == 0);
  return 0;
}
