// The band decoder's configuration summary: whole texts, written out by hand,
// for the default record, rigs of each kind, the CW and PTT options, splits
// and external switches, and each function of the multifunction output.
#include "Zel_summary.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <functional>

#include "Zel_configuration.h"
#include "settings_text.h"
#include "zel_summary_texts.h"

namespace {

using zel_summary::DEFAULT_HEAD;
using zel_summary::DEFAULT_TAIL;

// Builds a record from key=value settings text. This lets cases hold codes, such as rig_type=C8,
// that no setter would produce.
const auto Loaded = settings_text::LoadedFrom<TConfiguration_Zel>;

struct TSummaryCase {
  const char* name;
  // Called once per case, so each case builds its own fresh record.
  std::function<TConfiguration_Zel()> make;
  wxString expected;
};

// A record as a new one starts, to compare with zel_summary::Default().
TConfiguration_Zel Default() {
  return TConfiguration_Zel();
}

// A fresh record with only the rig code set.
TConfiguration_Zel WithRig(uint8_t rig) {
  TConfiguration_Zel c;
  c.SetRigType(rig);
  return c;
}

// A fresh record with only the multifunction output mode set.
TConfiguration_Zel WithMode(uint8_t mode) {
  TConfiguration_Zel c;
  c.SetMultiOutMode(mode);
  return c;
}

}  // namespace

// Band data on the ACC connector, no CW/PTT source, the external switch
// allowed (but not on ACC, which the band data takes).
const char* const BAND_DATA_WITH_EXTERNAL_SWITCH =
    "Band data source: PC (LPT port) or Yaesu BAND DATA\n"
    "  - parallel (4 bits) data input on ACC connector\n"
    "  - level convertor: RS232\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "CW and PTT source: None\n"
    "  - hot switch protection time (ms): 26\n"
    "\n"
    "Band plan: default\n"
    "\n"
    "Ant.switch: Orvel 6-Way Selector\n"
    "  - external switch allowed\n"
    "\n"
    "Special: none\n"
    "\n"
    "\n"
    "\n";

TEST(ZelSummary, WholeTextsOfTypicalRecords) {
  const TSummaryCase cases[] = {
      {"default", Default, zel_summary::Default()},
      {"Icom IC-756 ProIII", [] { return WithRig(74); }, zel_summary::IcomIc756ProIII()},
      {"Icom with every option",
       [] {
         // Each of the four options adds its own line under the rig. The address line gains "
         // (autodetected)" after the space that follows "6E" in the plain Icom text.
         TConfiguration_Zel c = WithRig(74);
         c.SetAutodetectIcomAddress(true);
         c.SetForceAutoAnswersMode(true);
         c.SetAcceptFrequencyFromController(true);
         c.SetEnabledCatSubstitutionByYaesu4Bit(true);
         return c;
       },
       wxString("Rig: Icom IC-756 ProIII\n"
                "  - RIG interface: CI-V\n"
                "  - baud rate: 9600 bps\n"
                "  - CAT protocol: Icom IC-7800\n"
                "- icom address: 6E (autodetected)\n"
                "- stop polling, use auto information\n"
                "- accept frequency from logging software\n"
                "- band data from ACC, if valid\n"
                "\n") +
           DEFAULT_TAIL},
      {"Ten-Tec ORION II keeps the baud rate and moves CW/PTT to LPT", [] { return WithRig(94); },
       "Rig: Ten-Tec ORION II\n"
       "  - RIG interface: RS232 with RTS/CTS\n"
       "  - baud rate: None\n"
       "  - CAT protocol: TenTec Orion\n"
       "\n"
       "\n"
       "\n"
       "\n"
       "\n"
       "CW and PTT source: LPT\n"
       "  - hot switch protection time (ms): 26\n"
       "\n"
       "Band plan: default\n"
       "\n"
       "Ant.switch: Orvel 10-Way Selector\n"
       "\n"
       "Special: none\n"
       "\n"
       "\n"
       "\n"},
      {"unknown rig code",
       [] {
         // Rig code C8 matches no listed rig, so the summary says "(custom settings)" and builds
         // the rig block from the other keys. With no autodetect, the address keeps its trailing
         // space: "5A ".
         return Loaded(
             "rig_type=C8\ncfg_flags=04\ncat_protocol=02\ncat_baud_rate=F4\nfull_rig_interface=01\n"
             "rig_interface=01\nicom_address=5A\n");
       },
       wxString("Rig: (custom settings)\n"
                "  - RIG interface: CI-V\n"
                "  - baud rate: 9600 bps\n"
                "  - CAT protocol: Icom general\n"
                "- icom address: 5A \n"
                "\n"
                "\n"
                "\n"
                "\n") +
           DEFAULT_TAIL},
      {"Kenwood, CW/PTT options, external switch on ACC, split bands, custom plan",
       [] {
         // With CW/PTT on COM, both "disabled if" options are shown. The split band and the
         // cleared default-plan flag each add their line: the custom band plan and "some bands are
         // split".
         TConfiguration_Zel c = WithRig(26);
         c.SetForceAutoAnswersMode(true);
         c.SetDisabledCwPttOutOfBands(true);
         c.SetDisabledCwPttWhenPc2RigFaults(true);
         c.SetAllowExternalSwitch(true);
         c.SetExternalSwitchOnAcc(true);
         c.SetBandSplit(3, true);
         c.ClearDefaultBandPlanFlag();
         c.SetHotSwitchProtTime(40);
         return c;
       },
       "Rig: Kenwood TS 570\n"
       "  - RIG interface: RS232\n"
       "  - baud rate: 9600 bps\n"
       "  - CAT protocol: Kenwood general\n"
       "- stop polling, use auto information\n"
       "\n"
       "\n"
       "\n"
       "\n"
       "CW and PTT source: COM\n"
       "  - disabled if out of band\n"
       "  - disabled if not connected to PC\n"
       "  - hot switch protection time (ms): 40\n"
       "\n"
       "Band plan: custom (see advanced settings)\n"
       "\n"
       "Ant.switch: Orvel 10-Way Selector\n"
       "  - external switch allowed (on ACC)\n"
       "  - some bands are split (see advanced settings)\n"
       "\n"
       "Special: none\n"
       "\n"
       "\n"
       "\n"},
      {"no CW/PTT source hides its options, external switch not on ACC",
       [] {
         // NONE_CW_PTT_SOURCE hides the "disabled if out of band" line even though it was set just
         // before. Switch type 2 shows as the 6-way selector, and the external switch appears
         // without "(on ACC)".
         TConfiguration_Zel c;
         c.SetDisabledCwPttOutOfBands(true);
         c.SetCwPttSource(NONE_CW_PTT_SOURCE);
         c.SetAllowExternalSwitch(true);
         c.SetAntenaSwitchType(2);
         return c;
       },
       BAND_DATA_WITH_EXTERNAL_SWITCH},
      // A device block or a file may keep the flag under band data: it is not
      // in use, and the summary says what the dialog shows.
      {"\"on ACC\" stored under band data",
       [] { return Loaded("cfg_flags=81\ncfg_flags_2=08\nantenna_switch_type=02\n"); },
       BAND_DATA_WITH_EXTERNAL_SWITCH},
  };
  // SCOPED_TRACE puts the case name in any failure message from this iteration.
  for (const TSummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SummaryText_Zel(c.make()), c.expected);
  }
}

// Each expected text is only the "Special:" block. The loop puts DEFAULT_HEAD in front of it.
TEST(ZelSummary, EachFunctionOfTheMultifunctionOutput) {
  const TSummaryCase cases[] = {
      {"split info", [] { return WithMode(MULTI_SPLIT_INFO); },
       "Special: split info output\n\n\n\n"},
      {"IC-PW1", [] { return WithMode(MULTI_IC_PW1_STREAM); },
       "Special: IC-PW1 control\n"
       "  - baud rate: 9600 bps\n"
       "  - simulated icom address: 50\n"
       "\n"},
      {"IC-PW1 edited",
       [] {
         TConfiguration_Zel c = WithMode(MULTI_IC_PW1_STREAM);
         // The edited values, 19200 bps and address 0A, replace the defaults 9600 and 50 shown in
         // the case above.
         c.SetIcomPw1BaudRate(BAUD_RATE_19200);
         c.SetIcomPw1Address(0x0A);
         return c;
       },
       "Special: IC-PW1 control\n"
       "  - baud rate: 19200 bps\n"
       "  - simulated icom address: 0A\n"
       "\n"},
      {"IC-2KL/4KL", [] { return WithMode(MULTI_IC_KL_FREQ_ENCODED); },
       "Special: IC-2KL/4KL control\n\n\n\n"},
      {"multilock", [] { return WithMode(MULTI_SAME_BAND_PROTECTION_STREAM); },
       "Special: the same band protection (multilock)\n"
       "  - number of stations: 2 stations\n"
       "\n"},
      {"multilock of five",
       [] {
         TConfiguration_Zel c = WithMode(MULTI_SAME_BAND_PROTECTION_STREAM);
         // Group size 4 is shown as 5 stations, just as the default is shown as 2.
         c.SetProtectionGroupSize(4);
         return c;
       },
       "Special: the same band protection (multilock)\n"
       "  - number of stations: 5 stations\n"
       "\n"},
      {"change pulse", [] { return WithMode(MULTI_CHANGE_PULSE_GENERATOR); },
       "Special: change pulse generation\n"
       "  - positive pulse, length of 50 ms\n"
       "  - also when frequency varies, 10.0 kHz\n"
       "\n"},
      {"change pulse, negative, only on band change",
       [] {
         TConfiguration_Zel c = WithMode(MULTI_CHANGE_PULSE_GENERATOR);
         // Negative polarity and length 120 change the first line. Interval 0 leaves the second
         // line as just its indent, "  \n".
         c.SetChangePulsePolarity(false);
         c.SetChangePulseInterval(0);
         c.SetChangePulseLength(120);
         return c;
       },
       "Special: change pulse generation\n"
       "  - negative pulse, length of 120 ms\n"
       "  \n"
       "\n"},
      {"change pulse every 333 kHz",
       [] {
         TConfiguration_Zel c = WithMode(MULTI_CHANGE_PULSE_GENERATOR);
         // Interval 0x53 is expected as "333 kHz", where the default shows "10.0 kHz".
         c.SetChangePulseInterval(0x53);
         return c;
       },
       "Special: change pulse generation\n"
       "  - positive pulse, length of 50 ms\n"
       "  - also when frequency varies, 333 kHz\n"
       "\n"},
      {"Hercules", [] { return WithMode(MULTI_HERCULES_BANDS); },
       "Special: Hercules/Ameritron control\n\n\n\n"},
  };
  for (const TSummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Prefixing DEFAULT_HEAD checks that a mode changes only the "Special:" block.
    EXPECT_EQ(SummaryText_Zel(c.make()), wxString(DEFAULT_HEAD) + c.expected);
  }
}

// Codes read from a file or a device that no table row carries show the
// first row, never text from outside a table.
TEST(ZelSummary, CodesWithoutARowShowTheFirstRow) {
  const TConfiguration_Zel c = Loaded(
      "cfg_flags=00\nfull_rig_interface=7F\ncat_baud_rate=03\ncat_protocol=99\nantenna_switch_type="
      "E0\n"
      "multi_out_mode=04\n");
  // The rig interface, baud rate and CAT protocol codes come out as "None", the antenna switch
  // code E0 as "(custom settings)", and multi_out_mode 04 as "Special: none".
  EXPECT_EQ(SummaryText_Zel(c),
            "Band data source: PC (LPT port) or Yaesu BAND DATA\n"
            "  - RIG interface: None\n"
            "  - baud rate: None\n"
            "  - CAT protocol: None\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "CW and PTT source: None\n"
            "  - hot switch protection time (ms): 26\n"
            "\n"
            "Band plan: default\n"
            "\n"
            "Ant.switch: (custom settings)\n"
            "\n"
            "Special: none\n"
            "\n"
            "\n"
            "\n");
}
