// The Linux pieces: settings store, running marker, updater, web pages, about box.
#include <sys/stat.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textfile.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "gui_test_support.h"
#include "running_marker.h"
#include "settings_store.h"

namespace {

// Sets an environment variable for one scope.
class TScopedEnv {
 public:
  // Records whether the variable was set and its old value, so that the destructor can restore it.
  TScopedEnv(const wxString& name, const wxString& value) : name(name) {
    had = wxGetEnv(name, &old);
    wxSetEnv(name, value);
  }
  ~TScopedEnv() {
    // Restores the old value if there was one and unsets the variable otherwise, so a variable
    // that was unset does not come back as an empty one.
    if (had)
      wxSetEnv(name, old);
    else
      wxUnsetEnv(name);
  }

 private:
  wxString name;
  wxString old;
  bool had = false;
};

void WriteExecutable(const wxString& path, const wxString& text) {
  // Writes the text as UTF-8 through a temporary stream, which is closed at the end of the
  // statement and so before chmod makes the file executable.
  wxFFileOutputStream(path).Write(text.utf8_str().data(), text.utf8_str().length());
  chmod(path.fn_str(), 0755);
}

}  // namespace

// An absolute XDG_CONFIG_HOME is used as given; for the machine file, the relative entry in
// XDG_CONFIG_DIRS is skipped and the first absolute one is taken.
TEST(SettingsStoreTest, TheStoreLivesInTheXdgFoldersUnderVendorAndProgram) {
  const TSettingsStore store("Zarvelin", "jastel");
  {
    TScopedEnv config("XDG_CONFIG_HOME", "/srv/cfg");
    TScopedEnv dirs("XDG_CONFIG_DIRS", "relative:/opt/xdg:/etc/xdg");
    EXPECT_EQ(store.UserFilePath(), "/srv/cfg/Zarvelin/jastel.conf");
    EXPECT_EQ(store.MachineFilePath(), "/opt/xdg/Zarvelin/jastel.conf");
  }
  {
    // A relative home falls back to ~/.config, and an empty folder list falls back to /etc/xdg.
    TScopedEnv config("XDG_CONFIG_HOME", "not/absolute");
    TScopedEnv dirs("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(store.UserFilePath(), wxGetHomeDir() + "/.config/Zarvelin/jastel.conf");
    EXPECT_EQ(store.MachineFilePath(), "/etc/xdg/Zarvelin/jastel.conf");
  }
}

using MachineWideSettingsTest = ConfiguratorTest;

TEST_F(MachineWideSettingsTest, MachineWideValuesApplyUntilTheUserHasHisOwn) {
  CloseConfigurator();
  // Without a user file, only the machine-wide file can supply values at start.
  wxRemoveFile(SettingsFilePath());
  const wxString machine = TSettingsStore("Zarvelin", "jastel").MachineFilePath();
  wxFileName::Mkdir(wxFileName(machine).GetPath(), 0755, wxPATH_MKDIR_FULL);
  {
    wxFileConfig file(wxString(), wxString(), machine, wxString(), wxCONFIG_USE_LOCAL_FILE);
    file.Write("currentPortIndex", 6L);
    file.Write("dataDirectory", "/srv/zarvelin");
    ASSERT_TRUE(file.Flush());
  }
  // The line count taken now is compared after the run to show the program never wrote to the
  // machine file.
  wxTextFile before(machine);
  before.Open();
  const size_t machineLines = before.GetLineCount();

  StartConfigurator();
  EXPECT_EQ(frame->GetCurrentPortIndex(), 6);
  EXPECT_EQ(frame->GetDataDirectory(), "/srv/zarvelin");
  // The user's own choice is stored for them and overrides the machine-wide port after the
  // restart.
  SendCommand(frame, ID_SELECT_PORT + 2);
  Restart();
  EXPECT_EQ(frame->GetCurrentPortIndex(), 2);
  wxTextFile after(machine);
  after.Open();
  EXPECT_EQ(after.GetLineCount(), machineLines) << "the machine-wide file is only read";
  wxRemoveFile(machine);
}

TEST(RunningMarkerTest, EveryCopyHoldsTheMarkerAndNoneKeepsAnotherOut) {
  EXPECT_FALSE(TRunningMarker::IsRunning("pomrikTestMarker"));
  {
    TRunningMarker first("pomrikTestMarker");
    // The marker is not exclusive: both copies hold it at once.
    TRunningMarker second("pomrikTestMarker");  // a second copy starts all the same
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(second.IsHeld());
    EXPECT_TRUE(TRunningMarker::IsRunning("pomrikTestMarker"));
  }
  // Once both copies are destroyed, the marker is released.
  EXPECT_FALSE(TRunningMarker::IsRunning("pomrikTestMarker"));
  EXPECT_TRUE(TRunningMarker::PathOf("x").StartsWith(wxString(getenv("XDG_RUNTIME_DIR")) + "/Zarvelin/"));
  // The running configurator holds its own marker.
  EXPECT_TRUE(TRunningMarker::IsRunning(TApp::RUNNING_MARKER_NAME));
}

using HelpMenuTest = ConfiguratorTest;

TEST_F(HelpMenuTest, AMissingUpdaterIsReportedAndNothingElseIsStarted) {
  ASSERT_FALSE(wxFileExists(TMainFrame::UpdaterPath()));
  // A program of that name on the search path must not be taken instead.
  const wxString bin = HomeFolder() + "/bin";
  wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
  const wxString trap = HomeFolder() + "/decoy-ran";
  // A decoy script on PATH that leaves the trap file behind if it is ever run.
  WriteExecutable(bin + "/jastelUpdater", "#!/bin/sh\ntouch '" + trap + "'\n");
  wxString path;
  wxGetEnv("PATH", &path);
  TScopedEnv searchPath("PATH", bin + ":" + path);

  wxTEST_DIALOG(SendCommand(frame, ID_UPDATE_CONFIGURATOR),
                ExpectMessage("Update Configurator", "Cannot start jastelUpdater."));
  EXPECT_FALSE(wxFileExists(trap));
}

// "Update Configurator" is always in the Help menu; a copy without an updater
// beside it (one installed from a package) shows it greyed.
TEST_F(HelpMenuTest, UpdateConfiguratorIsEnabledOnlyWithAnUpdaterBesideTheProgram) {
  ASSERT_FALSE(wxFileExists(TMainFrame::UpdaterPath()));
  // Finds the item at position 3 of the Help menu and checks that it is the Update item before its
  // state is read.
  auto updateItem = [this] {
    const wxMenu* help = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("&Help"));
    const wxMenuItem* item = help->FindItemByPosition(3);
    EXPECT_EQ(item->GetId(), 1302);
    EXPECT_EQ(item->GetItemLabel(), "&Update Configurator");
    EXPECT_EQ(item->GetHelp(), "Download and install latest configurator version");
    return item;
  };
  EXPECT_FALSE(updateItem()->IsEnabled());

  const wxString updater = TMainFrame::UpdaterPath();
  // The item's state is settled at start-up, hence the restart. The updater is removed right away
  // so that later tests find none.
  WriteExecutable(updater, "#!/bin/sh\nexit 0\n");
  Restart();
  wxRemoveFile(updater);
  EXPECT_TRUE(updateItem()->IsEnabled());

  // A file there that may not be run is no updater.
  wxFFileOutputStream(updater).Write("#!/bin/sh\n", 10);
  Restart();
  wxRemoveFile(updater);
  EXPECT_FALSE(updateItem()->IsEnabled());
}

TEST_F(HelpMenuTest, TheUpdaterBesideTheProgramIsStartedByItsAbsolutePath) {
  const wxString updater = TMainFrame::UpdaterPath();
  EXPECT_TRUE(wxIsAbsolutePath(updater));
  EXPECT_EQ(wxFileName(updater).GetFullName(), "jastelUpdater");
  const wxString ran = HomeFolder() + "/updater-ran";
  // The script writes its $0 and its argument count to a ".part" file and then renames it, so the
  // waiting test never reads a half-written file.
  WriteExecutable(updater, "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > '" + ran + ".part'\nmv '" + ran +
                               ".part' '" + ran + "'\n");
  SendCommand(frame, ID_UPDATE_CONFIGURATOR);  // no box: it started
  const bool started = WaitFor([&ran] { return wxFileExists(ran); }, 10000);
  wxRemoveFile(updater);
  ASSERT_TRUE(started);
  wxTextFile file(ran);
  ASSERT_TRUE(file.Open());
  // $0 equals the absolute updater path, and the script got no arguments.
  EXPECT_EQ(file.GetFirstLine(), updater + "|0");
}

TEST_F(HelpMenuTest, WebAddressesAreBuildSettingsAndAnEmptyOneIsReported) {
  EXPECT_EQ(TMainFrame::GetUrl(ID_HOME_PAGE), JASTEL_HOME_PAGE_URL);
  EXPECT_EQ(TMainFrame::GetUrl(ID_DOWNLOAD_PAGE), JASTEL_DOWNLOAD_PAGE_URL);
  EXPECT_NE(TMainFrame::GetUrl(ID_HOME_PAGE), TMainFrame::GetUrl(ID_DOWNLOAD_PAGE));
  EXPECT_EQ(TMainFrame::GetUrl(ID_UPDATE_CONFIGURATOR), "");
  // Opening an empty address reports it in an error box.
  wxTEST_DIALOG(frame->OpenUrl(TMainFrame::GetUrl(0)), ExpectMessage("Error", "Cannot open URL ''"));
}

TEST_F(HelpMenuTest, AWebLinkThatCannotBeOpenedIsReportedInOneBox) {
  // No browser and no opener can be found, and no program knows the scheme.
  const wxString empty = HomeFolder() + "/empty-bin";
  wxFileName::Mkdir(empty, 0700, wxPATH_MKDIR_FULL);
  TScopedEnv searchPath("PATH", empty);
  TScopedEnv browser("BROWSER", wxString());
  const wxString url = "zarvelin-no-such-scheme:page";
  // Any message the toolkit logged would come up as a second box here.
  wxTEST_DIALOG(frame->OpenUrl(url); wxLog::FlushActive(); YieldEvents(),
                ExpectMessage("Error", "Cannot open URL '" + url + "'"));
}

TEST_F(HelpMenuTest, TheAboutBoxNamesProgramAndVersion) {
  wxTEST_DIALOG(SendCommand(frame, wxID_ABOUT),
                ExpectMessage("About Zarvelin Device Configurator",
                              "Zarvelin Device Configurator\nversion 5.3.0.211 (Feb 13 2008)\n", false));
}
