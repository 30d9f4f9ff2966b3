#include "Qdr_panel_events.h"

#include <chrono>

#include "button_event_tracker.h"

std::vector<TQdrPanelEvents::TTimedEvent> TQdrPanelEvents::Press(uint8_t button, uint32_t holdMs) {
  std::vector<TTimedEvent> events;
  const TButtonEventTracker::Clock::time_point pressed = TButtonEventTracker::Clock::now();
  TButtonEventTracker tracker(pressed);
  TEvent_Qdr event;
  if (tracker.Evaluate(button, pressed, event)) events.push_back({0, event});
  if (tracker.Evaluate(0, pressed + std::chrono::milliseconds(holdMs), event)) events.push_back({holdMs, event});
  return events;
}
