// Arbitrary band decoder codes through the list builders, the lookups and the
// record's setters, and (for a sampled share of the inputs, the file parse
// being slow) arbitrary configuration file texts. Every index handed out must
// lie inside the list built for it, every row must be a real row, and the
// record's rules must hold after any sequence of setter calls.
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Zel_configuration.h"
#include "fuzz_support.h"
#include "settings_text.h"

namespace {

using Z = TConstants_Zel;
using fuzz_support::Check;

// The lists that depend on no input are built once.
const TRigTypeChoices& CatRigTypeChoices() {
  static const TRigTypeChoices choices = Z::BuildCatRigTypeChoices();
  return choices;
}

const TBaudRateChoices& IcomPw1BaudRateChoices() {
  static const TBaudRateChoices choices = Z::BuildIcomPw1BaudRateChoices();
  return choices;
}

const TCodeChoices& CwPttSourceChoices(bool respectCts) {
  static const TCodeChoices choices[2] = {Z::BuildCwPttSourceChoices(false),
                                          Z::BuildCwPttSourceChoices(true)};
  return choices[respectCts ? 1 : 0];
}

// A fresh record is made once and copied.
const TConfiguration_Zel& FreshRecord() {
  static const TConfiguration_Zel record;
  return record;
}

template <typename Choices>
void CheckIndex(int index, const Choices& choices) {
  Check(index >= -1 && index < static_cast<int>(choices.size()));
  if (index >= 0) Check(choices[static_cast<size_t>(index)].item != nullptr);
}

// The lookups of the tables with codes from the input.
void Lookups(uint8_t code, uint8_t rig, uint8_t protocol, int mode, bool flag) {
  CheckIndex(Z::GetFilteredIndexOfThisCatBaudRate(code, rig), Z::BuildCatBaudRateChoices(rig));
  CheckIndex(Z::GetFilteredIndexOfThisCatProtocol(code, rig), Z::BuildCatProtocolChoices(rig));
  CheckIndex(Z::GetFilteredIndexOfThisFullRigInterface(code, rig),
             Z::BuildFullRigInterfaceChoices(rig));
  CheckIndex(Z::GetFilteredIndexOfThisCatBps(static_cast<uint32_t>(code) * 300u, rig),
             Z::BuildCatBaudRateChoices(rig));
  CheckIndex(Z::GetFilteredIndexOfThisIcomPw1BaudRate(code, rig), IcomPw1BaudRateChoices());
  CheckIndex(Z::GetFilteredIndexOfThisCwPttSource(code, flag), CwPttSourceChoices(flag));
  CheckIndex(Z::GetCatFilteredIndexOfThisRigType(rig), CatRigTypeChoices());
  Check(Z::GetIndexOfThisFreqInterval(code) < 21);
  Check(Z::GetIndexOfThisAntennaSwitchType(code) < Z::AntennaSwitchTypeCount());
  const char* caption = Z::GetModeCaption(protocol, mode);
  if (caption != nullptr) Check(std::strlen(caption) < 32);
  (void)Z::GetFrMode(rig, protocol, mode);
  const TModeChoices modes = Z::BuildModeChoices(protocol, flag);
  Check(modes.size() <= 2 * NUMB_OF_MODE_SLOTS);
  for (const TModeChoice& m : modes) Check((m.slot & 0x7F) < NUMB_OF_MODE_SLOTS);
  (void)Z::GetVfoCaption(rig, mode);
  (void)Z::GetRigCaption(rig);
  (void)Z::GetWhatShow(rig);
  (void)Z::GetHasFrMode(rig, mode);
}

void CheckRecord(const TConfiguration_Zel& c) {
  const uint8_t rig = c.GetRigType();
  auto selectable = [](int index, size_t size) {
    return size == 0 ? index == 0 : (index >= 0 && static_cast<size_t>(index) < size);
  };
  Check(selectable(c.GetFilteredIndexOfCatBaudRate(), Z::BuildCatBaudRateChoices(rig).size()));
  Check(selectable(c.GetFilteredIndexOfCatProtocol(), Z::BuildCatProtocolChoices(rig).size()));
  Check(selectable(c.GetFilteredIndexOfFullRigInterface(),
                   Z::BuildFullRigInterfaceChoices(rig).size()));
  Check(selectable(c.GetFilteredIndexOfCwPttSource(),
                   CwPttSourceChoices(c.GetRespectCts()).size()));
  Check(selectable(c.GetFilteredIndexOfIcomPw1BaudRate(), IcomPw1BaudRateChoices().size()));
  Check(c.GetIndexOfRigType() >= 0 && c.GetIndexOfRigType() < Z::RigTypeCount());
  Check(c.GetIndexOfAntennaSwitchType() >= 0 &&
        c.GetIndexOfAntennaSwitchType() < Z::AntennaSwitchTypeCount());
  Check(c.GetIndexOfCatProtocol() >= 0 && c.GetIndexOfCatProtocol() < Z::CatProtocolCount());
  Check(c.GetIndexOfCatBaudRate() >= 0 && c.GetIndexOfCatBaudRate() < 8);
  Check(c.GetIndexOfCwPttSource() >= 0 && c.GetIndexOfCwPttSource() < 3);
  Check(c.GetIndexOfFullRigInterface() >= 0 && c.GetIndexOfFullRigInterface() < 7);
  Check(c.GetIndexOfMultiOutMode() >= 0 && c.GetIndexOfMultiOutMode() < 7);
  Check(c.GetIndexOfProtGroupSize() >= 0 && c.GetIndexOfProtGroupSize() < 6);
  Check(c.GetIndexOfFreqInterval() >= 0 && c.GetIndexOfFreqInterval() < 21);
  Check(c.GetRigTypeItem().caption != nullptr);
  Check(c.GetAntennaSwitchItem().caption != nullptr);
  for (int b = -1; b <= NUMB_OF_BANDS; ++b)
    for (int s = -1; s <= NUMB_OF_SUB_VECTORS; ++s) {
      (void)c.IsSubVectorUsed(b, s);
      (void)c.GetOut(b, s, s * 4);
    }
}

// Rules that the setters keep, whatever order they are called in.
void CheckSetterRules(const TConfiguration_Zel& c) {
  const bool onAccStored = (c.GetCfgFlags2() & EXTERNAL_SWITCH_ON_ACC) != 0;
  Check(c.GetExternalSwitchOnAcc() == onAccStored);
  if (c.GetUseYaesu4BitBandData()) {
    Check(!onAccStored);
    for (int b = 0; b < NUMB_OF_BANDS; ++b) Check(!c.IsSplitByFrequency(b));
  }
  if (!c.GetAllowExternalSwitch()) Check(!onAccStored && c.GetExternalSwitchSplitMask() == 0);
  if (c.GetOnlyOneOutActive())
    for (int b = 0; b < NUMB_OF_BANDS; ++b)
      for (int s = 0; s < NUMB_OF_SUB_VECTORS; ++s) {
        const uint16_t v = c.GetOutVector(b, s);
        Check(v != 0 && (v & (v - 1)) == 0 && v < 0x0400);
      }
  Check(Z::FindRigType(c.GetRigType()) != nullptr);
  Check(Z::FindAntennaSwitchType(c.GetAntennaSwitchType()) != nullptr);
  Check(Z::GetIndexOfThisMultiOutMode(c.GetMultiOutMode()) >= 0);
}

// Four bytes per call: operation, index, value, flag.
void Edit(TConfiguration_Zel& c, const uint8_t* data, size_t size, bool fromSetters) {
  for (size_t at = 0; at + 4 <= size && at < 256; at += 4) {
    const uint8_t op = data[at];
    const int i = data[at + 1] % 14 - 1;  // includes band indices outside the record
    const uint8_t v = data[at + 2];
    const bool flag = (data[at + 3] & 1) != 0;
    switch (op % 24) {
      case 0: c.SetRigType(v); break;
      case 1: c.SetCatBaudRate(v); break;
      case 2: c.SetCatProtocol(v); break;
      case 3: c.SetFullRigInterface(v); break;
      case 4: c.SetCwPttSource(v); break;
      case 5: {
        const bool was = c.GetUseYaesu4BitBandData();
        c.SetUseYaesu4BitBandData(flag);
        // A stored "on ACC" flag does not outlive the band data.
        if (was && !flag) Check((c.GetCfgFlags2() & EXTERNAL_SWITCH_ON_ACC) == 0);
        break;
      }
      case 6: {
        const bool was = c.GetAllowExternalSwitch();
        const uint16_t split = c.GetSplitMask();
        c.SetAllowExternalSwitch(flag);
        // Allowing the switch revives no bit kept while it was not allowed,
        // and no split changes its kind.
        if (flag && !was)
          Check(c.GetExternalSwitchSplitMask() == 0 && c.GetSplitMask() == split &&
                (c.GetCfgFlags2() & EXTERNAL_SWITCH_ON_ACC) == 0);
        break;
      }
      case 7: c.SetExternalSwitchOnAcc(flag); break;
      case 8: c.SetBandSplitKind(i, static_cast<TBandSplit_Zel>(v % 4)); break;
      case 9: c.SetOut(i, v % 6 - 1, (v >> 3) % 12 - 1, flag); break;
      case 10: c.SetAntenaSwitchType(v); break;
      case 11: c.SetOnlyOneOutActive(flag); break;
      case 12: c.SetMultiOutMode(v); break;
      case 13: c.SetChangePulseInterval(v); break;
      case 14: c.SetProtectionGroupSize(v); break;
      case 15: c.SetIcomPw1BaudRate(v); break;
      case 16: c.SetLowBandBoundary(i, static_cast<uint32_t>(v) << 17); break;
      case 17: c.SetSplitFrequency(i, static_cast<uint32_t>(v) * 100000u); break;
      case 18: flag ? c.SetDefaultBandPlan() : c.ClearDefaultBandPlanFlag(); break;
      case 19: c.SetChangePulsePolarity(flag); break;
      case 20: c.SetForceAutoAnswersMode(flag); break;
      case 21: c.SetDisabledCwPttWhenPc2RigFaults(flag); break;
      case 22: c.SetHotSwitchProtTime(v); break;
      case 23:
        // The raw masks, as a device block or a file may hold them.
        c.SetBandSplit(i, flag);
        c.SetBandSplitByExternalSwitch(i, (v & 1) != 0);
        fromSetters = false;
        break;
    }
    if (fromSetters) CheckSetterRules(c);
  }
  CheckRecord(c);
}

using settings_text::SavedText;
const auto LoadedFrom = settings_text::LoadedFrom<TConfiguration_Zel>;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::InitialiseWx();
  CatRigTypeChoices();
  IcomPw1BaudRateChoices();
  CwPttSourceChoices(false);
  FreshRecord();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wxLogNull quiet;
  using namespace fuzz_support;
  if (size < 5) return 0;
  // The hash of the whole input picks the slow paths: one input in
  // FILE_TEXT_ONE_IN is a file text, one in FILE_ROUND_TRIP_ONE_IN goes
  // through the file form; the rest spend their time on lookups and setters.
  const uint32_t hash = InputHash(data, size);
  Lookups(data[0], data[1], data[2], data[3] | ((data[4] & 1) << 8), (data[4] & 2) != 0);
  data += 5;
  size -= 5;

  TConfiguration_Zel c = FreshRecord();
  bool fromSetters = true;
  if (Sampled(hash, FILE_TEXT_LANE, FILE_TEXT_ONE_IN)) {
    // A configuration file text; the part after a NUL byte drives the setters.
    const void* end = std::memchr(data, 0, size);
    const size_t text =
        end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - data) : size;
    c = LoadedFrom(wxString::FromUTF8(reinterpret_cast<const char*>(data), text));
    CheckRecord(c);
    fromSetters = false;
    const size_t used = end != nullptr ? text + 1 : text;
    data += used;
    size -= used;
  }
  Edit(c, data, size, fromSetters);
  // The file form of a record loads back into the same record (slow: sampled).
  if (Sampled(hash, FILE_ROUND_TRIP_LANE, FILE_ROUND_TRIP_ONE_IN)) {
    const TConfiguration_Zel loaded = LoadedFrom(SavedText(c));
    Check(loaded.SameFieldsAs(c));
  }
  return 0;
}
