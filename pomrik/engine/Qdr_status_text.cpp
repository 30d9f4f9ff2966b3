/*
 * Turns a polled status into the panel's status line: a direction letter (T or R), then each
 * combination formatted by the configured stack type. Combiner stacks list every selected antenna,
 * while the other types show the lowest selected antenna's label or a word for the whole array. A
 * second pass adds the stack's BOP or AUX suffix. During T/R split both combinations appear when
 * asked for or on old firmware; otherwise only the one in use does.
 */
#include "Qdr_status_text.h"

#include "Nxx_version_rules.h"
#include "Qdr_const.h"

namespace {

// The antenna number of a bit (bit 0 = antenna 1) as one digit; no
// formatting, which would convert its format text on every call.
wxUniChar Digit(int bit) { return wxUniChar(static_cast<wxUniChar::value_type>('1' + bit)); }

// "1+3" for antennas 1 and 3 of bits 0-3.
wxString AntennaList(uint8_t value) {
  wxString list;
  for (int bit = 0; bit < 4; ++bit) {
    // For example, value 0x05 has bits 0 and 2 set, giving "1+3"; bits 4 and up are ignored, and
    // value 0 gives an empty list.
    if (!(value & (1u << bit))) continue;
    if (!list.empty()) list += '+';
    list += Digit(bit);
  }
  return list;
}

// The label of the lowest antenna among bits 0-3, without its leading spaces.
wxString FirstLabel(uint8_t value, const TConfiguration_Qdr& cfg) {
  for (int bit = 0; bit < 4; ++bit) {
    if (!(value & (1u << bit))) continue;
    const wxString label = cfg.GetStrBaseButtonLabel(bit);
    size_t first = 0;
    while (first < label.length() && label[first] == ' ') ++first;
    return label.Mid(first);
  }
  return wxString();
}

}  // namespace

bool TQdrStatusText::IsOldFirmware(const TVersion& version) {
  return TVersionRules::ApplicationVersion(version) <= 0x0201;
}

void TQdrStatusText::AddToCombinationString(wxString& text, uint8_t value, const TConfiguration_Qdr& cfg) {
  text += "X: ";
  // Any bit of the upper nibble counts as BOP for the stack selector's parentheses.
  const bool bop = (value & 0xF0) != 0;
  const uint8_t stackType = cfg.GetStackType();
  const uint8_t enabled = cfg.GetEnabledAntennas();

  if (TConstants_Qdr::IsThisAntennaCombiner(stackType)) {
    if (stackType == ORVEL_STACK_SELECTOR && bop) text += "BOP(";
    text += AntennaList(value);
  } else {
    switch (stackType) {
      case TARNIS_FOUR_SQUARE:
        // All enabled antennas at once read as OMNI; any other value shows the lowest selected
        // antenna's label, and none selected adds nothing.
        text += value == enabled ? wxString("OMNI") : FirstLabel(value, cfg);
        break;
      case TARNIS_TRIANGLE_VERTICAL_ARRAY:
      case QUENDA_Q4_FOUR_SQUARE:
      case BASIC_FOUR_WAY_SELECTOR:
        text += FirstLabel(value, cfg);
        break;
      case TARNIS_DOUBLE_VERTICAL_ARRAY:
      case QUENDA_V2_VERTICAL_ARRAY:
        text += value == enabled ? wxString("BROADSIDE") : FirstLabel(value, cfg);
        break;
      case QUENDA_R8_ANTENNA_SWITCH:
        // The eight-way switch shows one digit for the lowest set bit, so bit 5 reads "6".
        for (int bit = 0; bit < 8; ++bit) {
          if (value & (1u << bit)) {
            text += Digit(bit);
            break;
          }
        }
        break;
      default:
        break;
    }
  }

  switch (stackType) {
    case ORVEL_STACK_SELECTOR:
      if (bop) text += ")";
      break;
    case TARNIS_STACK_LEADER:
    case TARNIS_STACK_PAIRER:
      if ((value & COMBINATION_ANTENNAS) == 0) text += "AUX";
      if (value & COMBINATION_BOP) text += " & BOP";
      break;
    case TARNIS_STACK_PAIRER_VELKO:
      // When neither BOP nor antenna bits 0-1 are set, this reads as AUX; otherwise BOP is named
      // when its bit is set.
      if ((value & (COMBINATION_BOP | 0x03)) == 0)
        text += "AUX";
      else if (value & COMBINATION_BOP)
        text += "BOP";
      break;
    default:
      break;
  }
}

wxString TQdrStatusText::StatusLine(const TStatus_Qdr& status, const TConfiguration_Qdr& cfg,
                                    const TVersion& version, bool displayRxTxSimultaneously) {
  const bool split = status.IsTrSplit();
  const uint8_t auxAntennas = status.GetAuxAntennas();
  const uint8_t rx = status.GetStatusRx();
  const uint8_t tx = status.GetStatusTx();
  const bool ptt = status.GetPtt();

  wxString text;
  if (cfg.GetStackType() == ORVEL_STACK_SELECTOR && auxAntennas != 0)
    text += "AUX(" + AntennaList(auxAntennas) + ")    ";
  if (split && (displayRxTxSimultaneously || IsOldFirmware(version))) {
    text += "T";
    AddToCombinationString(text, tx, cfg);
    text += "    R";
    AddToCombinationString(text, rx, cfg);
  } else {
    text += ptt ? "T" : "R";
    AddToCombinationString(text, ptt && split ? tx : rx, cfg);
  }
  return text;
}
