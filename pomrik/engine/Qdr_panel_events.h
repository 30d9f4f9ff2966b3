// The events of the stack switch's front panel, whoever works it: the
// panel's windows or a client of the control socket. Both push them into the
// port's state, and the worker sends them as they come.
#pragma once

#include <cstdint>
#include <vector>

#include "Qdr_device.h"

class TQdrPanelEvents {
 public:
  struct TTimedEvent {
    uint32_t afterMs;  // from the press
    TEvent_Qdr event;
  };

  // A memory button (index 0-3): recall the memory; its menu: store into it.
  static TEvent_Qdr Recall(uint8_t memoryIndex) { return TEvent_Qdr(EV_RETREIVE, memoryIndex); }
  static TEvent_Qdr Store(uint8_t memoryIndex) { return TEvent_Qdr(EV_STORE, memoryIndex); }

  // A button event that reports buttons let go or held: the end of presses
  // sent before it, which must reach the device after them and only then.
  static bool EndsPresses(const TEvent_Qdr& event) {
    return event.GetId() == EV_BUTTON_EVENT && (event.GetParameter(2) | event.GetParameter(3)) != 0;
  }

  // One button (a bit 0x80 ... 0x02) pressed alone and let go `holdMs`
  // later: the events the panel's button tracker makes of it, each with the
  // time after the press at which the panel would push it.
  static std::vector<TTimedEvent> Press(uint8_t button, uint32_t holdMs);
};
