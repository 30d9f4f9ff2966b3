// The lines added below a failed open's message: where the port leads and
// what to do, for each kind of failure.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "open_failure_help.h"
#include "port_map.h"

namespace {

// The expected lines below embed this hint verbatim.
const char HINT[] = "\"Assign serial device...\" in the test";

// The fixture replaces the global assign-command hint with HINT for each test and restores the
// previous one afterwards. This keeps the expected texts independent of the hint set elsewhere and
// leaves other tests unaffected.
class OpenFailureHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHint = PortMap::AssignCommandHint();
    PortMap::SetAssignCommandHint(HINT);
  }
  void TearDown() override { PortMap::SetAssignCommandHint(previousHint); }

  const char* previousHint = nullptr;
};

struct HelpCase {
  const char* name;
  int error;
  const char* lines;  // after "COM4 is /dev/ttyS3 (no entry COM4 in <folder>).\n"
};

// Expected for EIO, ENXIO and ENODEV alike: nothing answers behind the node, followed by the hint
// for choosing another device for COM4.
const char NO_PORT_BEHIND[] =
    "There is no serial port behind /dev/ttyS3.\n"
    "To choose the serial device for COM4, use \"Assign serial device...\" in the test.\n";

// Each errno gets the location line, then these lines. EINVAL gets only the location line.
const HelpCase CASES[] = {
    {"NoUartBehindTheBuiltInPort", EIO, NO_PORT_BEHIND},
    {"NoSuchDeviceAddress", ENXIO, NO_PORT_BEHIND},
    {"NoSuchDevice", ENODEV, NO_PORT_BEHIND},
    {"Missing", ENOENT,
     "To choose the serial device for COM4, use \"Assign serial device...\" in the test.\n"},
    {"Busy", EBUSY, "Another program uses the port: end it there, or choose another port.\n"},
    {"SomethingElse", EINVAL, ""},
};

class OpenFailureHelpTableTest : public OpenFailureHelpTest,
                                 public ::testing::WithParamInterface<HelpCase> {};

// The C++ literal is the port name \\.\COM4, which maps to /dev/ttyS3. The text opens by naming
// both, and says that PortMap::Folder() has no entry for COM4.
TEST_P(OpenFailureHelpTableTest, AddsWhatTheUserCanDo) {
  const wxString where = "COM4 is /dev/ttyS3 (no entry COM4 in " + PortMap::Folder() + ").\n";
  EXPECT_EQ(OpenFailureHelp("\\\\.\\COM4", "/dev/ttyS3", GetParam().error),
            where + wxString(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Errors, OpenFailureHelpTableTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// When the port is given as a device path, neither the location line nor the assign hint is added,
// only the reason.
TEST_F(OpenFailureHelpTest, ADevicePathGetsNoPortLines) {
  EXPECT_EQ(OpenFailureHelp("/dev/ttyUSB0", "/dev/ttyUSB0", EBUSY),
            "Another program uses the port: end it there, or choose another port.\n");
  EXPECT_EQ(OpenFailureHelp("/dev/ttyS9", "/dev/ttyS9", EIO),
            "There is no serial port behind /dev/ttyS9.\n");
}

// Some group other than root that this system knows, with its name.
bool OtherGroup(gid_t& gid, std::string& name) {
  // setgrent rewinds the group database, and endgrent closes it before either return.
  setgrent();
  while (const group* entry = getgrent()) {
    // Root and nameless entries are skipped because the group's name must appear in the expected
    // text.
    if (entry->gr_gid != 0 && entry->gr_name && *entry->gr_name) {
      gid = entry->gr_gid;
      name = entry->gr_name;
      endgrent();
      return true;
    }
  }
  endgrent();
  return false;
}

std::string PermissionLines(const std::string& group) {
  return "You have no permission to use the port. Join the group \"" + group + "\":\n" +
         "  sudo usermod -aG " + group + " $USER\n" + "then log out and in again.\n";
}

// A file under HOME with mode 0660 stands for the device. Its own group is used when it is not
// root; otherwise the test tries to chown it to another group, and skips if it cannot.
TEST_F(OpenFailureHelpTest, APermissionErrorNamesTheDevicesOwnGroup) {
  const std::string device = std::string(getenv("HOME")) + "/ttyFAKE0";
  // close returns 0 only for a descriptor that open actually returned, so this one check covers
  // both calls.
  ASSERT_EQ(::close(::open(device.c_str(), O_CREAT | O_WRONLY, 0660)), 0);
  gid_t gid = 0;
  std::string name;
  struct stat info {};
  ASSERT_EQ(::stat(device.c_str(), &info), 0);
  if (info.st_gid != 0) {
    gid = info.st_gid;
    // If getgrgid finds no entry, the name is left empty, and the assertion below stops the test.
    name = getgrgid(gid) ? getgrgid(gid)->gr_name : "";
  } else if (!OtherGroup(gid, name) || ::chown(device.c_str(), 0, gid) != 0) {
    GTEST_SKIP() << "no group other than root to give the fake device";
  }
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(OpenFailureHelp(wxString(device), wxString(device), EACCES), wxString(PermissionLines(name)));

  // A device of the group root: joining it is no way out.
  if (::chown(device.c_str(), -1, 0) == 0) {
    EXPECT_EQ(OpenFailureHelp(wxString(device), wxString(device), EACCES),
              "You have no permission to use the port: " + wxString(device) +
                  " belongs to the group \"root\".\n");
  }
  ::unlink(device.c_str());

  // Nothing to look at: the usual group of serial devices.
  EXPECT_EQ(OpenFailureHelp("/dev/zarvelin-unreadable", "/dev/zarvelin-unreadable", EPERM),
            wxString(PermissionLines("dialout")));
}

}  // namespace
