// One action on a port as the controller's log tells it: a button pressed, a
// memory recalled or stored, the port enabled, disabled, assigned or
// unassigned, a device connected or lost; with who asked for it.
#pragma once

#include <cstdint>
#include <string>

#include "action_origin.h"

enum class TActionKind { PRESSED, RECALLED, STORED, ENABLED, DISABLED, ASSIGNED, UNASSIGNED, CONNECTED, DISCONNECTED };

struct TPortAction {
  TActionKind kind = TActionKind::PRESSED;
  std::string port;  // "COM3"
  // PRESSED: the button's request name ("ant2"); held `holdMs` milliseconds
  // (-1: a tap), or on the panel `held` past the hold time.
  std::string button;
  int holdMs = -1;
  bool held = false;
  // RECALLED, STORED: 1 to 4.
  int memory = 0;
  // ENABLED: the kind's product-type code and label.
  uint8_t device = 0;
  std::string kindLabel;
  // ASSIGNED: the device path the port leads to now.
  std::string path;
  // CONNECTED: what was found and where; DISCONNECTED: why, when known.
  std::string detail;
  // Connections come and go on their own: they have no origin.
  bool hasOrigin = true;
  TActionOrigin origin;

  // "pressed", "recalled", ..., "disconnected": the word of the log line and
  // the name of the control socket's watch event.
  static const char* Name(TActionKind kind);
  // "COM3: pressed ant2 for 800 ms by pomrikctl (pid 4242, user bob)".
  std::string Text() const;
};
