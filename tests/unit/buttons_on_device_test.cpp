// What the worker tells the stack switch of its buttons: never the end of a
// press the device did not get in the same connection, and every press let
// go before the worker stops.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>
#include <vector>

#include "buttons_on_device.h"

namespace {

using Clock = TButtonsOnDevice::Clock;
using Bytes = std::array<uint8_t, 5>;  // id, then the four parameters

Bytes BytesOf(const TEvent_Qdr& event) {
  return {event.GetId(), event.GetParameter(0), event.GetParameter(1), event.GetParameter(2), event.GetParameter(3)};
}

TEvent_Qdr Button(uint8_t now, uint8_t pressed, uint8_t held, uint8_t clicked) {
  return TEvent_Qdr(EV_BUTTON_EVENT, now, pressed, held, clicked);
}

// One step: an event offered to the device (after `atMs`), or a new
// connection, and what goes out of it (nothing when `sent` is false).
struct Step {
  bool reconnect;
  int atMs;
  TEvent_Qdr offered;
  bool sent;
  Bytes wire;
};

Step Offer(int atMs, const TEvent_Qdr& event, const Bytes& wire) { return {false, atMs, event, true, wire}; }
Step Withheld(int atMs, const TEvent_Qdr& event) { return {false, atMs, event, false, {}}; }
Step Reconnect() { return {true, 0, TEvent_Qdr(), false, {}}; }

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  uint8_t openAtEnd;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

class ButtonsOnDeviceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(ButtonsOnDeviceTest, SendsOnlyWholePresses) {
  const Clock::time_point start = Clock::now();
  TButtonsOnDevice buttons;
  buttons.Reset();
  int index = 0;
  for (const Step& step : GetParam().steps) {
    ++index;
    if (step.reconnect) {
      buttons.Reset();
      continue;
    }
    TEvent_Qdr event = step.offered;
    const bool admitted = buttons.Admit(event);
    EXPECT_EQ(admitted, step.sent) << "step " << index;
    if (!admitted) continue;
    EXPECT_EQ(BytesOf(event), step.wire) << "step " << index;
    buttons.Sent(event, start + std::chrono::milliseconds(step.atMs));
  }
  EXPECT_EQ(buttons.Open(), GetParam().openAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonsOnDeviceTest,
    ::testing::Values(
        Sequence{"TapGoesOutWhole",
                 {Offer(0, Button(0x40, 0x40, 0, 0), {15, 0x40, 0x40, 0, 0}),
                  Offer(100, Button(0, 0, 0, 0x40), {15, 0, 0, 0, 0x40})},
                 0},
        Sequence{"RecallsAndStoresPassAsTheyAre",
                 {Offer(0, TEvent_Qdr(EV_RETREIVE, 2), {2, 2, 0, 0, 0}),
                  Offer(0, TEvent_Qdr(EV_STORE, 0), {1, 0, 0, 0, 0})},
                 0},
        Sequence{"KeyHeldReportsItsHoldOnceAndIsDone",
                 {Offer(0, Button(0x02, 0x02, 0, 0), {15, 0x02, 0x02, 0, 0}),
                  Offer(700, Button(0x02, 0, 0x02, 0), {15, 0x02, 0, 0x02, 0}),
                  Offer(900, Button(0x42, 0x40, 0, 0), {15, 0x42, 0x40, 0, 0})},
                 0x40},
        Sequence{"AReleaseWithoutItsPressIsWithheld",
                 {Withheld(0, Button(0, 0, 0x80, 0)), Withheld(0, Button(0, 0, 0, 0x10))},
                 0},
        Sequence{"APressFromAnEarlierConnectionIsNotEnded",
                 {Offer(0, Button(0x80, 0x80, 0, 0), {15, 0x80, 0x80, 0, 0}), Reconnect(),
                  Withheld(3000, Button(0, 0, 0x80, 0))},
                 0},
        // The press of 0x10 was refused by a full queue: its buttons leave
        // the others' events, its click goes nowhere.
        Sequence{"ARefusedPressLeavesNoTrace",
                 {Offer(0, Button(0x80, 0x80, 0, 0), {15, 0x80, 0x80, 0, 0}),
                  Offer(50, Button(0xD0, 0x40, 0, 0), {15, 0xC0, 0x40, 0, 0}),
                  Withheld(100, Button(0xC0, 0, 0, 0x10)),
                  Offer(150, Button(0x40, 0, 0, 0x80), {15, 0x40, 0, 0, 0x80})},
                 0x40},
        Sequence{"APressAfterReconnectingIsWholeAgain",
                 {Offer(0, Button(0x08, 0x08, 0, 0), {15, 0x08, 0x08, 0, 0}), Reconnect(),
                  Offer(10, Button(0x08, 0x08, 0, 0), {15, 0x08, 0x08, 0, 0}),
                  Offer(20, Button(0, 0, 0, 0x08), {15, 0, 0, 0, 0x08})},
                 0},
        Sequence{"AnOpenPressStaysOpen", {Offer(0, Button(0x20, 0x20, 0, 0), {15, 0x20, 0x20, 0, 0})}, 0x20}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// At the worker's end an open press is let go as the panel lets go of a
// button: a click within 600 ms of its press, a hold after that.
TEST(ButtonsOnDeviceLetGo, EndsEveryOpenPressAsThePanelWould) {
  const Clock::time_point start = Clock::now();
  TButtonsOnDevice buttons;
  TEvent_Qdr event;
  EXPECT_FALSE(buttons.LetGo(start, event));

  buttons.Sent(Button(0x80, 0x80, 0, 0), start);
  buttons.Sent(Button(0x82, 0x02, 0, 0), start + std::chrono::milliseconds(500));
  ASSERT_TRUE(buttons.LetGo(start + std::chrono::milliseconds(900), event));
  EXPECT_EQ(BytesOf(event), (Bytes{15, 0, 0, 0x80, 0x02}));
  buttons.Sent(event, start + std::chrono::milliseconds(900));
  EXPECT_EQ(buttons.Open(), 0);
  EXPECT_FALSE(buttons.LetGo(start + std::chrono::milliseconds(1000), event));
}

}  // namespace
