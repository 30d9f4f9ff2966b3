/*
 * Keeps every dialog text in one array indexed by TText, and maps mode codes and control
 * identifiers onto entries of it. LabelOfControl tries three lookups in turn: the named identifier
 * ranges, then the split radio columns through TDialogIds_Zel's decoder, then the multifunction
 * radio buttons through the mode table. The texts keep "&&" and "\n" exactly as the dialog shows
 * them, and a caller that wants plain text replaces those itself.
 */
#include "Zel_dialog_labels.h"

#include "Zel_const.h"
#include "Zel_dialog_ids.h"

namespace {

using Ids = TDialogIds_Zel;
using Labels = TDialogLabels_Zel;

// In the order of TText.
const char* const TEXTS[] = {
    "Band data source",
    "CW && PTT",
    "Band plan",
    "Outputs",
    "Special",
    "RIG (band data source):",
    "CAT parameters:",
    "RIG interface:",
    "Baud rate:",
    "CAT protocol:",
    "Icom address:",
    "Autodetect address",
    "Stop polling, use auto information",
    "Accept frequency from logging software (Icom only)",
    "Get band data from ACC instead of CAT, if they are valid",
    "CW and PTT source:",
    "Disable CW and PTT output if frequency is out of band",
    "Disable CW and PTT output if RIG is not connected to PC",
    "Hot switch protection time (ms):",
    "Use default band boundaries",
    "Band",
    "Lowest\nfrequency",
    "Split\nfrequency",
    "Highest\nfrequency",
    "Frequencies are refered in kHz",
    "Antenna switch:",
    "One out active only",
    "Allow external switch",
    "External switch on ACC",
    "Relay board\njumper settings",
    "GND\n\n+",
    "Antenna port:",
    "Terminal:",
    "BD out pin:",
    "Cable color:",
    "none",
    "split\nby FRQ",
    "external\nswitch",
    " 3 4 ",
    " 1 2 ",
    "hi",
    "lo",
    "on",
    "off",
    "3 4",
    "1 2",
    "Disable any special function on the multifunctional output",
    "Enable split info output",
    "Enable IC-PW1 control (ADX417 reduction is needed)",
    "Baud rate:",
    "Simulated Icom address:",
    "Enable IC-2KL or IC-4KL control (ADX418 reduction is needed)",
    "Enable the same band protection on multi stations (multilock)",
    "Number of stations:",
    "Enable generation of pulse after band/output is changed",
    "Pulse polarity:",
    "Pulse length (ms):",
    "Also generate pulse when frequency varies more than",
    "Enable Hercules/Ameritron control",
    "Negative",
    "Positive",
};
// Fails the build when an enumerator is added to TText without a text, or a text is added without
// an enumerator.
static_assert(sizeof TEXTS / sizeof TEXTS[0] == Labels::TEXT_COUNT, "one text for each TText");

// Pairs a multifunction mode code with its radio button's caption; ModeRadioText searches this
// table.
struct TModeRadio {
  uint8_t mode;
  Labels::TText text;
};

const TModeRadio MODE_RADIOS[] = {
    {MULTI_NONE, Labels::MULTI_NONE_RADIO},
    {MULTI_SPLIT_INFO, Labels::MULTI_SPLIT_INFO_RADIO},
    {MULTI_IC_PW1_STREAM, Labels::MULTI_IC_PW1_RADIO},
    {MULTI_IC_KL_FREQ_ENCODED, Labels::MULTI_IC_KL_RADIO},
    {MULTI_SAME_BAND_PROTECTION_STREAM, Labels::MULTI_SAME_BAND_PROTECTION_RADIO},
    {MULTI_CHANGE_PULSE_GENERATOR, Labels::MULTI_CHANGE_PULSE_RADIO},
    {MULTI_HERCULES_BANDS, Labels::MULTI_HERCULES_RADIO},
};

// The controls named by one text: a single id, or a row of them.
struct TNamedControls {
  // Inclusive bounds. A single control has first equal to last.
  int first;
  int last;
  Labels::TText text;
};

// Searched in order, and the ranges do not overlap. Each band plan row spans its column's BANDS
// fields; for example, LOW_FREQUENCY_HEADER covers 3016..3026. The last row also covers the pulse
// interval list, so that list shares the caption of the check box beside it. No row covers the
// output check boxes 3050..3489, so they end up as NO_TEXT.
const TNamedControls NAMES[] = {
    {Ids::ID_COMBO_RIG_TYPE, Ids::ID_COMBO_RIG_TYPE, Labels::RIG_TYPE},
    {Ids::ID_COMBO_RIG_INTERFACE, Ids::ID_COMBO_RIG_INTERFACE, Labels::RIG_INTERFACE},
    {Ids::ID_COMBO_CAT_BAUD_RATE, Ids::ID_COMBO_CAT_BAUD_RATE, Labels::CAT_BAUD_RATE},
    {Ids::ID_COMBO_CAT_PROTOCOL, Ids::ID_COMBO_CAT_PROTOCOL, Labels::CAT_PROTOCOL},
    {Ids::ID_TEXT_ICOM_ADDRESS, Ids::ID_TEXT_ICOM_ADDRESS, Labels::ICOM_ADDRESS},
    {Ids::ID_CHECK_AUTODETECT_ICOM_ADDRESS, Ids::ID_CHECK_AUTODETECT_ICOM_ADDRESS, Labels::AUTODETECT_ICOM_ADDRESS},
    {Ids::ID_CHECK_FORCE_AUTO_ANSWERS_MODE, Ids::ID_CHECK_FORCE_AUTO_ANSWERS_MODE, Labels::FORCE_AUTO_ANSWERS_MODE},
    {Ids::ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER, Ids::ID_CHECK_ACCEPT_FREQUENCY_FROM_CONTROLLER,
     Labels::ACCEPT_FREQUENCY_FROM_CONTROLLER},
    {Ids::ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT, Ids::ID_CHECK_ENABLE_CAT_SUBSTITUTION_BY_YAESU_4BIT,
     Labels::CAT_SUBSTITUTION_BY_YAESU_4BIT},
    {Ids::ID_COMBO_CW_PTT_SOURCE, Ids::ID_COMBO_CW_PTT_SOURCE, Labels::CW_PTT_SOURCE},
    {Ids::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS, Ids::ID_CHECK_DISABLED_CW_PTT_OUT_OF_BANDS,
     Labels::DISABLED_CW_PTT_OUT_OF_BANDS},
    {Ids::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS, Ids::ID_CHECK_DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS,
     Labels::DISABLED_CW_PTT_WHEN_PC2RIG_FAULTS},
    {Ids::ID_SPIN_HOT_SWITCH_PROT_TIME, Ids::ID_SPIN_HOT_SWITCH_PROT_TIME, Labels::HOT_SWITCH_PROT_TIME},
    {Ids::ID_CHECK_USE_DEFAULT_BAND_PLAN, Ids::ID_CHECK_USE_DEFAULT_BAND_PLAN, Labels::USE_DEFAULT_BAND_PLAN},
    {Ids::ID_TEXT_BAND_LOW_FIRST, Ids::ID_TEXT_BAND_HIGH_FIRST - 1, Labels::LOW_FREQUENCY_HEADER},
    {Ids::ID_TEXT_BAND_HIGH_FIRST, Ids::ID_TEXT_SPLIT_FREQUENCY_FIRST - 1, Labels::HIGH_FREQUENCY_HEADER},
    {Ids::ID_TEXT_SPLIT_FREQUENCY_FIRST, Ids::ID_TEXT_BAND_PLAN_LAST, Labels::SPLIT_FREQUENCY_HEADER},
    {Ids::ID_COMBO_ANTENNA_SWITCH, Ids::ID_COMBO_ANTENNA_SWITCH, Labels::ANTENNA_SWITCH},
    {Ids::ID_CHECK_ONLY_ONE_OUT_ACTIVE, Ids::ID_CHECK_ONLY_ONE_OUT_ACTIVE, Labels::ONLY_ONE_OUT_ACTIVE},
    {Ids::ID_CHECK_ALLOW_EXTERNAL_SWITCH, Ids::ID_CHECK_ALLOW_EXTERNAL_SWITCH, Labels::ALLOW_EXTERNAL_SWITCH},
    {Ids::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, Ids::ID_CHECK_EXTERNAL_SWITCH_ON_ACC, Labels::EXTERNAL_SWITCH_ON_ACC},
    {Ids::ID_COMBO_ICOM_PW1_BAUD_RATE, Ids::ID_COMBO_ICOM_PW1_BAUD_RATE, Labels::PW1_BAUD_RATE},
    {Ids::ID_TEXT_ICOM_PW1_ADDRESS, Ids::ID_TEXT_ICOM_PW1_ADDRESS, Labels::PW1_ADDRESS},
    {Ids::ID_COMBO_PROT_GROUP_SIZE, Ids::ID_COMBO_PROT_GROUP_SIZE, Labels::PROT_GROUP_SIZE},
    {Ids::ID_COMBO_PULSE_POLARITY, Ids::ID_COMBO_PULSE_POLARITY, Labels::PULSE_POLARITY},
    {Ids::ID_TEXT_PULSE_LENGTH, Ids::ID_TEXT_PULSE_LENGTH, Labels::PULSE_LENGTH},
    {Ids::ID_CHECK_GENERATE_FREQ_PULSE, Ids::ID_COMBO_PULSE_FREQ_INTERVAL, Labels::GENERATE_FREQ_PULSE},
};

// Indexed by TSplitChoice, so choices 0, 1 and 2 pick the headings of the three split columns.
const Labels::TText SPLIT_HEADERS[Ids::SPLIT_CHOICES] = {
    Labels::SPLIT_NONE_HEADER, Labels::SPLIT_BY_FREQUENCY_HEADER, Labels::SPLIT_BY_EXTERNAL_SWITCH_HEADER};

}  // namespace

const char* TDialogLabels_Zel::Text(TText text) {
  // A value outside the enumeration gives an empty string instead of reading past the array.
  return text >= 0 && text < TEXT_COUNT ? TEXTS[text] : "";
}

int TDialogLabels_Zel::ModeRadioText(uint8_t mode) {
  for (const TModeRadio& radio : MODE_RADIOS)
    if (radio.mode == mode) return radio.text;
  // NO_TEXT is -1, not a TText, which is why the return type is int.
  return NO_TEXT;
}

int TDialogLabels_Zel::LabelOfControl(int id) {
  for (const TNamedControls& named : NAMES)
    if (id >= named.first && id <= named.last) return named.text;
  Ids::TSplitRef split{};
  // Example: 3494 gives offset 4, which is band 1 and choice 1, so the result is
  // SPLIT_BY_FREQUENCY_HEADER. The band is dropped because the band's name labels the row, not the
  // control.
  if (Ids::DecodeSplitRadioId(id, split)) return SPLIT_HEADERS[split.choice];
  const int mode = Ids::MultiOutModeOfRadio(id);
  // Only modes listed in the radio table, each a uint8_t, reach this point, so the cast keeps the
  // value.
  if (mode >= 0) return ModeRadioText(static_cast<uint8_t>(mode));
  return NO_TEXT;
}
