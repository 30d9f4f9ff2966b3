/*
 * Keeps the last button mask and the buttons that have already reported a hold, and derives from
 * each new mask the pressed, held and clicked bits of one event.
 */
#include "button_event_tracker.h"

TButtonEventTracker::TButtonEventTracker(Clock::time_point start) {
  for (auto& watch : buttonStopWatch) watch = start;
}

bool TButtonEventTracker::Evaluate(uint8_t now, Clock::time_point at, TEvent_Qdr& event) {
  // These are edges against the previous mask: with prev 0b0110 and now 0b0100, nothing is pressed
  // and 0b0010 is released.
  const uint8_t pressed = now & ~prev_buttons;
  const uint8_t released = prev_buttons & ~now;
  uint8_t held = 0;
  uint8_t clicked = 0;
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const uint8_t mask = static_cast<uint8_t>(2u << i);
    if (pressed & mask) buttonStopWatch[i] = at;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(at - buttonStopWatch[i]).count();
    if (elapsed > HOLD_MS) {
      // A hold counts while the button is down or in the pass that releases it, and only once per
      // press.
      if ((now | released) & mask) {
        if (!(prev_buttons_held & mask)) held |= mask;
        prev_buttons_held |= mask;
      }
    } else if (released & mask) {
      clicked |= mask;
    }
    // Forgetting the hold once the button is up lets its next press report a hold again.
    if (!(now & mask)) prev_buttons_held &= static_cast<uint8_t>(~mask);
  }
  prev_buttons = now;
  if (pressed == 0 && held == 0 && clicked == 0) return false;
  event = TEvent_Qdr(EV_BUTTON_EVENT, now, pressed, held, clicked);
  return true;
}
