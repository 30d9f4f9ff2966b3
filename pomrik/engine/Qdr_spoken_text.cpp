/*
 * Puts the stack switch panel into words for a screen reader, all keyed on the button table: names
 * by index, memory buttons with their device labels, lights as receive or transmit states, and the
 * list of keys.
 */
#include "Qdr_spoken_text.h"

#include "Qdr_buttons.h"

std::string TQdrSpokenText::ButtonName(int button) {
  if (button < 0 || button >= TQdrButtons::COUNT) return std::string();
  if (button < TQdrButtons::ANTENNA_BUTTONS) return "Antenna " + std::to_string(button + 1);
  if (button == TQdrButtons::TR) return "T/R split";
  return TQdrButtons::TABLE[button].label;
}

std::string TQdrSpokenText::MemoryButtonName(int index, const std::string& label) {
  std::string name = "Memory " + std::to_string(index + 1);
  // Device labels come padded with spaces.
  const size_t first = label.find_first_not_of(' ');
  // Both ends are trimmed: "  DX  " gives first 2 and last 3, hence "DX"; an empty or all-space
  // label adds nothing.
  if (first != std::string::npos) name += ": " + label.substr(first, label.find_last_not_of(' ') + 1 - first);
  return name;
}

std::string TQdrSpokenText::LightState(int light, TLedColour_Qdr colour) {
  const std::string name = ButtonName(light);
  if (name.empty()) return std::string();
  if (colour == LED_OFF) return name + ": off";
  // Other lights only read on or off; an antenna colour outside green, yellow and red reads as
  // off.
  if (light >= TQdrButtons::ANTENNA_BUTTONS) return name + ": on";
  switch (colour) {
    case LED_GREEN: return name + ": receive and transmit";
    case LED_YELLOW: return name + ": receive";
    case LED_RED: return name + ": transmit";
    default: return name + ": off";
  }
}

std::string TQdrSpokenText::PanelName(const std::string& portLabel) { return portLabel + " stack switch"; }

std::string TQdrSpokenText::Keys() {
  std::string keys = "Keys: ";
  for (int i = 0; i < TQdrButtons::COUNT; ++i) keys += std::string(TQdrButtons::TABLE[i].key) + " " + ButtonName(i) + ", ";
  return keys + "F5 to F8 recall memories 1 to 4, Shift+F10 menu, Tab next panel";
}
