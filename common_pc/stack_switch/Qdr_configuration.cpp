/*
 * Keeps the Qdr configuration record. Its getters consult the current stack type's row of
 * STACK_TYPE_LIST to decide which antennas, AUX feeds and BOP choices are possible. Its setters
 * cascade through AdjustAuxBop, which masks feeds to the enabled antennas, drops unreachable BOPs
 * and resets the memories. Device texts are fixed-width Latin-1 fields padded with spaces.
 * SetStackType restarts everything from the row's defaults, so the type is set before the other
 * fields. Load and Save walk one shared key table.
 */
#include "Qdr_configuration.h"

#include <algorithm>
#include <cstring>

#include "config_keys.h"
#include "latin1_text.h"
#include "wx_modification.h"

namespace {

// What a text getter hands out for a button or memory that does not exist.
const char BLANK_TEXT[MEM_DESCRIPTION_LENGTH + 1] = "                        ";

// Trims only the space character, at both ends; tabs and NULs stay, and an all-space text gives
// the empty text.
wxString StripSpaces(const wxString& text) {
  size_t first = 0;
  size_t last = text.length();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.Mid(first, last - first);
}

// The highest set bit among the lowest `count` bits, as a one-bit mask, or 0 when there is none;
// for example, antennas 0x0B with count 4 give 0x08.
uint8_t HighestAntenna(uint8_t antennas, int count) {
  for (int n = count - 1; n >= 0; --n) {
    if ((antennas >> n) & 1) return static_cast<uint8_t>(1u << n);
  }
  return 0;
}

}  // namespace

// Every new object starts from the selector's defaults through this class's reset.
TConfiguration_Qdr::TConfiguration_Qdr() {
  TConfiguration_Qdr::ResetToDefault();
}

// The base reset runs first. SetStackType then overwrites every type-dependent field with the
// selector row's defaults, and the call sign becomes all spaces.
void TConfiguration_Qdr::ResetToDefault() {
  TConfiguration::ResetToDefault();
  SetStackType(ORVEL_STACK_SELECTOR);
  std::memset(call_sign, ' ', sizeof call_sign);
}

// ---------------------------------------------------------------- getters

const TStackTypeItem& TConfiguration_Qdr::GetStackTypeItem() const {
  // Every way in refuses a code without a row; row 0 only guards the lookup.
  return STACK_TYPE_LIST[SafeIndex(GetIndexOfThisStackType(stack_type), 0)];
}

// A low nibble of exactly 1 in possible_enabled_aux marks a bypass AUX; for example, 0x01 gives
// true and 0x0F gives false.
bool TConfiguration_Qdr::IsPossibleBypassAux() const {
  return (GetStackTypeItem().possible_enabled_aux & 0x0F) == 1;
}

// Any of bits 1 to 3 means AUX can feed the subradio per antenna; bit 0 alone, the bypass case,
// does not count.
bool TConfiguration_Qdr::IsPossibleSubradioFeedAux() const {
  return (GetStackTypeItem().possible_enabled_aux & 0x0E) != 0;
}

// On the ORVEL selector the main radio's feed mask plays the part of the antenna mask; on every
// other type the enabled antennas do.
uint8_t TConfiguration_Qdr::GetFeedAntennas() const {
  return stack_type == ORVEL_STACK_SELECTOR ? enabled_main_radio_feed : enabled_antennas;
}

// The possible antennas the radio is not fed from; for example, possible 0x0F with feeds 0x05
// gives 0x0A.
uint8_t TConfiguration_Qdr::GetUnreachableAntennas() const {
  return static_cast<uint8_t>(GetStackTypeItem().possible_antennas & ~GetFeedAntennas());
}

// The row may offer more BOP choices than NUMB_OF_BOP_CHOICES, so the count is capped there.
int TConfiguration_Qdr::GetBopChoiceCount() const {
  const int offered = GetStackTypeItem().possible_bop_list_length;
  return offered < NUMB_OF_BOP_CHOICES ? offered : NUMB_OF_BOP_CHOICES;
}

// A choice counts as enabled when its combination appears anywhere among the first
// GetBopListLength entries of bop_list; the order of those entries does not matter.
bool TConfiguration_Qdr::IsBopChoiceEnabled(int choice) const {
  if (choice < 0 || choice >= GetBopChoiceCount()) return false;
  const uint8_t entry = GetStackTypeItem().possible_bop_list[choice];
  for (int i = 0; i < GetBopListLength(); ++i)
    if (bop_list[i] == entry) return true;
  return false;
}

// This bounds the choice by NUMB_OF_BOP_CHOICES rather than by the row's offered count. On a
// non-switch, a choice is possible only when its combination uses no unreachable antenna.
bool TConfiguration_Qdr::IsBopChoicePossible(int choice) const {
  if (choice < 0 || choice >= NUMB_OF_BOP_CHOICES) return false;
  // A switch reaches every antenna it has.
  if (IsSwitch()) return true;
  return (GetStackTypeItem().possible_bop_list[choice] & GetUnreachableAntennas()) == 0;
}

// Tests the COMBINATION_BOP bit of the memory's RX or TX combination; a memory index out of range
// gives false.
bool TConfiguration_Qdr::IsMemoryIndependentBop(int i, bool tx) const {
  if (!IsMemoryIndex(i)) return false;
  return ((tx ? memory[i].tx : memory[i].rx) & COMBINATION_BOP) != 0;
}

bool TConfiguration_Qdr::IsAntennaOrMainRadioFeedEnabled(int n) const {
  return HasMainRadioFeedSelection() ? IsEnabledMainRadioFeedOnAntenna(n) : IsEnabledAntenna(n);
}

int TConfiguration_Qdr::GetMainRadioFeedWeight(int n) const {
  // An antenna counts 2 when the main radio has it alone, 1 when it shares
  // it with the subradio.
  if (!IsAntennaPossible(n) || !IsEnabledMainRadioFeedOnAntenna(n)) return 0;
  return IsEnabledAuxOnAntenna(n) ? 1 : 2;
}

// For example, two antennas the main radio has alone and one it shares give 2 + 2 + 1 = 5.
int TConfiguration_Qdr::GetTotalMainRadioFeedWeight() const {
  int total = 0;
  for (int n = 0; n < NUMB_OF_ANTENNAS; ++n) total += GetMainRadioFeedWeight(n);
  return total;
}

// Enabled bits outside the row's possible antennas are not counted.
int TConfiguration_Qdr::CountConnectedAntennas() const {
  int count = 0;
  for (int n = 0; n < NUMB_OF_ANTENNAS; ++n)
    if (IsAntennaPossible(n) && IsEnabledAntenna(n)) ++count;
  return count;
}

// In a stack, an enabled antenna may be dropped only while more than two are connected: three may
// lose one, two may not, and a disabled antenna may always be turned on. With feed weights, a
// total of 2 + 1 refuses removing the weight-2 antenna, since 1 would remain.
bool TConfiguration_Qdr::CanChangeAntennaOrMainRadioFeed(int n) const {
  if (!IsAntennaPossible(n)) return false;
  // A switch may lose every antenna.
  if (IsSwitch()) return true;
  // Code 1: what the main radio keeps without this antenna must stay above 1.
  if (HasMainRadioFeedSelection())
    return GetTotalMainRadioFeedWeight() - GetMainRadioFeedWeight(n) > 1;
  // A stack keeps at least two antennas.
  return CountConnectedAntennas() > 2 || !IsEnabledAntenna(n);
}

// n is checked first because Bit indexes the row's mask with it.
bool TConfiguration_Qdr::IsAuxOnAntennaPossible(int n) const {
  return n >= 0 && n < NUMB_OF_ANTENNAS && IsPossibleSubradioFeedAux() &&
         Bit(GetStackTypeItem().possible_enabled_aux, n);
}

bool TConfiguration_Qdr::CanChangeAuxOnAntenna(int n) const {
  if (!IsAuxOnAntennaPossible(n)) return false;
  // Code 1: sharing the antenna with the subradio lowers the main radio's
  // weight by one, which its other antennas must make up for.
  if (HasMainRadioFeedSelection())
    return GetTotalMainRadioFeedWeight() > 2 || !IsEnabledMainRadioFeedOnAntenna(n) ||
           IsEnabledAuxOnAntenna(n);
  // Without main-radio feed selection, AUX can be toggled only on an enabled antenna.
  return IsEnabledAntenna(n);
}

// The AUX antennas memories may use: those both enabled and AUX-enabled, or none when the type has
// no subradio feed.
uint8_t TConfiguration_Qdr::GetMemAuxAllowed() const {
  return IsPossibleSubradioFeedAux() ? static_cast<uint8_t>(enabled_antennas & enabled_aux) : 0;
}

int TConfiguration_Qdr::GetFilteredIndexOfMemAux(const t_status& m) const {
  // "none" is always offered, so position 0 exists.
  return SafeIndex(GetFilteredIndexOfThisAux(m.aux, GetMemAuxAllowed()), 0);
}

// Built from the type, the bypass state, the feed antennas, the memory's AUX and the BOP list, so
// a change to any of these changes the positions.
TRxTxChoices TConfiguration_Qdr::GetMemRxTxChoices(const t_status& m) const {
  return BuildRxTxChoices(stack_type, IsPossibleBypassAux() && IsEnabledBypassAux(),
                          GetFeedAntennas(), m.aux, GetBopListLength(), bop_list,
                          IsBopIndependent());
}

int TConfiguration_Qdr::FindMemRxTx(const t_status& m, bool tx) const {
  // The list is built once: building it (every caption formatted) is the
  // costly part, and the position is looked up in the very list shown.
  const TRxTxChoices choices = GetMemRxTxChoices(m);
  // An empty list (a four-way selector without antennas) has no position 0.
  if (choices.empty()) return -1;
  const uint8_t value = tx ? m.tx : m.rx;
  // bop_index packs the RX BOP index in its low nibble and the TX one in its high nibble; for
  // example, 0x21 gives RX 1 and TX 2.
  const uint8_t bopIndex = static_cast<uint8_t>(tx ? m.bop_index >> 4 : m.bop_index & 0x0F);
  return SafeIndex(IndexOfRxTx(choices, value, stack_type, bopIndex, IsBopIndependent()), 0);
}

int TConfiguration_Qdr::GetFilteredIndexOfMemRx(const t_status& m) const {
  return FindMemRxTx(m, false);
}

int TConfiguration_Qdr::GetFilteredIndexOfMemTx(const t_status& m) const {
  return FindMemRxTx(m, true);
}

// An index out of range gets BLANK_TEXT rather than a row of the label arrays.
const char* TConfiguration_Qdr::GetBaseButtonLabel(int i) const {
  return i >= 0 && i < NUMB_OF_BUTTONS ? base_button_label[i] : BLANK_TEXT;
}

const char* TConfiguration_Qdr::GetMemButtonLabel(int i) const {
  return i >= 0 && i < NUMB_OF_BUTTONS ? mem_button_label[i] : BLANK_TEXT;
}

const char* TConfiguration_Qdr::GetMemDescription(int i) const {
  return IsMemoryIndex(i) ? mem_description[i] : BLANK_TEXT;
}

// Converts the whole fixed width, trailing spaces included; the Striped getters below trim them.
wxString TConfiguration_Qdr::GetStrBaseButtonLabel(int i) const {
  return Latin1ToText(GetBaseButtonLabel(i), BUTTON_LABEL_LENGTH);
}

wxString TConfiguration_Qdr::GetStrMemButtonLabel(int i) const {
  return Latin1ToText(GetMemButtonLabel(i), BUTTON_LABEL_LENGTH);
}

wxString TConfiguration_Qdr::GetStrMemDescription(int i) const {
  return Latin1ToText(GetMemDescription(i), MEM_DESCRIPTION_LENGTH);
}

wxString TConfiguration_Qdr::GetStrCallSign() const {
  return Latin1ToText(call_sign, CALL_SIGN_LENGTH);
}

wxString TConfiguration_Qdr::GetStrSwitchDescription() const {
  return Latin1ToText(switch_description, SWITCH_DESCRIPTION_LENGTH);
}

wxString TConfiguration_Qdr::GetStripedStrBaseButtonLabel(int i) const {
  return StripSpaces(GetStrBaseButtonLabel(i));
}

wxString TConfiguration_Qdr::GetStripedStrMemButtonLabel(int i) const {
  return StripSpaces(GetStrMemButtonLabel(i));
}

// ---------------------------------------------------------------- cascades

void TConfiguration_Qdr::SetStackType(uint8_t code) {
  // An unknown code is ignored and leaves the whole record as it was.
  const TStackTypeItem* row = FindStackType(code);
  if (row == nullptr) return;
  stack_type = code;
  // A new type starts from its own defaults: the memory reset keeps the
  // independent-BOP bit of the old memories, which under another type meant
  // something else (antenna 5 of an eight-way switch, a BOP choice).
  for (t_status& m : memory) m = t_status{};
  // The antenna, AUX, feed and BOP setters each run AdjustAuxBop, so the order matters. Antennas
  // come first, then AUX and feeds, which are masked by them, then the BOP list, which is filtered
  // against the antennas now unreachable.
  SetEnabledAntennas(row->default_enabled_antennas);
  SetInhibitTime(row->default_inhibit_time);
  SetCfgFlags(row->default_cfg_flags);
  SetCfgFlags2(row->default_cfg_flags_2);
  SetEnabledAux(row->default_enabled_aux);
  SetEnabledMainRadioFeed(row->default_enabled_main_radio_feed);
  SetBopList(row->default_bop_list_length, row->default_bop_list);
  // Padded with spaces to SWITCH_DESCRIPTION_LENGTH by SetArrayFromString.
  SetArrayFromString(switch_description, SWITCH_DESCRIPTION_LENGTH,
                     row->default_switch_description);
}

// Besides renormalising AUX, feeds, BOPs and memories, a new antenna set rewrites the default
// button labels and memory texts, discarding custom ones.
void TConfiguration_Qdr::SetEnabledAntennas(uint8_t mask) {
  enabled_antennas = mask;
  AdjustAuxBop();
  SetDefaultDisplayStrings();
}

void TConfiguration_Qdr::SetEnabledAntenna(int n, bool on) {
  // NUMB_OF_ANTENNAS_8 bounds n to the eight bits of the mask; the row's possible antennas are not
  // checked here.
  if (n < 0 || n >= NUMB_OF_ANTENNAS_8) return;
  SetBitN(enabled_antennas, n, on);
  AdjustAuxBop();
  SetDefaultDisplayStrings();
}

void TConfiguration_Qdr::SetButtonModeFlags(uint8_t flags) {
  // Replaces only the BUTTON_MODE_FLAGS bits and keeps the others; bits of `flags` outside that
  // mask are ignored.
  cfg_flags = static_cast<uint8_t>((cfg_flags & ~BUTTON_MODE_FLAGS) | (flags & BUTTON_MODE_FLAGS));
}

void TConfiguration_Qdr::SetEnabledAux(uint8_t aux) {
  enabled_aux = aux;
  AdjustAuxBop();
}

void TConfiguration_Qdr::SetEnabledAuxOnAntenna(int n, bool on) {
  if (n < 0 || n >= NUMB_OF_ANTENNAS_8) return;
  SetBitN(enabled_aux, n, on);
  AdjustAuxBop();
}

void TConfiguration_Qdr::SetEnabledMainRadioFeed(uint8_t mask) {
  enabled_main_radio_feed = mask;
  AdjustAuxBop();
}

void TConfiguration_Qdr::SetEnabledMainRadioFeedOnAntenna(int n, bool on) {
  if (n < 0 || n >= NUMB_OF_ANTENNAS_8) return;
  SetBitN(enabled_main_radio_feed, n, on);
  AdjustAuxBop();
}

void TConfiguration_Qdr::SetEnabledBypassAux(bool on) {
  // The bypass is bit 0 alone, so any per-antenna AUX bits are replaced by 0 or 1.
  enabled_aux = on ? 1 : 0;
  AdjustAuxBop();
}

void TConfiguration_Qdr::SetBopList(uint8_t length, const uint8_t* entries) {
  // A null list clears everything. Otherwise BOB_LIST_LENGTH entries are copied whatever `length`
  // is, so the caller's array must hold that many.
  bop_list_length = entries == nullptr ? 0 : BoundBopListLength(length);
  for (int n = 0; n < BOB_LIST_LENGTH; ++n) bop_list[n] = entries == nullptr ? 0 : entries[n];
  AdjustAuxBop();
}

// Rebuilds the list in the row's choice order from the choices now enabled, with `choice` forced
// to `on`; for example, with choices 0 and 2 on, enabling 1 gives row entries 0, 1 and 2.
void TConfiguration_Qdr::SetBopChoiceEnabled(int choice, bool on) {
  const int count = GetBopChoiceCount();
  if (choice < 0 || choice >= count) return;
  const TStackTypeItem& row = GetStackTypeItem();
  uint8_t entries[BOB_LIST_LENGTH] = {};
  uint8_t length = 0;
  for (int k = 0; k < count; ++k)
    if (k == choice ? on : IsBopChoiceEnabled(k)) entries[length++] = row.possible_bop_list[k];
  SetBopList(length, entries);
}

// Used on the ORVEL selector, where the enabled antennas follow from the feeds rather than the
// other way round.
template <typename Change>
void TConfiguration_Qdr::ChangeWithAntennasFollowingFeeds(Change change) {
  // Widening first keeps the normalisation from stripping feed or AUX bits
  // of antennas that are about to be used again.
  SetEnabledAntennas(GetStackTypeItem().possible_antennas);
  change();
  // For example, AUX 0x02 and main feed 0x05 leave antennas 0x07; this call also resets the labels
  // and the memories.
  SetEnabledAntennas(static_cast<uint8_t>(enabled_aux | enabled_main_radio_feed));
}

void TConfiguration_Qdr::SetAntennaOrMainRadioFeed(int n, bool on) {
  if (n < 0 || n >= NUMB_OF_ANTENNAS_8) return;
  // On the selector the feed bit is what the user sets and the antenna bit follows; on other types
  // the antenna itself is toggled.
  if (stack_type == ORVEL_STACK_SELECTOR)
    ChangeWithAntennasFollowingFeeds([this, n, on] { SetEnabledMainRadioFeedOnAntenna(n, on); });
  else
    SetEnabledAntenna(n, on);
}

void TConfiguration_Qdr::SetAuxOnAntennaFollowingFeeds(int n, bool on) {
  if (n < 0 || n >= NUMB_OF_ANTENNAS_8) return;
  if (stack_type == ORVEL_STACK_SELECTOR)
    ChangeWithAntennasFollowingFeeds([this, n, on] { SetEnabledAuxOnAntenna(n, on); });
  else
    SetEnabledAuxOnAntenna(n, on);
}

// Restores the rules the other setters rely on: per-antenna AUX and the selector's main feed stay
// within the enabled antennas, and bop_list holds no entry touching an unreachable antenna. It
// ends by resetting every memory, so any change through here discards the memory settings.
void TConfiguration_Qdr::AdjustAuxBop() {
  // Only for per-antenna AUX; for a bypass type, bit 0 of enabled_aux is the bypass flag and is
  // left alone.
  if (IsPossibleSubradioFeedAux()) enabled_aux &= enabled_antennas;
  if (stack_type == ORVEL_STACK_SELECTOR) enabled_main_radio_feed &= enabled_antennas;

  // A BOP that uses an antenna the radio cannot reach any more is dropped.
  const uint8_t removed = GetUnreachableAntennas();
  bop_list_length = BoundBopListLength(bop_list_length);
  // Walking backwards, the entries after i are already checked, so shifting them down skips
  // nothing, and the freed tail is zeroed. For example, [0x03, 0x0C, 0x05] with unreachable 0x04
  // becomes [0x03, 0, 0].
  for (int i = bop_list_length - 1; i >= 0; --i) {
    if ((bop_list[i] & removed) == 0) continue;
    for (int j = i; j + 1 < bop_list_length; ++j) bop_list[j] = bop_list[j + 1];
    --bop_list_length;
    for (int j = bop_list_length; j < BOB_LIST_LENGTH; ++j) bop_list[j] = 0;
  }
  ResetMemories();
}

// Rebuilds each memory's default from the type. Combiners take every feed antenna; arrays and
// four-squares take one antenna per memory. The selector and the R8 switch take memory i's own
// antenna, falling back to the highest enabled one. Types without a case keep rx and tx but lose
// AUX and the BOP indexes.
void TConfiguration_Qdr::ResetMemories() {
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    t_status& m = memory[i];
    m.aux = 0;
    m.bop_index = 0;
    // Memory i's own antenna bit; for example, memory 2 gives 0x04.
    const uint8_t single = static_cast<uint8_t>(1u << i);
    if (IsThisAntennaCombiner(stack_type)) {
      SetMemoryRxTxToAllPossible(i);
      continue;
    }
    switch (stack_type) {
      case TARNIS_FOUR_SQUARE:
      case QUENDA_Q4_FOUR_SQUARE: m.rx = m.tx = single; break;
      // Memories past the third use antenna 3 (0x04).
      case TARNIS_TRIANGLE_VERTICAL_ARRAY: m.rx = m.tx = i < 3 ? single : 0x04; break;
      case TARNIS_DOUBLE_VERTICAL_ARRAY:
      // Memories past the second use both antennas (0x03).
      case QUENDA_V2_VERTICAL_ARRAY: m.rx = m.tx = i < 2 ? single : 0x03; break;
      case BASIC_FOUR_WAY_SELECTOR:
        // When antenna i is disabled, the highest enabled of the four is used, or 0 when none is.
        m.rx = m.tx =
            (enabled_antennas & single) != 0 ? single : HighestAntenna(enabled_antennas, 4);
        break;
      case QUENDA_R8_ANTENNA_SWITCH: {
        // Memory i takes bit 4 + i, an upper antenna of the button it shares; for example, memory
        // 1 gives 0x20.
        const uint8_t upper = static_cast<uint8_t>(0x10u << i);
        m.rx = m.tx = (enabled_antennas & upper) != 0 ? upper : HighestAntenna(enabled_antennas, 8);
        break;
      }
      default: break;
    }
  }
}

void TConfiguration_Qdr::SetMemoryRxTxToAllPossible(int i) {
  if (!IsMemoryIndex(i)) return;
  t_status& m = memory[i];
  m.bop_index = 0;
  // Every feed antenna not taken by the memory's AUX, limited to AUX_ANTENNAS; in independent-BOP
  // mode the existing COMBINATION_BOP bits are kept.
  const uint8_t all = static_cast<uint8_t>(GetFeedAntennas() & ~m.aux & AUX_ANTENNAS);
  const uint8_t keptRx = IsBopIndependent() ? (m.rx & COMBINATION_BOP) : 0;
  const uint8_t keptTx = IsBopIndependent() ? (m.tx & COMBINATION_BOP) : 0;
  m.rx = all | keptRx;
  m.tx = all | keptTx;
}

// A memory without TR split keeps TX equal to RX: the combination is copied and the RX BOP nibble
// fills both nibbles, so 0x31 becomes 0x11.
void TConfiguration_Qdr::MergeMemoryRxTxIfNeeded(int i) {
  if (!IsMemoryIndex(i) || IsMemoryTrSplit(i)) return;
  t_status& m = memory[i];
  m.tx = m.rx;
  const uint8_t rxBop = m.bop_index & 0x0F;
  m.bop_index = static_cast<uint8_t>((rxBop << 4) | rxBop);
}

// ---------------------------------------------------------------- memories

void TConfiguration_Qdr::SetMemory(int i, const t_status& m) {
  // Stored as given, without the normalisation the other memory setters apply.
  if (IsMemoryIndex(i)) memory[i] = m;
}

void TConfiguration_Qdr::SetMemoryTrSplit(int i, bool on) {
  if (!IsMemoryIndex(i)) return;
  // Turning the split off copies RX into TX at once; turning it on keeps the present TX.
  SetBit(memory[i].aux, AUX_TR_SPLIT, on);
  MergeMemoryRxTxIfNeeded(i);
}

void TConfiguration_Qdr::SetMemoryAuxOnly(int i, uint8_t aux) {
  if (!IsMemoryIndex(i)) return;
  // AUX is masked to AUX_ANTENNAS, then rx and tx are recomputed so they leave the AUX antennas
  // out.
  memory[i].aux = aux & AUX_ANTENNAS;
  SetMemoryRxTxToAllPossible(i);
}

void TConfiguration_Qdr::SetMemoryRx(int i, bool isBop, bool /*isAux: arrives as value 0*/,
                                     uint8_t value) {
  if (!IsMemoryIndex(i)) return;
  t_status& m = memory[i];
  // Clears only the RX nibble, so the TX BOP index survives.
  m.bop_index &= 0xF0;
  if (isBop) {
    // An index beyond the list length falls back to entry 0.
    const uint8_t index = value < GetBopListLength() ? value : 0;
    m.bop_index |= index;
    m.rx = bop_list[index];
    // On this type a BOP choice also sets COMBINATION_BOP in the combination.
    if (stack_type == TARNIS_STACK_PAIRER_VELKO) m.rx |= COMBINATION_BOP;
  } else {
    // A plain antenna value keeps the independent-BOP bit only while that mode is on.
    m.rx = value | (IsBopIndependent() ? (m.rx & COMBINATION_BOP) : 0);
  }
  // An RX change is copied to TX unless the memory is split.
  MergeMemoryRxTxIfNeeded(i);
}

void TConfiguration_Qdr::SetMemoryTx(int i, bool isBop, bool /*isAux: arrives as value 0*/,
                                     uint8_t value) {
  if (!IsMemoryIndex(i)) return;
  t_status& m = memory[i];
  // Clears only the TX nibble; unlike SetMemoryRx, nothing is merged afterwards.
  m.bop_index &= 0x0F;
  if (isBop) {
    const uint8_t index = value < GetBopListLength() ? value : 0;
    m.bop_index |= static_cast<uint8_t>(index << 4);
    m.tx = bop_list[index];
    if (stack_type == TARNIS_STACK_PAIRER_VELKO) m.tx |= COMBINATION_BOP;
  } else {
    m.tx = value | (IsBopIndependent() ? (m.tx & COMBINATION_BOP) : 0);
  }
}

void TConfiguration_Qdr::SetMemoryIndependentBop(int i, bool tx, bool on) {
  if (!IsMemoryIndex(i)) return;
  uint8_t& combination = tx ? memory[i].tx : memory[i].rx;
  // Keeps only the antenna bits and sets or clears COMBINATION_BOP; an RX change is then copied to
  // TX for an unsplit memory.
  combination = static_cast<uint8_t>((combination & COMBINATION_ANTENNAS) | (on ? COMBINATION_BOP : 0));
  if (!tx) MergeMemoryRxTxIfNeeded(i);
}

// ---------------------------------------------------------------- texts

void TConfiguration_Qdr::SetArrayFromString(char* dest, int width, const wxString& text) {
  if (width <= 0) return;
  // Characters beyond `width` are dropped, and unused bytes become spaces rather than being left
  // as they were.
  const size_t stored = TextToLatin1(text, dest, static_cast<size_t>(width));
  std::fill(dest + stored, dest + width, ' ');
}

wxString TConfiguration_Qdr::StripAndCenter(const wxString& text, int width) {
  wxString kept = StripSpaces(text);
  if (width < 0) width = 0;
  if (kept.length() > static_cast<size_t>(width)) kept.Truncate(width);
  const int n = static_cast<int>(kept.length());
  // Centred, leaning left on odd slack: width 8 with "ABC" gives (8 + 1) / 2 − (3 + 1) / 2 = 4 − 2
  // = 2 leading spaces. No trailing padding is added, since SetArrayFromString supplies it.
  const int lead = (width + 1) / 2 - (n + 1) / 2;
  return wxString(' ', lead > 0 ? lead : 0) + kept;
}

// A raw copy of exactly BUTTON_LABEL_LENGTH bytes with no padding; `bytes` must hold that many.
void TConfiguration_Qdr::SetBaseButtonLabel(int i, const uint8_t* bytes) {
  if (i >= 0 && i < NUMB_OF_BUTTONS && bytes != nullptr)
    std::memcpy(base_button_label[i], bytes, BUTTON_LABEL_LENGTH);
}

void TConfiguration_Qdr::SetBaseButtonLabel(int i, const wxString& text) {
  if (i >= 0 && i < NUMB_OF_BUTTONS)
    SetArrayFromString(base_button_label[i], BUTTON_LABEL_LENGTH, text);
}

void TConfiguration_Qdr::SetMemButtonLabel(int i, const uint8_t* bytes) {
  if (i >= 0 && i < NUMB_OF_BUTTONS && bytes != nullptr)
    std::memcpy(mem_button_label[i], bytes, BUTTON_LABEL_LENGTH);
}

void TConfiguration_Qdr::SetMemButtonLabel(int i, const wxString& text) {
  if (i >= 0 && i < NUMB_OF_BUTTONS)
    SetArrayFromString(mem_button_label[i], BUTTON_LABEL_LENGTH, text);
}

void TConfiguration_Qdr::SetMemDescription(int i, const uint8_t* bytes) {
  if (IsMemoryIndex(i) && bytes != nullptr)
    std::memcpy(mem_description[i], bytes, MEM_DESCRIPTION_LENGTH);
}

void TConfiguration_Qdr::SetMemDescription(int i, const wxString& text) {
  if (IsMemoryIndex(i)) SetArrayFromString(mem_description[i], MEM_DESCRIPTION_LENGTH, text);
}

void TConfiguration_Qdr::SetCallSign(const uint8_t* bytes) {
  if (bytes != nullptr) std::memcpy(call_sign, bytes, CALL_SIGN_LENGTH);
}

void TConfiguration_Qdr::SetCallSign(const wxString& text) {
  SetArrayFromString(call_sign, CALL_SIGN_LENGTH, text);
}

void TConfiguration_Qdr::SetSwitchDescription(const uint8_t* bytes) {
  if (bytes != nullptr) std::memcpy(switch_description, bytes, SWITCH_DESCRIPTION_LENGTH);
}

void TConfiguration_Qdr::SetSwitchDescription(const wxString& text) {
  SetArrayFromString(switch_description, SWITCH_DESCRIPTION_LENGTH, text);
}

void TConfiguration_Qdr::SetBaseButtonLabelStripedCentered(int i, const wxString& text) {
  SetBaseButtonLabel(i, StripAndCenter(text, BUTTON_LABEL_LENGTH));
}

void TConfiguration_Qdr::SetMemButtonLabelStripedCentered(int i, const wxString& text) {
  SetMemButtonLabel(i, StripAndCenter(text, BUTTON_LABEL_LENGTH));
}

// Sets button b's label from the row's defaults according to the type; a type without a case
// leaves the label untouched.
void TConfiguration_Qdr::SetDefaultBaseButtonLabel(int b) {
  if (b < 0 || b >= NUMB_OF_BUTTONS) return;
  const TStackTypeItem& row = GetStackTypeItem();
  const wxString label(row.default_base_button_label[b]);
  wxString text;
  // An enabled antenna gets its own label, a disabled button from index 2 up gets the all-antennas
  // label, and disabled buttons 0 and 1 become blank.
  if (IsThisAntennaCombiner(stack_type)) {
    // The buttons past the last antenna select them all.
    if (IsEnabledAntenna(b))
      text = label;
    else if (b >= 2)
      text = row.default_all_base_button_label;
    SetArrayFromString(base_button_label[b], BUTTON_LABEL_LENGTH, text);
    return;
  }
  switch (stack_type) {
    case TARNIS_FOUR_SQUARE:
    case TARNIS_TRIANGLE_VERTICAL_ARRAY:
    case TARNIS_DOUBLE_VERTICAL_ARRAY:
    case QUENDA_Q4_FOUR_SQUARE:
    case QUENDA_V2_VERTICAL_ARRAY: text = label; break;
    case QUENDA_R8_ANTENNA_SWITCH: {
      // One button serves antennas b+1 and b+5; its label names those enabled.
      const bool lower = IsEnabledAntenna(b);
      const bool upper = IsEnabledAntenna(b + 4);
      // Lower only keeps the label's first character, upper only its third when the label has one,
      // and neither gives an empty text, that is, spaces.
      if (lower && upper)
        text = label;
      else if (lower)
        text = label.Left(1);
      else if (upper && label.length() >= 3)
        text = label.Mid(2, 1);
      break;
    }
    case BASIC_FOUR_WAY_SELECTOR:
      // The full antenna name, as in its RX/TX lists and memory labels.
      if (IsEnabledAntenna(b)) text = label;
      break;
    // An unknown type returns before writing, keeping whatever label is there.
    default: return;
  }
  SetArrayFromString(base_button_label[b], BUTTON_LABEL_LENGTH, text);
}

// Rewrites every base label, memory label and memory description from the row, discarding edits.
void TConfiguration_Qdr::SetDefaultDisplayStrings() {
  for (int b = 0; b < NUMB_OF_BUTTONS; ++b) SetDefaultBaseButtonLabel(b);
  const TStackTypeItem& row = GetStackTypeItem();
  for (int i = 0; i < NUMB_OF_MEMORIES; ++i) {
    SetArrayFromString(mem_button_label[i], BUTTON_LABEL_LENGTH, row.default_mem_button_label[i]);
    SetArrayFromString(mem_description[i], MEM_DESCRIPTION_LENGTH, row.default_mem_description[i]);
    // On the four-way selector, memory i belongs to antenna i, so a disabled antenna blanks its
    // memory's texts.
    if (stack_type == BASIC_FOUR_WAY_SELECTOR && !IsEnabledAntenna(i)) {
      std::memset(mem_button_label[i], ' ', BUTTON_LABEL_LENGTH);
      std::memset(mem_description[i], ' ', MEM_DESCRIPTION_LENGTH);
    }
  }
}

// ---------------------------------------------------------------- persistence

// The key table: every file key with its form and field, in file order. Load
// reads it with the field's value as the fallback, Save writes it.
template <typename Record, typename Keys>
void TConfiguration_Qdr::ForEachKey(Record& r, Keys& keys) {
  // Key names, forms and order make up the file format: renaming a key or changing its form leaves
  // the values of existing files unread.
  keys.Hex8("stack_type", r.stack_type);
  keys.Hex8("enabled_antennas", r.enabled_antennas);
  keys.Hex16("inhibit_time", r.inhibit_time);
  keys.Hex8("cfg_flags", r.cfg_flags);
  keys.Hex8("cfg_flags_2", r.cfg_flags_2);
  keys.Hex8("enabled_aux", r.enabled_aux);
  keys.Hex8("enabled_main_radio_feed", r.enabled_main_radio_feed);
  keys.Hex8("bop_list_length", r.bop_list_length);
  // A key with '/' lands in a group of the settings file, for example bop0 in the group bop_list.
  for (int n = 0; n < BOB_LIST_LENGTH; ++n)
    keys.Hex8(MyFormat("bop_list/bop%d", n), r.bop_list[n]);
  // A text missing from the file keeps its default, as every other key does;
  // a short one is padded with spaces (see TConfigKeyReader::Text).
  for (int n = 0; n < NUMB_OF_BUTTONS; ++n)
    keys.Text(MyFormat("base_button_labels/button%d", n), r.base_button_label[n], BUTTON_LABEL_LENGTH);
  for (int n = 0; n < NUMB_OF_BUTTONS; ++n)
    keys.Text(MyFormat("mem_button_labels/button%d", n), r.mem_button_label[n], BUTTON_LABEL_LENGTH);
  for (int n = 0; n < NUMB_OF_MEMORIES; ++n)
    keys.Text(MyFormat("mem_descriptions/mem%d", n), r.mem_description[n], MEM_DESCRIPTION_LENGTH);
  keys.Text("call_sign", r.call_sign, CALL_SIGN_LENGTH);
  keys.Text("switch_description", r.switch_description, SWITCH_DESCRIPTION_LENGTH);
  // Each memory has its own group holding four hex bytes.
  for (int n = 0; n < NUMB_OF_MEMORIES; ++n) {
    keys.Hex8(MyFormat("memories/memory%d/aux", n), r.memory[n].aux);
    keys.Hex8(MyFormat("memories/memory%d/bop_index", n), r.memory[n].bop_index);
    keys.Hex8(MyFormat("memories/memory%d/rx", n), r.memory[n].rx);
    keys.Hex8(MyFormat("memories/memory%d/tx", n), r.memory[n].tx);
  }
}

void TConfiguration_Qdr::Load(wxConfigBase* store) {
  TConfiguration::Load(store);  // resets to the defaults first
  if (store == nullptr) return;
  TConfigKeyReader reader(store);
  // The reader assigns the fields directly rather than through the setters, so no cascade runs
  // while loading.
  ForEachKey(*this, reader);

  // Every other field means something only for a known stack type.
  if (FindStackType(stack_type) == nullptr) {
    // An unknown type read from the file discards everything else loaded with it.
    ResetToDefault();
    return;
  }
  // A length from the file is capped; the bop_list entries are kept as read.
  bop_list_length = BoundBopListLength(bop_list_length);
}

// Writes every key in table order, texts included, through the same ForEachKey that Load reads
// with.
void TConfiguration_Qdr::Save(wxConfigBase* store) const {
  TConfiguration::Save(store);
  if (store == nullptr) return;
  TConfigKeyWriter writer(store);
  ForEachKey(*this, writer);
}
