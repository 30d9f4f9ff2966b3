// The serial device list over a fake /dev tree: stable names first with the
// adapter's name, then the USB sockets' names, then the other serial
// devices, real UARTs only; and which paths a port may lead to.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fake_dev_tree.h"
#include "serial_device_list.h"

namespace {

const char* const FTDI = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";

TEST(SerialDeviceNameTest, AdapterNameLeavesOutBusInterfaceAndSerialNumber) {
  const struct {
    const char* stableName;
    const char* adapter;
  } cases[] = {
      {"usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "FTDI FT232R USB UART"},
      {"usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0",
       "Silicon Labs CP2102 USB to UART Bridge Controller"},
      {"usb-1a86_USB2.0-Serial-if00-port0", "1a86 USB2.0-Serial"},  // no serial number
      {"usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0",
       "Prolific Technology Inc. USB-Serial Controller"},
      {"usb-Arduino__www.arduino.cc__0043_75830303934351F0E1D1-if00", "Arduino www.arduino.cc 0043"},
      {"pci-serial-card", "pci-serial-card"},
      {"usb-Evil\x01Name_X_1-if00", "Evil?Name X"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TSerialDeviceLister::AdapterName(c.stableName), wxString(c.adapter)) << c.stableName;
}

class SerialDeviceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.AddDevice("ttyUSB0", "/dev/zero");  // behind the stable name below
    tree.AddDevice("ttyUSB10", "/dev/full");
    tree.AddDevice("ttyUSB2", "/dev/random");
    tree.AddDevice("ttyACM0", "/dev/urandom");
    tree.AddBuiltInPort("ttyS0", "/dev/null", 4);  // a 16550A
    tree.AddBuiltInPort("ttyS1", "/dev/tty", 0);   // no UART behind it
    tree.AddDevice("ttyS2", "/dev/ptmx");          // nothing known about it
    tree.AddDevice("tty0", "/dev/tty");            // a console, not a serial port
    tree.AddDevice("ttyUSBx", "/dev/tty");
    tree.AddStableName(FTDI, "../../ttyUSB0");
    tree.AddStableName("usb-Gone_Adapter_99-if00-port0", "../../ttyUSB7");  // left behind
  }

  FakeDevTree tree;
};

TEST_F(SerialDeviceListTest, StableNamesFirstThenOtherSerialDevicesInNaturalOrder) {
  const std::vector<TSerialDevice> devices = TSerialDeviceLister(tree.Roots()).List();
  const struct {
    std::string path;
    const char* caption;
    bool stable;
  } expected[] = {
      {tree.StablePath(FTDI), "FTDI FT232R USB UART (ttyUSB0)", true},
      {tree.DevPath("ttyACM0"), "ttyACM0", false},
      {tree.DevPath("ttyS0"), "ttyS0", false},
      {tree.DevPath("ttyUSB2"), "ttyUSB2", false},
      {tree.DevPath("ttyUSB10"), "ttyUSB10", false},
  };
  ASSERT_EQ(devices.size(), std::size(expected));
  for (size_t i = 0; i < devices.size(); ++i) {
    EXPECT_EQ(devices[i].path, wxString(expected[i].path)) << i;
    EXPECT_EQ(devices[i].Caption(), wxString(expected[i].caption)) << i;
    EXPECT_EQ(devices[i].stable, expected[i].stable) << i;
    EXPECT_FALSE(devices[i].bySocket) << i;
    EXPECT_TRUE(devices[i].IsPresent()) << i;
  }
}

// Two identical adapters without a serial number: udev gives both the same
// stable name, which leads to the one plugged in last; their sockets' names
// tell them apart, after the stable names and before the rest.
TEST_F(SerialDeviceListTest, AdaptersWithoutSerialNumberAreListedByTheirUsbSockets) {
  const std::string twin = "usb-1a86_USB2.0-Serial-if00-port0";
  const std::string socket2 = "pci-0000:00:14.0-usb-0:2:1.0-port0";
  const std::string socket3 = "pci-0000:00:14.0-usb-0:3:1.0-port0";
  tree.AddStableName(twin, "../../ttyUSB10");
  tree.AddSocketName(socket3, "../../ttyUSB10");
  tree.AddSocketName(socket2, "../../ttyUSB2");
  tree.AddSocketName("pci-0000:00:14.0-usb-0:4:1.0-port0", "../../ttyUSB9");  // left behind
  const std::vector<TSerialDevice> devices = TSerialDeviceLister(tree.Roots()).List();
  const struct {
    std::string path;
    const char* caption;
    bool stable;
    bool bySocket;
  } expected[] = {
      {tree.StablePath(twin), "1a86 USB2.0-Serial (ttyUSB10)", true, false},
      {tree.StablePath(FTDI), "FTDI FT232R USB UART (ttyUSB0)", true, false},
      {tree.SocketPath(socket2), "pci-0000:00:14.0-usb-0:2:1.0-port0 (ttyUSB2, tied to the USB socket)", false, true},
      {tree.SocketPath(socket3), "pci-0000:00:14.0-usb-0:3:1.0-port0 (ttyUSB10, tied to the USB socket)", false,
       true},
      {tree.DevPath("ttyACM0"), "ttyACM0", false, false},
      {tree.DevPath("ttyS0"), "ttyS0", false, false},
  };
  ASSERT_EQ(devices.size(), std::size(expected));
  for (size_t i = 0; i < devices.size(); ++i) {
    EXPECT_EQ(devices[i].path, wxString(expected[i].path)) << i;
    EXPECT_EQ(devices[i].Caption(), wxString(expected[i].caption)) << i;
    EXPECT_EQ(devices[i].stable, expected[i].stable) << i;
    EXPECT_EQ(devices[i].bySocket, expected[i].bySocket) << i;
  }
  // A socket whose adapter is unplugged is still named as one.
  EXPECT_EQ(TSerialDeviceLister(tree.Roots()).Describe(tree.SocketPath("pci-0000:00:14.0-usb-0:4:1.0-port0")).Caption(),
            "pci-0000:00:14.0-usb-0:4:1.0-port0 (missing, tied to the USB socket)");
}

// Which paths a port may lead to: a serial line's character device, found
// through links as a port map entry finds it; the kernel's own sysfs tells
// terminals apart, a fake one stands for a USB adapter that is not there.
TEST_F(SerialDeviceListTest, APortLeadsOnlyToASerialLine) {
  int master = -1, slave = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  tree.AddDevice("pts-link", name);
  const std::string folder = tree.Root() + "/folder";
  std::filesystem::create_directories(folder);
  const std::string file = tree.Root() + "/file";
  std::ofstream(file) << "not a device\n";

  // /dev/zero, as sysfs would show a USB adapter's terminal.
  struct stat zero {};
  ASSERT_EQ(stat("/dev/zero", &zero), 0);
  const std::string sys = tree.Root() + "/sys";
  const std::string adapter = sys + "/devices/pci0000:00/usb1/1-2/ttyUSB0/tty/ttyUSB0";
  std::filesystem::create_directories(adapter);
  std::filesystem::create_directories(sys + "/class/tty");
  std::filesystem::create_directory_symlink(sys + "/class/tty", adapter + "/subsystem");
  std::filesystem::create_directories(sys + "/dev/char");
  std::filesystem::create_directory_symlink(
      adapter, sys + "/dev/char/" + std::to_string(major(zero.st_rdev)) + ":" + std::to_string(minor(zero.st_rdev)));
  TSerialDeviceRoots adapterRoots = tree.Roots();
  adapterRoots.sysDevChar = wxString(sys + "/dev/char");

  const TSerialDeviceLister lister(tree.Roots());
  const struct {
    const TSerialDeviceLister& lister;
    std::string path;
    std::string refusal;
  } cases[] = {
      {lister, name, ""},
      {lister, tree.DevPath("pts-link"), ""},
      {TSerialDeviceLister(adapterRoots), "/dev/zero", ""},
      {lister, "ttyUSB0", "ttyUSB0 is not a device path.\n"},
      {lister, tree.DevPath("ttyUSB7"), "There is no device at " + tree.DevPath("ttyUSB7") + ".\n"},
      {lister, folder, folder + " is not a character device.\n"},
      {lister, file, file + " is not a character device.\n"},
      {lister, "/dev/null", "/dev/null is a character device but not a serial line.\n"},
      // The terminal of whoever asks, not a line of its own.
      {lister, "/dev/tty", "/dev/tty is a character device but not a serial line.\n"},
      {lister, "/dev/zero", "/dev/zero is a character device but not a serial line.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.lister.SerialDeviceRefusal(c.path), wxString(c.refusal)) << c.path;
  close(master);
  close(slave);
}

TEST_F(SerialDeviceListTest, DescribesPathsOutsideTheList) {
  const TSerialDeviceLister lister(tree.Roots());
  const struct {
    std::string path;
    const char* caption;
  } cases[] = {
      {tree.StablePath("usb-Gone_Adapter_99-if00-port0"), "Gone Adapter (missing)"},
      {tree.StablePath("usb-Never_Seen_1234-if00"), "Never Seen (missing)"},
      {tree.DevPath("ttyUSB7"), "ttyUSB7 (missing)"},
      {tree.DevPath("ttyS1"), "ttyS1"},
      {"/dev/null", "/dev/null"},
  };
  for (const auto& c : cases) EXPECT_EQ(lister.Describe(c.path).Caption(), wxString(c.caption)) << c.path;
}

TEST(SerialDeviceListEmptyTest, NoSerialDeviceAtAllGivesAnEmptyList) {
  FakeDevTree tree;
  tree.AddDevice("tty0", "/dev/tty");
  EXPECT_TRUE(TSerialDeviceLister(tree.Roots()).List().empty());
  TSerialDeviceRoots missing;
  missing.dev = wxString(tree.Root() + "/no-dev");
  missing.byId = wxString(tree.Root() + "/no-dev/serial/by-id");
  missing.byPath = wxString(tree.Root() + "/no-dev/serial/by-path");
  missing.sysTty = wxString(tree.Root() + "/no-sys");
  EXPECT_TRUE(TSerialDeviceLister(missing).List().empty());
}

}  // namespace
