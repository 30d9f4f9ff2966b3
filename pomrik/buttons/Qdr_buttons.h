// The stack switch's seven front-panel buttons, as every part of the
// controller names them: the bit the device's button events carry, the name a
// control-socket request gives, the panel's key, control and plain label. The
// panel, the control service, pomrikctl's help and the request's error text
// take them from here; so does the time that makes a press a hold.
// No wxWidgets: pomrikctl uses it too.
#pragma once

#include <cstdint>
#include <string>

struct TQdrButton {
  uint8_t bit;              // in the masks of the device's EV_BUTTON_EVENT
  const char* requestName;  // in a "press" request
  const char* key;          // the panel's key: "F1" ... "F4", "T", "B", "A"
  int controlId;            // the panel's button
  const char* label;        // the button's label without the configuration's labels
  const char* keyHint;      // what the button's tooltip says after its key
};

class TQdrButtons {
 public:
  static constexpr int COUNT = 7;
  // In the panel's order, left to right.
  static constexpr TQdrButton TABLE[COUNT] = {
      {0x80, "ant1", "F1", 3002, "1", ""},
      {0x40, "ant2", "F2", 3003, "2", ""},
      {0x20, "ant3", "F3", 3004, "3", ""},
      {0x10, "ant4", "F4", 3005, "4", ""},
      {0x08, "tr", "T", 3010, "T/R", ""},
      {0x04, "bop", "B", 3011, "BOP", ""},
      {0x02, "aux", "A", 3012, "AUX", ", (hold to cancel)"},
  };
  static constexpr int ANTENNA_BUTTONS = 4;  // the first four
  static constexpr int TR = 4, BOP = 5, AUX = 6;

  // A press kept this long or longer is held; one let go sooner is a click.
  static constexpr int HOLD_MS = 600;

  // The row with this bit, request name or control id; null for none.
  static const TQdrButton* ByBit(uint8_t bit) {
    for (const TQdrButton& button : TABLE)
      if (button.bit == bit) return &button;
    return nullptr;
  }
  static const TQdrButton* ByRequestName(const std::string& name) {
    for (const TQdrButton& button : TABLE)
      if (name == button.requestName) return &button;
    return nullptr;
  }
  static const TQdrButton* ByControlId(int id) {
    for (const TQdrButton& button : TABLE)
      if (button.controlId == id) return &button;
    return nullptr;
  }
  // "ant1, ant2, ..., bop" then `last` and "aux".
  static std::string RequestNames(const char* last) {
    std::string names;
    for (int i = 0; i < COUNT; ++i) {
      if (i > 0) names += i + 1 < COUNT ? ", " : last;
      names += TABLE[i].requestName;
    }
    return names;
  }
};
