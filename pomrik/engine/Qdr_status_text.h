// The stack switch panel's status line: the antennas selected for reception
// and transmission (and the AUX output of a stack selector) in words, as the
// device's own display would put them.
#pragma once

#include <wx/string.h>

#include <cstdint>

#include "Nxx_commands.h"
#include "Qdr_configuration.h"
#include "Qdr_device.h"

class TQdrStatusText {
 public:
  // The whole line for the status polled last.
  static wxString StatusLine(const TStatus_Qdr& status, const TConfiguration_Qdr& cfg,
                             const TVersion& version, bool displayRxTxSimultaneously);
  // Appends "X: " and one RX or TX combination (bits 0-3 antennas, bit 4 BOP)
  // to `text`, which ends in "T" or "R".
  static void AddToCombinationString(wxString& text, uint8_t value, const TConfiguration_Qdr& cfg);
  // Firmware 2.01 and older shows both combinations during T/R split.
  static bool IsOldFirmware(const TVersion& version);
};
