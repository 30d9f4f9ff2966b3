// What the stack switch has been told of its front-panel buttons during one
// connection, so that it is never told of a release whose press it did not
// get, and never left with a button pressed.
//
// A press counts from the moment its event reached the device; the click or
// hold that ends it may follow only in the same connection (after the device
// went away and came back it knows nothing of the press, and a lone "held"
// of an antenna button would store a memory). A press still open when the
// worker stops is let go as the panel lets go of a button that loses the
// focus: a click within 600 ms, a hold after that.
#pragma once

#include <chrono>
#include <cstdint>

#include "Qdr_device.h"

class TButtonsOnDevice {
 public:
  using Clock = std::chrono::steady_clock;

  // A new connection: the device knows of no press.
  void Reset();
  // Takes out of `event` what the device may not be told now: the ends of
  // presses it did not get in this connection, and those buttons among the
  // buttons held. False when nothing of it is left to send.
  bool Admit(TEvent_Qdr& event) const;
  // `event`, as admitted, reached the device at `at`.
  void Sent(const TEvent_Qdr& event, Clock::time_point at);
  // The event that ends every press still open at `at`; false when none is.
  bool LetGo(Clock::time_point at, TEvent_Qdr& event) const;
  // Presses the device got whose end it has not got yet.
  uint8_t Open() const { return open; }

 private:
  static constexpr int BUTTON_COUNT = 7;  // bits 1 to 7

  uint8_t open = 0;
  // Pressed in this connection and among the buttons held in the last event sent.
  uint8_t held = 0;
  Clock::time_point pressedAt[BUTTON_COUNT];
};
