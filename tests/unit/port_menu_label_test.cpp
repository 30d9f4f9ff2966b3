// A port's item in a menu of ports says where the port leads, in the words of
// its tooltip; a name from the file system is shown as text, never as the
// item's mnemonic or key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_dev_tree.h"
#include "port_assignment.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(PortMenuLabelTest, SaysWhereEachKindOfEntryLeads) {
  FakeDevTree tree;
  tree.AddDevice("ttyUSB0", "/dev/zero");
  tree.AddDevice("ttyACM0", "/dev/null");
  tree.AddStableName("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "../../ttyUSB0");
  tree.AddStableName("usb-R&D_Box-if00-port0", "../../ttyUSB0");
  tree.AddStableName("usb-Tab\tName_X-if00-port0", "../../ttyUSB0");
  const std::string folder = tree.Root() + "/ports";
  fs::create_directories(folder);
  fs::create_symlink(tree.StablePath("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"), folder + "/COM1");
  fs::create_symlink(tree.StablePath("usb-R&D_Box-if00-port0"), folder + "/COM2");
  fs::create_symlink(tree.StablePath("usb-Tab\tName_X-if00-port0"), folder + "/COM3");
  fs::create_symlink(tree.DevPath("ttyACM0"), folder + "/COM4");
  fs::create_symlink(tree.StablePath("usb-Gone_Adapter-if00-port0"), folder + "/COM5");
  std::ofstream(folder + "/COM6") << "the user's own file";
  const TSerialDeviceLister lister(tree.Roots());

  const struct {
    int number;
    const char* shortcutLabel;
    std::string expected;
  } cases[] = {
      {1, "COM&1", "COM&1 \u2014 FTDI FT232R USB UART (ttyUSB0)"},
      {2, "COM&2", "COM&2 \u2014 R&&D Box (ttyUSB0)"},
      {3, "COM&3", "COM&3 \u2014 Tab?Name X (ttyUSB0)"},
      {4, "COM&4", "COM&4 \u2014 ttyACM0"},
      {5, "COM&5", "COM&5 \u2014 Gone Adapter (missing)"},
      {6, "COM&6", "COM&6 \u2014 " + folder + "/COM6 (not a link)"},
      {7, "COM&7", "COM&7"},  // no entry: the label alone
      {10, "COM1&0", "COM1&0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPortAssignment(c.number, wxString(folder)).MenuLabel(c.shortcutLabel, lister),
              wxString::FromUTF8(c.expected.c_str()))
        << c.number;
}
