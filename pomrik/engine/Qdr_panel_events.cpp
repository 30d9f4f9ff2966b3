/*
 * Replays one button press through the panel's own button tracker to get the events the panel
 * would push. It also checks at compile time that the button table's bits equal the device's
 * button-event bits.
 */
#include "Qdr_panel_events.h"

#include <chrono>

#include "Qdr_buttons.h"
#include "button_event_tracker.h"

// The buttons' bits are those the device's button events carry.
static_assert(TQdrButtons::TABLE[0].bit == BUTTON_ANTENNA_1 && TQdrButtons::TABLE[1].bit == BUTTON_ANTENNA_2 &&
                  TQdrButtons::TABLE[2].bit == BUTTON_ANTENNA_3 && TQdrButtons::TABLE[3].bit == BUTTON_ANTENNA_4 &&
                  TQdrButtons::TABLE[TQdrButtons::TR].bit == BUTTON_TR &&
                  TQdrButtons::TABLE[TQdrButtons::BOP].bit == BUTTON_BOP &&
                  TQdrButtons::TABLE[TQdrButtons::AUX].bit == BUTTON_AUX,
              "the button table and the device's button bits differ");

std::vector<TQdrPanelEvents::TTimedEvent> TQdrPanelEvents::Press(uint8_t button, uint32_t holdMs) {
  std::vector<TTimedEvent> events;
  const TButtonEventTracker::Clock::time_point pressed = TButtonEventTracker::Clock::now();
  TButtonEventTracker tracker(pressed);
  TEvent_Qdr event;
  if (tracker.Evaluate(button, pressed, event)) events.push_back({0, event});
  // The same tracker then sees no button down holdMs later. An Evaluate that yields nothing adds
  // no entry, so the list may hold fewer than two events.
  if (tracker.Evaluate(0, pressed + std::chrono::milliseconds(holdMs), event)) events.push_back({holdMs, event});
  return events;
}
