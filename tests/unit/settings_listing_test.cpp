// The settings of a configuration as the advanced dialogs show them, and the
// comparison of two configurations, without a display; and the device
// commands' texts that the window and the command-line program share.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

#include "Qdr_configuration.h"
#include "Zel_configuration.h"
#include "device_commands.h"
#include "settings_listing.h"

namespace {

// "page | label: value" of every row, for comparing with typed tables.
std::vector<std::string> Lines(const TSettingRows& rows) {
  // Each row becomes its page, then " | ", then the row's own line text, so one test line can name
  // both the page and the setting.
  std::vector<std::string> lines;
  for (const TSettingRow& row : rows) lines.push_back((row.page + " | " + row.Line()).ToStdString());
  return lines;
}

// A configuration as a file that holds `entries` ("key=value" lines) only
// gives it: the others keep their defaults.
template <typename Configuration>
Configuration Loaded(const char* entries) {
  // The store reads only this text in memory, so no settings file on disk is read or written.
  wxStringInputStream text(wxString::FromUTF8(entries));
  wxFileConfig store(text);
  Configuration configuration;
  configuration.Load(&store);
  return configuration;
}

// Only a whole-line match counts, and row order is not checked, so a test can pick out single rows
// from the full listing.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& shown : lines)
    if (shown == line) return true;
  return false;
}

}  // namespace

TEST(SettingsListing, TheDefaultStackSwitchReadsAsItsDialogShowsIt) {
  TConfiguration_Qdr configuration;
  // The listing is taken after the reset, so the rows below show the default values.
  configuration.ResetToDefault();
  const std::vector<std::string> lines = Lines(TSettingsListing::Rows(configuration));
  // These are a sample of the rows, not all of them; any other rows may appear without failing the
  // test.
  const char* const expected[] = {
      "Switch operation | Stack switch: Orvel Stack Selector",
      "Switch operation | Enable main radio feed: 1,2,3",
      "Switch operation | Enable BOP on antennas 2 and 3: no",
      "Hot switch protection | Hot switch protection time (ms): 26",
      "Button control | Button mode: exclusive and memory (selected in operation)",
      "Memories | Memory 1: AUX antenna: none, T/R: no, RX combination: 1+2+3, TX combination: 1+2+3",
      "Info panel / Exclusive/toggle mode | Display TX and RX combinations in two lines: no (greyed out)",
      "Info panel / Memory mode | Memory 4 description: Memory 4 (greyed out)",
      "Info panel / Memory mode | Button labels: Button 1: MEM1, Button 2: MEM2, Button 3: MEM3, Button 4: MEM4",
  };
  // The streamed line names the missing row when the check fails.
  for (const char* line : expected) EXPECT_TRUE(HasLine(lines, line)) << line;
}

// Codes outside the tables show as the dialog shows them (no selection) with
// the stored code, never clamped to an entry.
TEST(SettingsListing, ValuesOutsideTheTablesShowTheirCode) {
  TConfiguration_Qdr qdr;
  qdr.ResetToDefault();
  // 5 is below the lowest table entry of 26, so the row keeps 5 and adds the range instead of
  // showing 26.
  qdr.SetInhibitTime(5);
  const std::vector<std::string> qdrLines = Lines(TSettingsListing::Rows(qdr));
  EXPECT_TRUE(HasLine(qdrLines, "Hot switch protection | Hot switch protection time (ms): 5 (outside 26-200)"));

  // A mode code without a radio button.
  const auto zel = Loaded<TConfiguration_Zel>("multi_out_mode=04\n");
  // Only the mode key is given, so the rows checked after it keep their defaults: RS232, a greyed
  // baud rate, 26 ms and output 1 on 160m.
  const std::vector<std::string> zelLines = Lines(TSettingsListing::Rows(zel));
  EXPECT_TRUE(HasLine(zelLines,
                      "Special | Disable any special function on the multifunctional output: yes "
                      "[stored code 04 has no entry]"));
  EXPECT_TRUE(HasLine(zelLines, "Band data source | RIG interface: RS232"));
  EXPECT_TRUE(HasLine(zelLines, "Band data source | Baud rate: (greyed out)"));
  EXPECT_TRUE(HasLine(zelLines, "CW & PTT | Hot switch protection time (ms): 26"));
  EXPECT_TRUE(HasLine(zelLines, "Outputs | 160m: none; 1"));
}

TEST(SettingsListing, SplitBandsNameTheirRowsOfOutputs) {
  // 160m split by frequency: output 1 below the split, 5 above it.
  const auto zel = Loaded<TConfiguration_Zel>("split_mask=0001\n[out_vectors]\n160m.sub1=0010\n");
  const std::vector<std::string> lines = Lines(TSettingsListing::Rows(zel));
  EXPECT_TRUE(HasLine(lines, "Outputs | 160m: split by FRQ; lo 1; hi 5"));
  // The unsplit band keeps the plain "none; output" form, so the split of 160m does not shift the
  // next band's row.
  EXPECT_TRUE(HasLine(lines, "Outputs | 80m: none; 2"));
}

TEST(SettingsListing, DiffNamesTheSettingsThatDifferAndNothingWhenEqual) {
  TConfiguration_Qdr before;
  before.ResetToDefault();
  TConfiguration_Qdr after = before;
  // A plain copy must compare equal, with no settings and no stored values listed.
  EXPECT_TRUE(CompareConfigurations(before, after).Equal());

  after.SetInhibitTime(64);
  after.SetPttOutInsteadOfInh(false);
  const TConfigurationDiff diff = CompareConfigurations(before, after);
  // One entry for each changed setting, holding its label and both texts as the dialog would show
  // them.
  ASSERT_EQ(diff.settings.size(), 2u);
  EXPECT_EQ(diff.settings[0].label, "Hot switch protection time (ms):");
  EXPECT_EQ(diff.settings[0].before, "26");
  EXPECT_EQ(diff.settings[0].after, "64");
  EXPECT_EQ(diff.settings[1].label, "PTT out instead of INH");
  EXPECT_EQ(diff.settings[1].before, "yes");
  EXPECT_EQ(diff.settings[1].after, "no");
  // Both changes are visible as settings, so nothing is left over in the stored-values part.
  EXPECT_TRUE(diff.stored.empty());
}

// A stored value that no setting shows still makes the configurations differ.
TEST(SettingsListing, DiffListsStoredValuesThatNoSettingShows) {
  TConfiguration_Zel before;
  before.ResetToDefault();
  TConfiguration_Zel after = before;
  // The row text is unchanged, so only the stored-values part can catch the difference.
  after.SetLowBandBoundary(0, before.GetLowBandBoundary(0) + 1);  // below the whole kHz shown
  const TConfigurationDiff diff = CompareConfigurations(before, after);
  // Equal() is false even though no setting differs, because the stored part is not empty.
  EXPECT_FALSE(diff.Equal());
  EXPECT_TRUE(diff.settings.empty());
  EXPECT_FALSE(diff.stored.empty());
}

TEST(DeviceCommands, AFailedWriteSaysHowFarItGot) {
  using Commands = TDeviceCommands;
  // One failure text, whether the port failed to open, and the stage the write is expected to have
  // reached.
  struct TCase {
    const char* error;
    bool portNotOpened;
    Commands::TWriteStage stage;
  };
  // A failed open and a failed type or version check send nothing; "No answer" while writing
  // leaves the write unconfirmed; a failed restart means the data was written.
  const TCase cases[] = {
      {"Can't open \\\\.\\COM7: No such file or directory\n", true, Commands::TWriteStage::NOTHING_SENT},
      {"Writing to device unsuccessful\nSelected device is not of the same type as connected device.\n"
       "Select correct device or port. Or connect intended device.",
       false, Commands::TWriteStage::NOTHING_SENT},
      {"Writing to device unsuccessful\nCannot get version information from device.", false,
       Commands::TWriteStage::NOTHING_SENT},
      {"Writing to device unsuccessful\nNo answer from device", false, Commands::TWriteStage::NOT_CONFIRMED},
      {"Restarting of device application unsuccessful\nNo answer from device", false,
       Commands::TWriteStage::WRITTEN_NO_RESTART},
  };
  for (const TCase& c : cases) {
    // Only the error text and the open flag are set, so the stage is decided from these two alone.
    Commands::TOutcome outcome;
    outcome.error = c.error;
    outcome.portNotOpened = c.portNotOpened;
    EXPECT_EQ(Commands::StageOfFailedWrite(outcome), c.stage) << c.error;
  }
}

TEST(DeviceCommands, TheProgressTextsOfAnUpgrade) {
  // The first version adds a version text after the device name; the second shows the name alone.
  EXPECT_EQ(TDeviceCommands::LoadingFirmwareMessage(TNewVersion(2, 0, 0, 0x81, 2)), "Loading firmware Qdr v2.1 beta ...");
  EXPECT_EQ(TDeviceCommands::LoadingFirmwareMessage(TNewVersion(1, 0, 0, 0, 0)), "Loading firmware Zel ...");
  // 199 of 200 is 99.5 percent, which is given as 99, so 100 shows only when every step is done.
  EXPECT_EQ(TDeviceCommands::ProgressPercent(199, 200), 99);
  EXPECT_EQ(TDeviceCommands::ProgressPercent(200, 200), 100);
  // A total of zero gives 0 instead of dividing by zero.
  EXPECT_EQ(TDeviceCommands::ProgressPercent(1, 0), 0);
}
