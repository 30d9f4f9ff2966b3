// The configuration commands: reset, files, the rig warning and device errors.
#include <errno.h>
#include <fnmatch.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>

#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include "Qdr_device_page.h"
#include "busy_notice.h"
#include "gui_test_support.h"
#include "qdr_summary_texts.h"

namespace {

class ConfigurationCommandsTest : public ConfiguratorTest {
 protected:
  void SetUp() override {
    ConfiguratorTest::SetUp();
    // The dynamic_casts in the helpers below assume the current device is a TDevice_Qdr, so this
    // selection must come before any test calls them; with another device the reference casts
    // would throw std::bad_cast.
    SendCommand(frame, ID_SELECT_DEVICE + 1);
  }
  TDevice_Qdr& StackSwitch() { return dynamic_cast<TDevice_Qdr&>(frame->CurrentDevice()); }
  TConfiguration_Qdr& Configuration() { return *StackSwitch().GetConfiguration_Qdr(); }
  TDevicePanel_Qdr& Page() { return dynamic_cast<TDevicePanel_Qdr&>(*StackSwitch().GetDevicePanel()); }
  // Field 1 of the status bar holds the device mark: "Configuration read from the device" after
  // SetJustRead, "Configuration written to the device" after SetJustWritten, and empty after a
  // reset or a load.
  wxString StatusLine() { return frame->GetStatusBar()->GetStatusText(1); }
  // COM30 leads nowhere: the port map's entry points at a missing device.
  void SelectDeadPort() {
    // The port map is looked up under XDG_CONFIG_HOME as this process sees it, so the link has to
    // be made there for the frame to find it.
    const wxString ports = wxString(getenv("XDG_CONFIG_HOME")) + "/Zarvelin/ports";
    wxFileName::Mkdir(ports, 0700, wxPATH_MKDIR_FULL);
    // A link left by an earlier test would make symlink fail with EEXIST. NO_FOLLOW is needed
    // because the link dangles, and a followed check would not find it.
    if (wxFileName::Exists(ports + "/COM30", wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
      wxRemoveFile(ports + "/COM30");
    // The target does not exist, so opening COM30 fails and the command ends with the "Can't open"
    // error instead of reaching a device.
    ASSERT_EQ(symlink("/dev/zarvelin-no-such-device", (ports + "/COM30").fn_str()), 0);
    // Counting from COM1 at offset 0, offset 29 selects COM30, the port just linked.
    SendCommand(frame, ID_SELECT_PORT + 29);
  }
};

}  // namespace

TEST_F(ConfigurationCommandsTest, ResetGoesBackToDefaultsAndClearsTheStatusLine) {
  Configuration().SetStackType(TARNIS_FOUR_SQUARE);
  Configuration().SetCallSign(wxString("OK1XYZ"));
  // Only UpdateControls carries the just-read mark into the status line, so the first expectation
  // proves the line was set before the reset clears it.
  Configuration().SetJustRead();
  StackSwitch().UpdateControls();
  EXPECT_EQ(StatusLine(), "Configuration read from the device");

  SendCommand(frame, ID_RESET_CFG);

  // Trim is needed because the call sign is stored padded. The summary below shows "OK1ABC" as 6
  // letters plus 6 spaces, 12 characters in all.
  EXPECT_EQ(Configuration().GetStackType(), ORVEL_STACK_SELECTOR);
  EXPECT_EQ(Configuration().GetStrCallSign().Trim(), "");
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Orvel Stack Selector");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::FRESH);
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(ConfigurationCommandsTest, SaveAndLoadRoundTripAndTheFolderIsRemembered) {
  const wxString folder = HomeFolder() + "/station";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/contest.Qdr";
  Configuration().SetStackType(QUENDA_S2_STACK);
  Configuration().SetCallSign(wxString("OK1ABC"));
  // This copy is taken before the reset, so the call sign compared after the load is the one that
  // went into the file.
  const TConfiguration_Qdr saved = Configuration();

  ExpectFile::TProposal first;
  // wxTEST_DIALOG runs the command and answers the file dialog with `path`, recording in `first`
  // what the dialog proposed.
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(path, &first));
  EXPECT_EQ(first.title, "Save configuration file");
  // The first filter's pattern gives each letter of the extension in both cases, so contest.QDR or
  // contest.qdr match too. The second pattern is a bare '*'.
  EXPECT_EQ(first.wildcard, "Quadrix configuration file (*.Qdr)|*.[qQ][dD][rR]|Any file (*.*)|*");
  EXPECT_TRUE(first.style & wxFD_OVERWRITE_PROMPT);
  ASSERT_TRUE(wxFileExists(path));
  // The file is read back with wxFileConfig, not through the program's loader. stack_type is
  // stored in hex, and 0 is the value returned when the key is missing.
  wxFileConfig file(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
  EXPECT_EQ(TConfigExtension::ReadHex(&file, "stack_type", uint8_t(0)), QUENDA_S2_STACK);
  // Only the key's presence is checked, not its value; SetJustRead was never called in this test.
  EXPECT_TRUE(file.HasEntry("configurator_extra/just_read"));

  SendCommand(frame, ID_RESET_CFG);
  ASSERT_EQ(Configuration().GetStackType(), ORVEL_STACK_SELECTOR);

  ExpectFile::TProposal second;
  // After the save, the load dialog proposes the folder and bare name of the file just written.
  // FILE_MUST_EXIST keeps the dialog from returning a new name.
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(path, &second));
  EXPECT_EQ(second.title, "Load configuration file");
  EXPECT_EQ(second.folder, folder);
  EXPECT_EQ(second.name, "contest.Qdr");
  EXPECT_TRUE(second.style & wxFD_FILE_MUST_EXIST);
  EXPECT_EQ(Configuration().GetStackType(), QUENDA_S2_STACK);
  EXPECT_EQ(Configuration().GetStrCallSign(), saved.GetStrCallSign());
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Quenda Yagi Stack S2");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::QuendaS2("OK1ABC      "));

  // Restart() must not lose the remembered folder. The third dialog is cancelled, so nothing is
  // loaded.
  Restart();  // the folder survives the restart too
  ExpectFile::TProposal third;
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(path, &third, wxID_CANCEL));
  EXPECT_EQ(third.folder, folder);
  EXPECT_EQ(third.name, "contest.Qdr");
}

TEST_F(ConfigurationCommandsTest, LoadingClearsTheJustReadMark) {
  const wxString path = HomeFolder() + "/marks.Qdr";
  // The defaults are saved first so that the load below has a readable file.
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(path));
  Configuration().SetJustRead();
  StackSwitch().UpdateControls();
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(path));
  EXPECT_FALSE(Configuration().IsJustRead());
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(ConfigurationCommandsTest, ANameTypedWithoutExtensionGetsTheKindsOne) {
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(HomeFolder() + "/plain"));
  EXPECT_TRUE(wxFileExists(HomeFolder() + "/plain.Qdr"));
  EXPECT_FALSE(wxFileExists(HomeFolder() + "/plain"));
  EXPECT_EQ(StackSwitch().GetLastCfgFileName(), HomeFolder() + "/plain.Qdr");

  // Replacing a file under the added extension is asked for; "No" keeps it.
  Configuration().SetStackType(SORVIK_STACK);
  // "plain" maps to plain.Qdr, which now exists, so a replace question follows. Answering wxID_NO
  // must keep the earlier ORVEL_STACK_SELECTOR in the file rather than the SORVIK_STACK just set.
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(HomeFolder() + "/plain"),
                ExpectMessage("Save configuration file",
                              "The file " + HomeFolder() + "/plain.Qdr already exists.\n"
                              "Do you want to replace it?",
                              true, wxID_NO));
  wxFileConfig file(wxString(), wxString(), HomeFolder() + "/plain.Qdr", wxString(),
                    wxCONFIG_USE_LOCAL_FILE);
  EXPECT_EQ(TConfigExtension::ReadHex(&file, "stack_type", uint8_t(0)), ORVEL_STACK_SELECTOR);
}

// Each way a save can fail (both stop root too) gives one box with the
// system's reason; nothing is left under the chosen name.
TEST_F(ConfigurationCommandsTest, ASaveThatCannotWriteTheFileSaysWhy) {
  const struct {
    const char* path;  // under the home folder
    int error;
  } cases[] = {{"/no/such/folder/x.Qdr", ENOENT}, {"/a-folder.Qdr", EISDIR}};
  wxFileName::Mkdir(HomeFolder() + "/a-folder.Qdr");
  for (const auto& c : cases) {
    const wxString path = HomeFolder() + c.path;
    SCOPED_TRACE(path);
    // The reason is strerror's text converted with wxConvLibc, so the expected wording follows the
    // current C locale, as the program's own message would.
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(path),
                  ExpectMessage("Error", "Cannot write the configuration file\n" + path + "\n" +
                                             wxString(strerror(c.error), wxConvLibc)));
    EXPECT_FALSE(wxFileExists(path));
  }
  // A failed save must not remove the folder that blocked it. Rmdir then tidies the home folder
  // for later tests.
  EXPECT_TRUE(wxDirExists(HomeFolder() + "/a-folder.Qdr"));
  wxFileName::Rmdir(HomeFolder() + "/a-folder.Qdr");
}

TEST_F(ConfigurationCommandsTest, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  Configuration().SetStackType(SORVIK_STACK);
  Configuration().SetJustRead();
  StackSwitch().UpdateControls();
  const wxString summary = Page().GetSummaryControl()->GetValue();
  // A folder named like a configuration file: it opens, but cannot be read.
  const wxString path = HomeFolder() + "/folder.Qdr";
  // A folder carrying the .Qdr name passes the dialog's must-exist check but cannot be parsed as a
  // configuration file.
  ASSERT_TRUE(wxFileName::Mkdir(path, 0700));
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(path),
                ExpectMessage("Error", "Cannot read the configuration file\n" + path));
  // After the failed load, the stack type, just-read mark, summary and status line all keep the
  // values set above.
  EXPECT_EQ(Configuration().GetStackType(), SORVIK_STACK);
  EXPECT_TRUE(Configuration().IsJustRead());
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), summary);
  EXPECT_EQ(StatusLine(), "Configuration read from the device");
}

TEST_F(ConfigurationCommandsTest, ARememberedNameWithoutExtensionIsProposedWithTheKindsOne) {
  // Saved earlier through "Any file" under a plain name.
  const wxString plain = HomeFolder() + "/station1";
  // SaveToFile is called directly, so no dialog adds the extension, and the file really is named
  // station1.
  ASSERT_TRUE(Configuration().SaveToFile(plain));
  StackSwitch().SetLastCfgFileName(plain);

  ExpectFile::TProposal save;
  // GTK hands the name back with the filter's pattern appended.
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG),
                ExpectFile(HomeFolder() + "/station1.[qQ][dD][rR]", &save));
  EXPECT_EQ(save.name, "station1.Qdr");
  EXPECT_TRUE(wxFileExists(HomeFolder() + "/station1.Qdr"));
  EXPECT_FALSE(wxFileExists(HomeFolder() + "/station1.[qQ][dD][rR]"));
  EXPECT_EQ(StackSwitch().GetLastCfgFileName(), HomeFolder() + "/station1.Qdr");

  // Loading shows every file, so the remembered one can be preselected.
  StackSwitch().SetLastCfgFileName(plain);
  ExpectFile::TProposal load;
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(plain, &load));
  EXPECT_EQ(load.name, "station1");
  // Filter index 1 is "Any file". It is chosen because the remembered name has no .Qdr extension,
  // and otherwise station1 would be hidden by the first filter.
  EXPECT_EQ(load.filterIndex, 1);
  // A remembered file of the kind keeps the kind's filter.
  ExpectFile::TProposal again;
  StackSwitch().SetLastCfgFileName(HomeFolder() + "/station1.Qdr");
  // With a remembered .Qdr name the first, Quadrix filter is proposed. The dialog is cancelled, so
  // the returned path is never used.
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile(plain, &again, wxID_CANCEL));
  EXPECT_EQ(again.filterIndex, 0);
}

TEST_F(ConfigurationCommandsTest, CancelledFileDialogsChangeNothing) {
  Configuration().SetStackType(SORVIK_STACK);
  const wxString summary = Page().GetSummaryControl()->GetValue();
  // This path comes back only together with wxID_CANCEL, so its contents are never read.
  wxTEST_DIALOG(SendCommand(frame, ID_LOAD_CFG), ExpectFile("/etc/hostname", nullptr, wxID_CANCEL));
  wxTEST_DIALOG(SendCommand(frame, ID_SAVE_CFG), ExpectFile(HomeFolder() + "/c.Qdr", nullptr, wxID_CANCEL));
  EXPECT_EQ(Configuration().GetStackType(), SORVIK_STACK);
  // The remembered file name stays empty, which shows that neither cancelled dialog recorded a
  // name.
  EXPECT_EQ(StackSwitch().GetLastCfgFileName(), "");
  EXPECT_FALSE(wxFileExists(HomeFolder() + "/c.Qdr"));
}

TEST(FileFilterTest, PatternsMatchTheKindsFilesInAnyCaseAndAnyFileMatchesEverything) {
  // This test needs no frame; a standalone TDevice_Qdr supplies the filter string.
  TDevice_Qdr device;
  wxArrayString descriptions, patterns;
  // wxParseCommonDialogsFilter splits the "description|pattern|description|pattern" string into
  // two pairs, and the count must be exactly 2.
  ASSERT_EQ(wxParseCommonDialogsFilter(device.GetFileFilter(), descriptions, patterns), 2);
  EXPECT_EQ(descriptions[0], "Quadrix configuration file (*.Qdr)");
  EXPECT_EQ(descriptions[1], "Any file (*.*)");
  struct TCase {
    int pattern;
    const char* name;
    bool matches;
  };
  // "c.Qdr.bak" fails pattern 0 because fnmatch must match the whole name. ".hidden" matches '*'
  // because flags 0 leave out FNM_PERIOD.
  const TCase cases[] = {
      {0, "contest.Qdr", true}, {0, "CONTEST.QDR", true}, {0, "c.qdr", true},
      {0, "c.Zel", false},      {0, "Qdr", false},        {0, "c.Qdr.bak", false},
      {1, "README", true},      {1, "c.Qdr", true},       {1, ".hidden", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(fnmatch(patterns[c.pattern].utf8_str(), c.name, 0) == 0, c.matches)
        << patterns[c.pattern] << " on " << c.name;
  // Each letter is bracketed as [lower upper] and each non-letter is kept as is, so "c1" gives
  // "*.[cC]1".
  EXPECT_EQ(TDevice::AnyCasePattern("Zel"), "*.[zZ][eE][lL]");
  EXPECT_EQ(TDevice::AnyCasePattern("c1"), "*.[cC]1");
}

TEST_F(ConfigurationCommandsTest, TheRigWarningComesBeforeTheFirstExchangeOnly) {
  // firstTime is static and shared by every test in the process. Setting it here makes the warning
  // due again whatever ran before.
  TurnOffRigDlg::firstTime = true;
  SelectDeadPort();
  const wxString cannotOpen = "Can't open";
  // The first exchange shows the warning and then the open error. The write and read that follow
  // show only the error, which proves the warning is not repeated.
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Warning", "Before any communication turn off connected rig!"),
                ExpectMessage("Error", cannotOpen, false));
  wxTEST_DIALOG(SendCommand(frame, ID_WRITE_CFG), ExpectMessage("Error", cannotOpen, false));
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG), ExpectMessage("Error", cannotOpen, false));
}

TEST_F(ConfigurationCommandsTest, AFailedReadLeavesConfigurationPageAndStatusLineAlone) {
  Configuration().SetStackType(QUENDA_R8_ANTENNA_SWITCH);
  Configuration().SetJustWritten();
  StackSwitch().UpdateControls();
  const wxString summary = Page().GetSummaryControl()->GetValue();
  SelectDeadPort();
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG), ExpectMessage("Error", "Can't open", false));
  EXPECT_EQ(Configuration().GetStackType(), QUENDA_R8_ANTENNA_SWITCH);
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), summary);
  EXPECT_EQ(StatusLine(), "Configuration written to the device");
  // WaitFor polls until only the main frame is left among the top-level windows, that is until the
  // busy notice has been destroyed after the error.
  EXPECT_TRUE(WaitFor([] { return wxTopLevelWindows.size() == 1; }))
      << "the busy notice is gone after the error";
}
