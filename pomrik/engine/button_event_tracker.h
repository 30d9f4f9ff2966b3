// Turns the stack switch panel's pressed buttons (mouse and keyboard
// together) into at most one EV_BUTTON_EVENT per change: every press when it
// happens, a press released within 600 ms once more as a click, and a press
// kept 600 ms or longer once as held, at the first look after 600 ms (its
// release then reports nothing).
#pragma once

#include <chrono>
#include <cstdint>

#include "Qdr_buttons.h"
#include "Qdr_device.h"

class TButtonEventTracker {
 public:
  using Clock = std::chrono::steady_clock;
  // A press kept longer than this counts as held.
  static constexpr int HOLD_MS = TQdrButtons::HOLD_MS - 1;
  static constexpr int BUTTON_COUNT = 7;  // bits 1 to 7

  explicit TButtonEventTracker(Clock::time_point start = Clock::now());

  // Looks at the buttons pressed `now`, at time `at`; true with the event to
  // send when something happened worth reporting.
  bool Evaluate(uint8_t now, Clock::time_point at, TEvent_Qdr& event);

 private:
  uint8_t prev_buttons = 0;
  uint8_t prev_buttons_held = 0;
  // When each button was pressed last (bit i + 1 for index i).
  Clock::time_point buttonStopWatch[BUTTON_COUNT];
};
