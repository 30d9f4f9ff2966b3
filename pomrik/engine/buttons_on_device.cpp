/*
 * Tracks, per connection, the presses the device got without their end (open) and the buttons
 * pressed here and still held. Admit filters an outgoing event by these, Sent records what went
 * out, and LetGo builds the closing event. Admit and LetGo only read, so an event that is not sent
 * changes nothing.
 */
#include "buttons_on_device.h"

#include "button_event_tracker.h"

void TButtonsOnDevice::Reset() {
  open = 0;
  held = 0;
}

bool TButtonsOnDevice::Admit(TEvent_Qdr& event) const {
  if (event.GetId() != EV_BUTTON_EVENT) return true;
  const uint8_t pressed = event.GetParameter(1);
  // Hold and click bits survive only for buttons whose press this connection delivered.
  const uint8_t heldLong = event.GetParameter(2) & open;
  const uint8_t clicked = event.GetParameter(3) & open;
  if ((pressed | heldLong | clicked) == 0) return false;
  // For example, held 0b0010 and open 0 with pressed 0b1000 and now 0b1110 gives 0b1010, which
  // drops the unknown 0b0100.
  const uint8_t now = event.GetParameter(0) & (held | open | pressed);
  event = TEvent_Qdr(EV_BUTTON_EVENT, now, pressed, heldLong, clicked);
  return true;
}

void TButtonsOnDevice::Sent(const TEvent_Qdr& event, Clock::time_point at) {
  if (event.GetId() != EV_BUTTON_EVENT) return;
  const uint8_t pressed = event.GetParameter(1);
  for (int i = 0; i < BUTTON_COUNT; ++i)
    if (pressed & (2u << i)) pressedAt[i] = at;
  // A press opens its button; a hold or click in the same event closes it.
  open = static_cast<uint8_t>((open | pressed) & ~(event.GetParameter(2) | event.GetParameter(3)));
  held = static_cast<uint8_t>((held | pressed) & event.GetParameter(0));
}

bool TButtonsOnDevice::LetGo(Clock::time_point at, TEvent_Qdr& event) const {
  if (open == 0) return false;
  uint8_t heldLong = 0, clicked = 0;
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const uint8_t mask = static_cast<uint8_t>(2u << i);
    if (!(open & mask)) continue;
    const auto down = std::chrono::duration_cast<std::chrono::milliseconds>(at - pressedAt[i]).count();
    // This is the tracker's threshold: longer down ends as a hold, otherwise as a click.
    if (down > TButtonEventTracker::HOLD_MS)
      heldLong |= mask;
    else
      clicked |= mask;
  }
  event = TEvent_Qdr(EV_BUTTON_EVENT, 0, 0, heldLong, clicked);
  return true;
}
