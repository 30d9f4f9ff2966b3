// The advanced dialogs' label tables without a display: the text that names
// each control, and the numbered texts. (The GUI tests check that the pages
// show these texts.)
#include <gtest/gtest.h>

#include <string>

#include "Qdr_dialog_labels.h"
#include "Zel_const.h"
#include "Zel_dialog_labels.h"

namespace {

// One expected name per control id; a null name means the label table gives that control no text
// of its own, which NameOf reports as "(none)".
struct TNameCase {
  int id;
  const char* name;  // null: no text of its own
};

// Asks the table which text names the control, then fetches that text; NO_TEXT becomes the marker
// "(none)" so both kinds of case compare as strings. Both label classes go through this one
// template, so each must offer LabelOfControl, NO_TEXT, TText and Text under these names.
template <typename Labels>
std::string NameOf(int id) {
  const int text = Labels::LabelOfControl(id);
  return text == Labels::NO_TEXT ? std::string("(none)") : Labels::Text(static_cast<typename Labels::TText>(text));
}

}  // namespace

// Two neighbouring entries with the same text mark the first and last id checked for it, as 3003
// and 3010 for "Connected antennas:". Ids outside the page, such as 3001, 3067 and -1, must get no
// text rather than a wrong one. Numbered texts such as "Button %d" come back as their raw format,
// with the number not yet filled in.
TEST(DialogLabels, EveryStackSwitchControlIsNamedByItsLabelOrItsColumn) {
  const TNameCase cases[] = {
      {3001, nullptr},
      {3002, "Stack switch:"},
      {3003, "Connected antennas:"},
      {3010, "Connected antennas:"},
      {3011, "Enable subradio feed (AUX):"},
      {3014, "Enable subradio feed (AUX):"},
      {3015, "Enable relay box bypass (AUX)"},
      {3016, "Enable BOP on antennas 1 and 2"},
      {3017, "Enable BOP on antennas 2 and 3"},
      {3018, "Hot switch protection time (ms):"},
      {3019, "PTT out instead of INH"},
      {3020, "Disable PTT connection test at start-up"},
      {3021, "Button mode:"},
      {3022, "Start memory mode at power up"},
      {3023, "Enable T/R split"},
      {3024, "Allow to modify memories by buttons"},
      {3025, "AUX antenna"},
      {3028, "AUX antenna"},
      {3029, "T/R"},
      {3033, "RX combination"},
      {3037, "TX combination"},
      {3040, "TX combination"},
      {3041, "BOP"},
      {3048, "BOP"},
      {3049, "Load memory 1 at power up"},
      {3050, "Callsign:"},
      {3051, "Display TX and RX combinations simultaneously"},
      {3052, "Display TX and RX combinations in two lines"},
      {3053, "Button %d"},
      {3056, "Button %d"},
      {3057, "Generate description like in exclusive mode"},
      {3058, "Memory %d description:"},
      {3061, "Memory %d description:"},
      {3062, "Button %d"},
      {3065, "Button %d"},
      {3066, "Switch description:"},
      {3067, nullptr},
      {-1, nullptr},
  };
  // EXPECT rather than ASSERT, so every case runs, and each failure names its control id.
  for (const TNameCase& c : cases)
    EXPECT_EQ(NameOf<TDialogLabels_Qdr>(c.id), c.name ? c.name : "(none)") << "control " << c.id;
}

// The same check for the band decoder page: 3050 and 3489 are checked to have no text, and each
// run of column headers and output-mode texts is checked at both of its ends.
TEST(DialogLabels, EveryBandDecoderControlButTheOutputBoxesIsNamed) {
  const TNameCase cases[] = {
      {3001, nullptr},
      {3002, "RIG (band data source):"},
      {3003, "RIG interface:"},
      {3004, "Baud rate:"},
      {3005, "CAT protocol:"},
      {3006, "Icom address:"},
      {3007, "Autodetect address"},
      {3008, "Stop polling, use auto information"},
      {3009, "Accept frequency from logging software (Icom only)"},
      {3010, "Get band data from ACC instead of CAT, if they are valid"},
      {3011, "CW and PTT source:"},
      {3012, "Disable CW and PTT output if frequency is out of band"},
      {3013, "Disable CW and PTT output if RIG is not connected to PC"},
      {3014, "Hot switch protection time (ms):"},
      {3015, "Use default band boundaries"},
      {3016, "Lowest\nfrequency"},
      {3026, "Lowest\nfrequency"},
      {3027, "Highest\nfrequency"},
      {3037, "Highest\nfrequency"},
      {3038, "Split\nfrequency"},
      {3048, "Split\nfrequency"},
      {3049, "Antenna switch:"},
      {3050, nullptr},
      {3489, nullptr},
      {3490, "none"},
      {3491, "split\nby FRQ"},
      {3492, "external\nswitch"},
      {3522, "external\nswitch"},
      {3523, "One out active only"},
      {3524, "Allow external switch"},
      {3525, "External switch on ACC"},
      {3526, "Disable any special function on the multifunctional output"},
      {3527, "Enable split info output"},
      {3528, "Enable IC-PW1 control (ADX417 reduction is needed)"},
      {3529, "Baud rate:"},
      {3530, "Simulated Icom address:"},
      {3531, "Enable IC-2KL or IC-4KL control (ADX418 reduction is needed)"},
      {3532, "Enable the same band protection on multi stations (multilock)"},
      {3533, "Number of stations:"},
      {3534, "Enable generation of pulse after band/output is changed"},
      {3535, "Pulse polarity:"},
      {3536, "Pulse length (ms):"},
      {3537, "Also generate pulse when frequency varies more than"},
      {3538, "Also generate pulse when frequency varies more than"},
      {3539, "Enable Hercules/Ameritron control"},
      {3540, nullptr},
  };
  // Each failing control is reported by its id, and the loop goes on past it.
  for (const TNameCase& c : cases)
    EXPECT_EQ(NameOf<TDialogLabels_Zel>(c.id), c.name ? c.name : "(none)") << "control " << c.id;
}

// Numbered takes a zero-based index and writes a one-based number: index 0 gives "Memory 1:", 3
// gives "Memory 4 description:", 7 gives "8".
TEST(DialogLabels, NumberedTextsCountFromOneAndModesWithoutARadioHaveNoCaption) {
  using Labels = TDialogLabels_Qdr;
  EXPECT_EQ(Labels::Numbered(Labels::MEMORY_N, 0), "Memory 1:");
  EXPECT_EQ(Labels::Numbered(Labels::MEM_DESCRIPTION_N, 3), "Memory 4 description:");
  EXPECT_EQ(Labels::Numbered(Labels::BUTTON_N, 1), "Button 2");
  EXPECT_EQ(Labels::Numbered(Labels::ANTENNA_NUMBER_N, 7), "8");
  // TEXT_COUNT is one past the last text; Text answers it with an empty C string, hence
  // EXPECT_STREQ on a const char*.
  EXPECT_STREQ(Labels::Text(static_cast<Labels::TText>(Labels::TEXT_COUNT)), "");
  // Mode 4 has no radio button caption, while the Hercules mode has its own.
  EXPECT_EQ(TDialogLabels_Zel::ModeRadioText(4), TDialogLabels_Zel::NO_TEXT);
  EXPECT_EQ(TDialogLabels_Zel::ModeRadioText(MULTI_HERCULES_BANDS), TDialogLabels_Zel::MULTI_HERCULES_RADIO);
}
