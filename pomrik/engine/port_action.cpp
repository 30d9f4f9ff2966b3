/*
 * Turns an action into its log line: the port label, the kind's word, the details that kind
 * carries, then who asked when it has an origin.
 */
#include "port_action.h"

const char* TPortAction::Name(TActionKind kind) {
  switch (kind) {
    case TActionKind::PRESSED: return "pressed";
    case TActionKind::RECALLED: return "recalled";
    case TActionKind::STORED: return "stored";
    case TActionKind::ENABLED: return "enabled";
    case TActionKind::DISABLED: return "disabled";
    case TActionKind::ASSIGNED: return "assigned";
    case TActionKind::UNASSIGNED: return "unassigned";
    case TActionKind::CONNECTED: return "connected";
    case TActionKind::DISCONNECTED: return "disconnected";
  }
  // This is reached only for a value outside the enumeration, which gets the empty word.
  return "";
}

std::string TPortAction::Text() const {
  std::string text = port + ": " + Name(kind);
  switch (kind) {
    case TActionKind::PRESSED:
      text += " " + button;
      // A known hold time wins over the held flag: holdMs 800 adds " for 800 ms", while holdMs -1
      // with held adds ", held,".
      if (holdMs >= 0)
        text += " for " + std::to_string(holdMs) + " ms";
      else if (held)
        text += ", held,";
      break;
    case TActionKind::RECALLED:
      text += " memory " + std::to_string(memory);
      break;
    case TActionKind::STORED:
      text += " into memory " + std::to_string(memory);
      break;
    case TActionKind::ENABLED:
      text += " (" + kindLabel + ")";
      break;
    case TActionKind::ASSIGNED:
      text += " to " + path;
      break;
    case TActionKind::DISABLED:
    case TActionKind::UNASSIGNED:
      break;
    case TActionKind::CONNECTED:
    case TActionKind::DISCONNECTED:
      if (!detail.empty()) text += ": " + detail;
      break;
  }
  // Port "COM3", RECALLED, memory 2 gives "COM3: recalled memory 2", and " by " plus the origin's
  // description follows only when hasOrigin is set.
  if (hasOrigin) text += " by " + origin.Describe();
  return text;
}
