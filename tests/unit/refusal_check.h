// A configuration read or write that the device on the line must refuse: a
// device of another kind, or a bootloader without firmware. The refusal asks
// for the version only and leaves the device's memory and the record alone.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Nxx_commands.h"
#include "sim_device_factory.h"
#include "simulated_device.h"

inline const char* const MISMATCH =
    "Selected device is not of the same type as connected device.\n"
    "Select correct device or port. Or connect intended device.";
inline const char* const NO_FIRMWARE = "Firmware is not loaded. Use \"Firmware/Upgrade...\".";

// The command of every frame the simulated device received, in order.
inline std::vector<uint8_t> Commands(const SimulatedDevice& device) {
  std::vector<uint8_t> commands;
  for (const SimFrame& frame : device.Frames()) commands.push_back(frame.command);
  return commands;
}

struct RefusalCase {
  const char* name;
  uint8_t productType;
  bool bootloader;
  bool write;
  std::string expected;
};

// Reads (or writes) a fresh Configuration through Protocol from the device the
// case describes, linked as port `portNumber`, and checks that nothing changed.
template <class Protocol, class Configuration>
void ExpectRefusalLeavesDeviceAndConfigurationAlone(const RefusalCase& c, int portNumber) {
  std::unique_ptr<SimulatedDevice> device = MakeSimulatedDevice(c.productType, c.bootloader);
  ASSERT_EQ(device->LinkAsPort(portNumber), "");
  const std::vector<uint8_t> memoryBefore = device->Config();
  Protocol protocol;
  Configuration configuration;

  const wxString result = c.write ? protocol.WriteCfgToDevice(device->PortName(), &configuration)
                                  : protocol.ReadCfgFromDevice(device->PortName(), &configuration);

  EXPECT_EQ(std::string(result.utf8_str()), c.expected);
  EXPECT_FALSE(configuration.IsJustRead());
  EXPECT_FALSE(configuration.IsJustWritten());
  EXPECT_EQ(device->Config(), memoryBefore);
  // The version answer decides: nothing else is asked, and a bootloader is asked once.
  EXPECT_EQ(Commands(*device), (std::vector<uint8_t>{GET_VER}));
  EXPECT_EQ(device->RestartCount(), 0);
}
