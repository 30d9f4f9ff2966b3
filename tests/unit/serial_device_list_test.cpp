// The serial device list over a fake /dev tree: stable names first with the
// adapter's name, then the other serial devices, real UARTs only.
#include <gtest/gtest.h>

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
    EXPECT_TRUE(devices[i].IsPresent()) << i;
  }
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
  missing.sysTty = wxString(tree.Root() + "/no-sys");
  EXPECT_TRUE(TSerialDeviceLister(missing).List().empty());
}

}  // namespace
