// What a screen reader says of the stack switch panel: the buttons named for
// what they do, the lights' states in words, the panel named for its port.
#pragma once

#include <string>

#include "Qdr_device.h"

class TQdrSpokenText {
 public:
  // Index in the button table: "Antenna 1" ... "Antenna 4", "T/R split",
  // "BOP", "AUX"; empty for none.
  static std::string ButtonName(int button);
  // "Memory 2: <label>", or "Memory 2" without a label (index from 0).
  static std::string MemoryButtonName(int index, const std::string& label);
  // The light over button `light`, e.g. "Antenna 2: receive and transmit" or
  // "BOP: off". An antenna's light is green while the antenna receives and
  // transmits, yellow while it only receives, red while it only transmits.
  static std::string LightState(int light, TLedColour_Qdr colour);
  // The panel's keys, read when the keyboard's focus comes to the panel.
  static std::string Keys();
  // "COM3 stack switch".
  static std::string PanelName(const std::string& portLabel);
};
