// Arbitrary stack switch configuration blocks and configuration file texts
// through decode, the filtered lists and the memory setters. Every position a
// list lookup hands out must lie inside the list built for the same record,
// and a record must survive its own encoding and file form unchanged.
//
// The first byte chooses the input's form: even, a device block; odd, a
// configuration file text. Parsing a file text costs several times what the
// other checks of an input cost, so only a sampled share of the odd inputs is
// parsed; the others drive the setters from a fresh record of the stack type
// their second byte names. A sampled share of all inputs also takes the record
// through its file form and back.
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "Qdr_device.h"
#include "fuzz_support.h"
#include "settings_text.h"

namespace {

using fuzz_support::Check;

// Stack type codes the inputs name: every known one and a few unknown ones.
constexpr int STACK_CODES = 20;

// Fresh records are made once and copied: making one formats all its display
// texts, which costs more than most of the checks.
const TConfiguration_Qdr& FreshRecord() {
  static const TConfiguration_Qdr record;
  return record;
}

// A fresh record after SetStackType(code), for every code `% STACK_CODES`.
const TConfiguration_Qdr& FreshRecordOfType(uint8_t code) {
  static const std::vector<TConfiguration_Qdr> records = [] {
    std::vector<TConfiguration_Qdr> made(STACK_CODES);
    for (int type = 0; type < STACK_CODES; ++type) made[type].SetStackType(type);
    return made;
  }();
  return records[code % STACK_CODES];
}

void CheckSelections(const TConfiguration_Qdr& c) {
  Check(c.GetIndexOfStackType() >= 0);
  Check(c.GetBopListLength() <= 4);
  // The lists are built once per memory and the labels read once: building
  // them is most of the time an input takes.
  for (int i = 0; i < 4; ++i) {
    const t_status m = c.GetMemory(i);
    const TRxTxChoices choices = c.GetMemRxTxChoices(m);
    const int size = static_cast<int>(choices.size());
    const int rx = c.GetFilteredIndexOfMemRx(m);
    for (int index : {rx, c.GetFilteredIndexOfMemTx(m)})
      Check(size == 0 ? index == -1 : (index >= 0 && index < size));
    const int auxSize = static_cast<int>(
        TConstants_Qdr::BuildAuxChoices(c.GetEnabledAux() & c.GetEnabledAntennas()).size());
    const int aux = c.GetFilteredIndexOfMemAux(m);
    Check(aux >= 0 && aux < auxSize);
    // Captions are read from the list exactly as a summary page would.
    if (rx >= 0) Check(choices[static_cast<size_t>(rx)].item != nullptr);
  }
  for (int b = 0; b < 4; ++b) Check(c.GetStrBaseButtonLabel(b).length() == 5);
}

using settings_text::SavedText;
const auto LoadedFrom = settings_text::LoadedFrom<TConfiguration_Qdr>;

// The device block of a record decodes into a record with the same block.
void CheckBlockRoundTrip(const TConfiguration_Qdr& c) {
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(c);
  TReadConfAnswer_Qdr answer;
  answer.command = READ_CONF_ANSWER;
  answer.length = TReadConfQuery_Qdr::CFG_SIZE + 2;
  std::memcpy(answer.buffer + 4, query.ConfigBytes(), TReadConfQuery_Qdr::CFG_SIZE);
  TConfiguration_Qdr decoded = FreshRecord();
  Check(TProtocol_Qdr::DecodeCfgAnswer(answer, &decoded).empty());
  TWriteConfQuery_Qdr again = TProtocol_Qdr::BuildWriteConfQuery(decoded);
  Check(std::memcmp(query.ConfigBytes(), again.ConfigBytes(), TReadConfQuery_Qdr::CFG_SIZE) == 0);
}

// The file form of a record loads back into the same file form (slow: sampled).
void CheckFileRoundTrip(const TConfiguration_Qdr& c) {
  const wxString text = SavedText(c);
  Check(SavedText(LoadedFrom(text)) == text);
}

// Blocks decoded in this run. A record decoded from a block passes the same
// checks every time, and most mutations of a block input change only the
// setter bytes after it, so a block seen before is not checked again.
bool DecodedBefore(const uint8_t* block) {
  static std::unordered_set<std::string> seen;
  if (seen.size() >= 1 << 16) seen.clear();
  return !seen.emplace(reinterpret_cast<const char*>(block), TReadConfQuery_Qdr::CFG_SIZE).second;
}

// The bytes after the record drive the setters, four at a time.
constexpr size_t EDIT_STEP = 4;
void Edit(TConfiguration_Qdr& c, const uint8_t* data, size_t size) {
  for (size_t at = 0; at + EDIT_STEP <= size && at < 64; at += EDIT_STEP) {
    const uint8_t op = data[at];
    const int i = data[at + 1] % 6 - 1;  // includes indices outside the record
    const uint8_t v = data[at + 2];
    const bool flag = (data[at + 3] & 1) != 0;
    switch (op % 12) {
      case 0: c.SetMemoryRx(i, flag, false, v); break;
      case 1: c.SetMemoryTx(i, flag, false, v); break;
      case 2: c.SetMemoryAuxOnly(i, v); break;
      case 3: c.SetMemoryTrSplit(i, flag); break;
      case 4: c.SetMemoryIndependentBop(i, flag, (v & 1) != 0); break;
      case 5:
        c.SetMemory(i, t_status{v, data[at + 3], static_cast<uint8_t>(v ^ 0x5A), data[at + 3]});
        break;
      case 6: c.SetEnabledAntennas(v); break;
      case 7: c.SetEnabledAuxOnAntenna(i * 3, flag); break;
      case 8: c.SetEnabledMainRadioFeedOnAntenna(i * 2, flag); break;
      case 9: {
        const uint8_t entries[4] = {v, data[at + 3], static_cast<uint8_t>(v >> 1), 0xFF};
        c.SetBopList(data[at + 3], entries);
        break;
      }
      case 10: c.SetStackType(v % STACK_CODES); break;
      case 11:
        c.SetBaseButtonLabelStripedCentered(
            i, wxString::FromUTF8(reinterpret_cast<const char*>(data + at), 4));
        break;
    }
  }
  CheckSelections(c);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  // The fresh records pass the checks once here, not again for every input
  // that starts from one of them.
  CheckSelections(FreshRecord());
  CheckBlockRoundTrip(FreshRecord());
  for (int type = 0; type < STACK_CODES; ++type) {
    CheckSelections(FreshRecordOfType(static_cast<uint8_t>(type)));
    CheckBlockRoundTrip(FreshRecordOfType(static_cast<uint8_t>(type)));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wxLogNull quiet;
  if (size < 1) return 0;
  using namespace fuzz_support;
  const uint32_t hash = InputHash(data, size);
  const uint8_t mode = data[0];
  ++data;
  --size;

  TConfiguration_Qdr c = FreshRecord();
  size_t used = 0;
  bool checkedAtStart = false;
  if ((mode & 1) == 0) {
    // A block as the device might send it.
    if (size < TReadConfQuery_Qdr::CFG_SIZE) return 0;
    TReadConfAnswer_Qdr answer;
    answer.command = READ_CONF_ANSWER;
    answer.length = TReadConfQuery_Qdr::CFG_SIZE + 2;
    std::memcpy(answer.buffer + 4, data, TReadConfQuery_Qdr::CFG_SIZE);
    const wxString refused = TProtocol_Qdr::DecodeCfgAnswer(answer, &c);
    Check(refused.empty() == (TConstants_Qdr::FindStackType(data[0]) != nullptr));
    checkedAtStart = DecodedBefore(data);
    used = TReadConfQuery_Qdr::CFG_SIZE;
  } else if (Sampled(hash, FILE_TEXT_LANE, FILE_TEXT_ONE_IN)) {
    // A configuration file text; the part after a NUL byte drives the setters.
    const void* end = std::memchr(data, 0, size);
    used = end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - data) + 1 : size;
    c = LoadedFrom(
        wxString::FromUTF8(reinterpret_cast<const char*>(data), end != nullptr ? used - 1 : used));
  } else {
    // A fresh record of any stack type, known or not; the rest drives the setters.
    if (size < 1) return 0;
    c = FreshRecordOfType(data[0]);
    checkedAtStart = true;
    used = 1;
  }
  if (!checkedAtStart) {
    CheckSelections(c);
    CheckBlockRoundTrip(c);
  }
  // Without a setter call the record is the one just checked.
  if (size - used >= EDIT_STEP) {
    Edit(c, data + used, size - used);
    CheckBlockRoundTrip(c);
  }
  if (Sampled(hash, FILE_ROUND_TRIP_LANE, FILE_ROUND_TRIP_ONE_IN)) CheckFileRoundTrip(c);
  return 0;
}
