// The stack switch panel's status line and its button evaluation, without windows.
#include <gtest/gtest.h>

#include <vector>

#include "Qdr_status_text.h"
#include "button_event_tracker.h"

namespace {

// Builds an eight-byte status with aux in byte 0, receive in byte 2, transmit in byte 3, 0x04 in
// byte 4 when ptt is set, and the light bytes in 5 and 6. Bytes 1 and 7 stay zero. For example,
// Status(0x80, 0x02, 0x01, false) gives {0x80, 0, 0x02, 0x01, 0, 0, 0, 0}.
TStatus_Qdr Status(uint8_t aux, uint8_t rx, uint8_t tx, bool ptt, uint8_t leds = 0, uint8_t mix = 0) {
  const uint8_t bytes[TStatus_Qdr::SIZE] = {aux, 0, rx, tx, static_cast<uint8_t>(ptt ? 0x04 : 0), leds, mix, 0};
  return TStatus_Qdr(bytes);
}

// Only the stack type is set. CombinationTest asserts that it reads back, so a type the
// configuration does not keep fails before any text is compared.
TConfiguration_Qdr StackOfType(uint8_t type) {
  TConfiguration_Qdr cfg;
  cfg.SetStackType(type);
  return cfg;
}

// Only the application version numbers are set; every other member keeps what a default TVersion
// holds.
TVersion Firmware(uint8_t major, uint8_t minor) {
  TVersion version;
  version.appl_ver_major = major;
  version.appl_ver_minor = minor;
  return version;
}

// Each case gives a stack type, the antenna value passed to AddToCombinationString, and the text
// expected after the leading "R".
struct CombinationCase {
  uint8_t stackType;
  int value;  // -1: the enabled antennas of the stack type
  const char* text;
};

// Lets gtest name a failing case by its stack type and value instead of dumping its bytes.
void PrintTo(const CombinationCase& c, std::ostream* out) {
  *out << "stack type " << int(c.stackType) << ", value " << c.value;
}

class CombinationTest : public ::testing::TestWithParam<CombinationCase> {};

// Besides the status bytes and stack type, each case carries the simultaneous flag and the
// firmware version, which decide how a split selection is shown.
struct LineCase {
  const char* name;
  uint8_t stackType;
  TStatus_Qdr status;
  bool simultaneously;
  TVersion version;
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class StatusLineTest : public ::testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(CombinationTest, AppendsTheCombination) {
  const CombinationCase& c = GetParam();
  const TConfiguration_Qdr cfg = StackOfType(c.stackType);
  ASSERT_EQ(cfg.GetStackType(), c.stackType);
  // For a negative value, the antennas that the stack type itself enables are used, so types 5 and
  // 16 are checked against whatever their configuration reports.
  const uint8_t value = c.value < 0 ? cfg.GetEnabledAntennas() : static_cast<uint8_t>(c.value);
  // Starting from "R" checks that the function appends to the text and keeps what was there.
  wxString text = "R";
  TQdrStatusText::AddToCombinationString(text, value, cfg);
  EXPECT_EQ(text, wxString("R") + c.text);
}

// Two traces: type 17 with value 0 leaves "X: " with nothing after it, and type 9 with 0x0A gives
// "X: 2+4".
INSTANTIATE_TEST_SUITE_P(Cases, CombinationTest,
                         ::testing::Values(CombinationCase{1, 0x13, "X: BOP(1+2)"}, CombinationCase{2, 0x00, "X: AUX"},
                                           CombinationCase{2, 0x10, "X: AUX & BOP"},
                                           CombinationCase{3, 0x15, "X: 1+3 & BOP"}, CombinationCase{4, 0x10, "X: BOP"},
                                           CombinationCase{4, 0x00, "X: AUX"}, CombinationCase{5, -1, "X: OMNI"},
                                           CombinationCase{16, -1, "X: BROADSIDE"}, CombinationCase{17, 0x20, "X: 6"},
                                           CombinationCase{17, 0x00, "X: "}, CombinationCase{9, 0x0A, "X: 2+4"}));

// With stack type 6 and value 0x06, the text names the antenna by the label stored for base button
// 1 rather than by a number.
TEST(CombinationLabelTest, ArraysNameTheirFirstAntennaByItsLabel) {
  TConfiguration_Qdr cfg = StackOfType(6);
  cfg.SetBaseButtonLabel(1, wxString("  NE "));
  wxString text = "T";
  TQdrStatusText::AddToCombinationString(text, 0x06, cfg);
  EXPECT_EQ(text, "TX: NE ");  // leading spaces gone, the rest as stored
}

TEST_P(StatusLineTest, ShowsTheSelection) {
  const LineCase& c = GetParam();
  EXPECT_EQ(TQdrStatusText::StatusLine(c.status, StackOfType(c.stackType), c.version, c.simultaneously), c.line);
}

// Each trace uses aux byte 0x80, receive 0x02 and transmit 0x01. With firmware 2.2, a split shows
// both sides when simultaneous, and otherwise PTT picks TX or RX. Firmware 2.1 shows both
// regardless, and minor 0x81 behaves like 0x01. Without the split bit, PTT shows "TX: 2", the
// receive selection. The name function makes gtest report each case by its name, so names must be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLineTest,
    ::testing::Values(
        LineCase{"AuxOfAStackSelector", 1, Status(0x03, 0x13, 0, false), true, Firmware(2, 2), "AUX(1+2)    RX: BOP(1+2)"},
        LineCase{"SplitSimultaneously", 2, Status(0x80, 0x02, 0x01, false), true, Firmware(2, 2), "TX: 1    RX: 2"},
        LineCase{"SplitTransmitting", 2, Status(0x80, 0x02, 0x01, true), false, Firmware(2, 2), "TX: 1"},
        LineCase{"SplitReceiving", 2, Status(0x80, 0x02, 0x01, false), false, Firmware(2, 2), "RX: 2"},
        LineCase{"OldFirmwareShowsBoth", 2, Status(0x80, 0x02, 0x01, true), false, Firmware(2, 1), "TX: 1    RX: 2"},
        LineCase{"BetaBitIgnored", 2, Status(0x80, 0x02, 0x01, true), false, Firmware(2, 0x81), "TX: 1    RX: 2"},
        LineCase{"TransmittingWithoutSplit", 2, Status(0x00, 0x02, 0x01, true), true, Firmware(2, 2), "TX: 2"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Light byte 0x01 lights only light 3, in green; 0x04 makes light 0 red.
TEST(LightColourTest, FollowTheDevicesShadows) {
  EXPECT_EQ(Status(0, 0, 0, false, 0x01).GetLedColour(3), LED_GREEN);
  for (int led = 0; led < 3; ++led) EXPECT_EQ(Status(0, 0, 0, false, 0x01).GetLedColour(led), LED_OFF);
  EXPECT_EQ(Status(0, 0, 0, false, 0x04).GetLedColour(0), LED_RED);
}

// ---------------------------------------------------------------- buttons

namespace {

using Clock = TButtonEventTracker::Clock;

// A step is a time offset in milliseconds from the tracker's start, with the button bits held at
// that moment.
struct Step {
  int atMs;
  uint8_t buttons;  // held at that moment
};

// A case lists the steps fed to the tracker in order and the events expected, in the order they
// come out.
struct ButtonCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::vector<uint8_t>> events;  // (now, pressed, held, clicked)
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class ButtonEventTest : public ::testing::TestWithParam<ButtonCase> {};

}  // namespace

// Times are built as start plus an offset, so the outcome does not depend on how fast the test
// runs. Only steps for which Evaluate returns true add an event, and every such event must be
// EV_BUTTON_EVENT.
TEST_P(ButtonEventTest, ReportsPressesClicksAndHolds) {
  const ButtonCase& c = GetParam();
  const Clock::time_point start = Clock::now();
  TButtonEventTracker tracker(start);
  std::vector<std::vector<uint8_t>> events;
  for (const Step& step : c.steps) {
    TEvent_Qdr event;
    if (tracker.Evaluate(step.buttons, start + std::chrono::milliseconds(step.atMs), event)) {
      EXPECT_EQ(event.GetId(), EV_BUTTON_EVENT);
      events.push_back({event.GetParameter(0), event.GetParameter(1), event.GetParameter(2), event.GetParameter(3)});
    }
  }
  EXPECT_EQ(events, c.events);
}

// The cases pin the tracker's timing. A 300 ms press gives press then click, and a 1000 ms mouse
// hold reports held on release. With repeated 0x02, held appears at 1601 but not at 1599, so the
// threshold lies there, and the release then reports nothing. Adding 0x40 while 0x80 is held
// presses only 0x40, and dropping 0x80 clicks it. Unchanged buttons send nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonEventTest,
    ::testing::Values(
        ButtonCase{"ShortPressIsPressThenClick", {{1000, 0x40}, {1300, 0x00}}, {{0x40, 0x40, 0, 0}, {0, 0, 0, 0x40}}},
        ButtonCase{"MouseHoldIsHeldOnRelease", {{1000, 0x02}, {2000, 0x00}}, {{0x02, 0x02, 0, 0}, {0, 0, 0x02, 0}}},
        ButtonCase{"KeyRepeatReportsHeldOnceAndNothingOnRelease",
                   {{1000, 0x02}, {1300, 0x02}, {1599, 0x02}, {1601, 0x02}, {1700, 0x02}, {1900, 0x00}},
                   {{0x02, 0x02, 0, 0}, {0x02, 0, 0x02, 0}}},
        ButtonCase{"SecondButtonWhileFirstHeld",
                   {{1000, 0x80}, {1100, 0xC0}, {1200, 0x40}, {1250, 0x00}},
                   {{0x80, 0x80, 0, 0}, {0xC0, 0x40, 0, 0}, {0x40, 0, 0, 0x80}, {0, 0, 0, 0x40}}},
        ButtonCase{"NothingChangedNothingSent", {{1000, 0x00}, {1100, 0x00}}, {}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });
