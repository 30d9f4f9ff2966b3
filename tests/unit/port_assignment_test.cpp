// Assigning serial devices to ports in the port map: atomic replacement, the
// user's own files left alone unless asked, clear texts for a folder that
// cannot be written, what a port leads to and the choices offered; and one
// assignment used by a real read through the port name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Qdr_device.h"
#include "fake_dev_tree.h"
#include "port_assignment.h"
#include "serial_port.h"
#include "simulated_stack_switch.h"

namespace {

namespace fs = std::filesystem;

// A stable device name that SetUp points at ttyUSB0; the captions expected below are the lister's
// rendering of it, with the plain device name in brackets.
const char* const FTDI = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";

// Puts the error number into errno and returns what TComPort::LastErrorMsg then reports, so
// expected messages carry the same system wording as those of the code under test.
wxString SystemText(int error) {
  errno = error;
  return TComPort::LastErrorMsg();
}

// Reads the whole file into a string; a file that cannot be opened gives an empty string, not an
// error.
std::string FileContent(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Directory order is unspecified, but the tests only compare against one-name lists, so order
// never matters; the iterator throws if the folder is missing.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// tree is declared first, so it exists before folder and lister are built from tree.Root() and
// tree.Roots(); moving it below them would use an unconstructed tree.
class PortAssignmentTest : public ::testing::Test {
 protected:
  // ttyUSB0 is reached both by its own name and through a stable name with a relative target,
  // while ttyACM0 has no stable name.
  void SetUp() override {
    tree.AddDevice("ttyUSB0", "/dev/zero");
    tree.AddDevice("ttyACM0", "/dev/null");
    tree.AddStableName(FTDI, "../../ttyUSB0");
  }

  std::string Entry(int number) const { return folder + "/COM" + std::to_string(number); }
  std::string LinkOf(int number) const { return fs::read_symlink(Entry(number)).string(); }

  FakeDevTree tree;
  // Not created by the fixture: tests that write into it by hand create it first, the others leave
  // that to Assign.
  const std::string folder = tree.Root() + "/ports";
  const TSerialDeviceLister lister{tree.Roots()};
};

TEST_F(PortAssignmentTest, AssignCreatesTheFolderAndReplacesTheLinkLeavingNothingBehind) {
  const TPortAssignment com3(3, wxString(folder));
  EXPECT_EQ(com3.Read().kind, TPortEntryKind::NONE);
  ASSERT_EQ(com3.Assign(wxString(tree.StablePath(FTDI))), "");
  EXPECT_EQ(LinkOf(3), tree.StablePath(FTDI));
  // A second Assign without a kind replaces the existing link instead of refusing it.
  ASSERT_EQ(com3.Assign(wxString(tree.DevPath("ttyACM0"))), "");
  EXPECT_EQ(LinkOf(3), tree.DevPath("ttyACM0"));
  const TPortEntry entry = com3.Read();
  EXPECT_EQ(entry.kind, TPortEntryKind::LINK);
  EXPECT_EQ(entry.path, wxString(Entry(3)));
  EXPECT_EQ(entry.target, wxString(tree.DevPath("ttyACM0")));
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"COM3"});  // no temporary left
}

TEST_F(PortAssignmentTest, RelativeLinkTargetsAreReadFromTheEntrysFolder) {
  fs::create_directories(folder);
  fs::create_symlink("../dev/ttyACM0", Entry(5));
  // folder is root + "/ports", so "../dev/ttyACM0" taken from the entry's folder is root +
  // "/dev/ttyACM0", which must equal the tree's path for ttyACM0.
  EXPECT_EQ(TPortAssignment(5, wxString(folder)).Read().target, wxString(tree.DevPath("ttyACM0")));
}

TEST_F(PortAssignmentTest, TheUsersOwnFileIsReplacedOrRemovedOnlyWhenAskedTo) {
  fs::create_directories(folder);
  std::ofstream(Entry(4)) << "my notes\n";
  const TPortAssignment com4(4, wxString(folder));
  EXPECT_EQ(com4.Read().kind, TPortEntryKind::OTHER);
  // Without a kind, Assign and Remove both refuse a non-link with this text, and the checks below
  // show the file and the folder unchanged.
  const wxString refusal = wxString(Entry(4)) + " is not a link; it was left as it is.\n";
  EXPECT_EQ(com4.Assign(wxString(tree.StablePath(FTDI))), refusal);
  EXPECT_EQ(com4.Remove(), refusal);
  EXPECT_EQ(FileContent(Entry(4)), "my notes\n");
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"COM4"});

  // Passing OTHER states that the caller saw this file, so the same Assign now replaces it.
  ASSERT_EQ(com4.Assign(wxString(tree.StablePath(FTDI)), TPortEntryKind::OTHER), "");
  EXPECT_EQ(LinkOf(4), tree.StablePath(FTDI));

  std::ofstream(Entry(6)) << "x";
  EXPECT_EQ(TPortAssignment(6, wxString(folder)).Remove(TPortEntryKind::OTHER), "");
  // symlink_status does not follow links, so this holds only if the entry itself is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Entry(6))));
}

TEST_F(PortAssignmentTest, RemoveTakesTheLinkAwayAndAMissingEntryIsNoFault) {
  const TPortAssignment com2(2, wxString(folder));
  EXPECT_EQ(com2.Remove(), "");
  ASSERT_EQ(com2.Assign(wxString(tree.StablePath(FTDI))), "");
  EXPECT_EQ(com2.Remove(), "");
  EXPECT_EQ(com2.Read().kind, TPortEntryKind::NONE);
}

TEST_F(PortAssignmentTest, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
  // A file where the folder should be: refused even for root.
  std::ofstream(tree.Root() + "/blocked") << "x";
  // The parent of this folder is a regular file, so creating it fails with ENOTDIR, named after
  // the folder.
  const std::string blocked = tree.Root() + "/blocked/ports";
  EXPECT_EQ(TPortAssignment(3, wxString(blocked)).Assign(wxString(tree.StablePath(FTDI))),
            "The port map folder " + wxString(blocked) + " cannot be written: " + SystemText(ENOTDIR) + "\n");

  // A directory where the entry should be cannot be replaced by a link.
  fs::create_directories(Entry(7));
  // Even with OTHER allowed, a directory at the entry cannot be replaced by a link; the message
  // names the entry and EISDIR.
  EXPECT_EQ(TPortAssignment(7, wxString(folder)).Assign(wxString(tree.StablePath(FTDI)), TPortEntryKind::OTHER),
            "The port map entry " + wxString(Entry(7)) + " cannot be replaced: " + SystemText(EISDIR) + "\n");
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"COM7"});

  if (geteuid() != 0) {  // root writes into read-only folders
    // Read and search but no write on the map folder, so Assign cannot create anything there and
    // reports EACCES.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(TPortAssignment(3, wxString(folder)).Assign(wxString(tree.StablePath(FTDI))),
              "The port map folder " + wxString(folder) + " cannot be written: " + SystemText(EACCES) + "\n");
    fs::permissions(folder, fs::perms::owner_all);
  }
}

TEST_F(PortAssignmentTest, DescribesWhatThePortLeadsTo) {
  fs::create_directories(folder);
  fs::create_symlink(tree.StablePath(FTDI), Entry(1));
  fs::create_symlink(tree.StablePath("usb-Gone_Adapter_99-if00-port0"), Entry(2));
  fs::create_symlink(tree.DevPath("ttyACM0"), Entry(3));
  std::ofstream(Entry(4)) << "x";
  // One entry per kind: a link to a present stable name, a dangling link to a name never added, a
  // direct device link, a regular file, and nothing at COM5.
  const struct {
    int number;
    std::string text;
  } cases[] = {
      {1, "COM1 \u2192 FTDI FT232R USB UART (ttyUSB0)"},
      {2, "COM2 \u2192 Gone Adapter (missing)"},
      {3, "COM3 \u2192 ttyACM0"},
      {4, "COM4 \u2192 " + Entry(4) + " (not a link)"},
      {5, "COM5 \u2192 nothing assigned"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPortAssignment(c.number, wxString(folder)).Describe(lister), wxString::FromUTF8(c.text));
}

TEST_F(PortAssignmentTest, ChoicesMarkTheCurrentDeviceAndKeepAMissingOne) {
  const TPortAssignment com3(3, wxString(folder));
  std::vector<TPortChoice> choices = com3.Choices(lister);
  ASSERT_EQ(choices.size(), 2u);  // ttyUSB0 is reached through its stable name
  EXPECT_EQ(choices[0].device.Caption(), "FTDI FT232R USB UART (ttyUSB0)");
  EXPECT_EQ(choices[1].device.Caption(), "ttyACM0");
  EXPECT_FALSE(choices[0].current || choices[1].current);

  ASSERT_EQ(com3.Assign(wxString(tree.DevPath("ttyACM0"))), "");
  choices = com3.Choices(lister);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_FALSE(choices[0].current);
  // COM3 leads straight to ttyACM0, so that choice is current though it was assigned by device
  // path.
  EXPECT_TRUE(choices[1].current);

  // The adapter is unplugged: udev takes its stable name away.
  ASSERT_EQ(com3.Assign(wxString(tree.StablePath(FTDI))), "");
  tree.RemoveStableName(FTDI);
  choices = com3.Choices(lister);
  // The dangling stable name stays as a third choice, first, current and shown as missing;
  // ttyUSB0, no longer reached through a stable name, is offered under its own name.
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].device.Caption(), "FTDI FT232R USB UART (missing)");
  EXPECT_TRUE(choices[0].current);
  EXPECT_EQ(choices[1].device.Caption(), "ttyACM0");
  EXPECT_EQ(choices[2].device.Caption(), "ttyUSB0");
}

// The dialog looked at the entry; before it wrote, something else was put
// there. Whatever came meanwhile stays as it is, and no temporary is left.
struct RaceCase {
  const char* name;
  bool linkBefore;  // the entry the dialog saw: a link, or nothing
  enum { FILE, FOLDER, LINK } meanwhile;
  bool remove;  // Remove instead of Assign
  const char* message;  // after the entry's path
};

// The FOLDER cases leave the message empty because the test builds the EISDIR text itself; a file
// is refused as not a link whether or not a link was seen.
const RaceCase RACES[] = {
    {"AFileWhereNothingWas", false, RaceCase::FILE, false, " is not a link; it was left as it is.\n"},
    {"ALinkWhereNothingWas", false, RaceCase::LINK, false,
     " was changed by another program meanwhile; it was left as it is.\n"},
    {"AFileInPlaceOfTheLink", true, RaceCase::FILE, false, " is not a link; it was left as it is.\n"},
    {"AFolderInPlaceOfTheLink", true, RaceCase::FOLDER, false, ""},
    {"RemoveFindsAFile", true, RaceCase::FILE, true, " is not a link; it was left as it is.\n"},
    {"RemoveFindsAFolder", true, RaceCase::FOLDER, true, ""},
};

class PortAssignmentRaceTest : public PortAssignmentTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(PortAssignmentRaceTest, WhatAppearedBetweenTheLookAndTheWriteStays) {
  const RaceCase& c = GetParam();
  fs::create_directories(folder);
  if (c.linkBefore) fs::create_symlink(tree.DevPath("ttyACM0"), Entry(3));
  const TPortAssignment com3(3, wxString(folder));
  const TPortEntry seen = com3.Read();  // the dialog's look

  // Taking the seen link away lets the new object take its name, as if another program replaced it
  // after the look.
  if (c.linkBefore) fs::remove(Entry(3));
  switch (c.meanwhile) {
    case RaceCase::FILE: std::ofstream(Entry(3)) << "my notes\n"; break;
    case RaceCase::FOLDER: fs::create_directory(Entry(3)); std::ofstream(Entry(3) + "/inside") << "kept"; break;
    case RaceCase::LINK: fs::create_symlink("/dev/zarvelin-other-program", Entry(3)); break;
  }

  // seen.kind tells Assign and Remove what was seen, so they can tell a change made meanwhile from
  // it.
  const wxString result = c.remove ? com3.Remove(seen.kind)
                                   : com3.Assign(wxString(tree.StablePath(FTDI)), seen.kind);
  wxString expected = wxString(Entry(3)) + c.message;
  if (c.meanwhile == RaceCase::FOLDER)
    expected = "The port map entry " + wxString(Entry(3)) +
               (c.remove ? " cannot be removed: " : " cannot be replaced: ") + SystemText(EISDIR) + "\n";
  EXPECT_EQ(result, expected);
  switch (c.meanwhile) {
    case RaceCase::FILE: EXPECT_EQ(FileContent(Entry(3)), "my notes\n"); break;
    case RaceCase::FOLDER: EXPECT_EQ(FileContent(Entry(3) + "/inside"), "kept"); break;
    case RaceCase::LINK: EXPECT_EQ(LinkOf(3), "/dev/zarvelin-other-program"); break;
  }
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"COM3"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PortAssignmentRaceTest, ::testing::ValuesIn(RACES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortAssignmentTest, TheFoldersItMakesAreTheUsersAlone) {
  const std::string nested = tree.Root() + "/config/Zarvelin/ports";
  ASSERT_EQ(TPortAssignment(3, wxString(nested)).Assign(wxString(tree.StablePath(FTDI))), "");
  // Masking with perms::all drops the special bits; each created folder must give everything to
  // the owner and nothing to group or others.
  for (const std::string& made : {tree.Root() + "/config", tree.Root() + "/config/Zarvelin", nested})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
}

// A simulated stack switch behind a stable name, assigned to COM4 and read through COM4.
TEST(PortAssignmentEndToEndTest, ReadsTheConfigurationThroughTheAssignedPort) {
  SimulatedStackSwitch device;
  ASSERT_EQ(device.SetupError(), "");
  FakeDevTree tree;
  const std::string stable = "usb-Zarvelin_Quadrix_0A01-if00-port0";
  // The stable name's target is the device's slave path, so COM4 reaches the simulated device
  // through two links, as with a real adapter.
  tree.AddStableName(stable, device.SlavePath());

  TConfiguration_Qdr stored;
  stored.SetCallSign(wxString("OK1XYZ"));
  TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(stored);
  device.SetConfig(0, std::vector<uint8_t>(query.ConfigBytes(),
                                           query.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE));

  // No folder given, so the default one is used; the read below opens COM4 by port name and finds
  // the link only if that is the folder the name is looked up in.
  const TPortAssignment com4(4);
  ASSERT_EQ(com4.Assign(wxString(tree.StablePath(stable))), "");
  TConfiguration_Qdr read;
  TProtocol_Qdr protocol;
  EXPECT_EQ(protocol.ReadCfgFromDevice("\\\\.\\COM4", &read), "");
  EXPECT_EQ(read.GetStrCallSign(), "OK1XYZ      ");
  EXPECT_EQ(com4.Remove(), "");
}

}  // namespace
