// What a screen reader says of the stack switch panel, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Qdr_device.h"
#include "Qdr_spoken_text.h"

namespace {

// Indices 0 to 6 each map to a fixed name. Indices outside that range, such as -1 and 7, give an
// empty string rather than failing.
TEST(QdrSpokenTextTest, ButtonsAreNamedForWhatTheyDo) {
  const std::vector<std::string> expected = {"Antenna 1", "Antenna 2", "Antenna 3", "Antenna 4",
                                             "T/R split", "BOP",       "AUX"};
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) EXPECT_EQ(TQdrSpokenText::ButtonName(i), expected[i]);
  EXPECT_EQ(TQdrSpokenText::ButtonName(-1), "");
  EXPECT_EQ(TQdrSpokenText::ButtonName(7), "");
}

// The label is trimmed and follows "Memory N: ", where N is the index plus one. An empty or
// all-space label leaves only "Memory N", and spaces inside a label are kept, as in "DX  north".
TEST(QdrSpokenTextTest, MemoryButtonsCarryTheirLabelsWithoutThePadding) {
  const struct {
    int index;
    std::string label, name;
  } cases[] = {
      {0, "MEM1 ", "Memory 1: MEM1"}, {1, "  DX  north", "Memory 2: DX  north"},
      {3, "", "Memory 4"},           {2, "     ", "Memory 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(TQdrSpokenText::MemoryButtonName(c.index, c.label), c.name) << c.label;
}

// Lights 0 to 3 read each colour as a direction: green is both, yellow is receive and red is
// transmit. Lights 4 to 6 read any colour other than off as on. Light 7 has no name, so its text
// is empty.
TEST(QdrSpokenTextTest, LightsSayTheirStateForEachColour) {
  const struct {
    int light;
    TLedColour_Qdr colour;
    std::string text;
  } cases[] = {
      {0, LED_OFF, "Antenna 1: off"},
      {1, LED_GREEN, "Antenna 2: receive and transmit"},
      {2, LED_YELLOW, "Antenna 3: receive"},
      {3, LED_RED, "Antenna 4: transmit"},
      {4, LED_RED, "T/R split: on"},
      {4, LED_OFF, "T/R split: off"},
      {5, LED_YELLOW, "BOP: on"},
      {5, LED_OFF, "BOP: off"},
      {6, LED_GREEN, "AUX: on"},
      {7, LED_GREEN, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TQdrSpokenText::LightState(c.light, c.colour), c.text);
}

// The device's light bytes as the seven lights' texts (bytes 5 and 6 of a status).
TEST(QdrSpokenTextTest, LightTextsFollowTheStatusBytes) {
  const struct {
    uint8_t leds, mix;
    std::vector<std::string> texts;
  } cases[] = {
      {0x00, 0x00,
       {"Antenna 1: off", "Antenna 2: off", "Antenna 3: off", "Antenna 4: off", "T/R split: off", "BOP: off",
        "AUX: off"}},
      // Antenna 1 receives, antenna 2 receives and transmits; the fourth
      // light's red and green are the other way round.
      {0x2C | 0x01, 0x02,
       {"Antenna 1: receive", "Antenna 2: receive and transmit", "Antenna 3: off",
        "Antenna 4: receive and transmit", "T/R split: off", "BOP: on", "AUX: off"}},
      {0x9E, 0x05,
       {"Antenna 1: receive", "Antenna 2: transmit", "Antenna 3: receive and transmit", "Antenna 4: transmit",
        "T/R split: on", "BOP: off", "AUX: on"}},
  };
  for (const auto& c : cases) {
    // Only bytes 5 and 6 are set, so the colours come from those two bytes alone. In the second
    // case 0x2C | 0x01 is 0x2D.
    const uint8_t bytes[TStatus_Qdr::SIZE] = {0, 0, 0, 0, 0, c.leds, c.mix, 0};
    const TStatus_Qdr status(bytes);
    // Each of the LED_COUNT lights is checked against the text at the same position, so every
    // texts vector must hold at least LED_COUNT entries.
    for (int i = 0; i < TStatus_Qdr::LED_COUNT; ++i)
      EXPECT_EQ(TQdrSpokenText::LightState(i, status.GetLedColour(i)), c.texts[static_cast<size_t>(i)])
          << "lights 0x" << std::hex << int(c.leds) << " 0x" << int(c.mix) << ", light " << std::dec << i;
  }
}

// The whole key list is compared as one string, so any change in order, wording, case or
// separators fails the test.
TEST(QdrSpokenTextTest, ThePanelsKeysAreListed) {
  EXPECT_EQ(TQdrSpokenText::Keys(),
            "Keys: F1 Antenna 1, F2 Antenna 2, F3 Antenna 3, F4 Antenna 4, T T/R split, B BOP, A AUX, "
            "F5 to F8 recall memories 1 to 4, Shift+F10 menu, Tab next panel");
}

// The port name is put in front unchanged, whatever its length.
TEST(QdrSpokenTextTest, ThePanelIsNamedForItsPortAndKind) {
  EXPECT_EQ(TQdrSpokenText::PanelName("COM3"), "COM3 stack switch");
  EXPECT_EQ(TQdrSpokenText::PanelName("COM12"), "COM12 stack switch");
}

}  // namespace
