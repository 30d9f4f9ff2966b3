// Simulated devices by product type, with the identity they report.
#pragma once

#include <cstdint>
#include <memory>

#include "sim_version_record.h"

class SimulatedDevice;

// A version record of a device of `productType` whose application reports
// the same type.
SimVersionRecord SimVersionOfProduct(uint8_t productType, uint16_t serialNumber = 0x0102);

// Gives `device` the identity of a device of `productType`; with `bootloader`,
// no application is loaded: the bootloader answers and refuses application
// commands.
void SetUpSimulatedIdentity(SimulatedDevice& device, uint8_t productType, bool bootloader,
                            uint16_t serialNumber = 0x0102);

// A running device of any product type: a band decoder for type 1, a stack
// switch controller for type 2, otherwise a device that answers the generic
// commands only; with the identity above.
std::unique_ptr<SimulatedDevice> MakeSimulatedDevice(uint8_t productType, bool bootloader = false,
                                                     uint16_t serialNumber = 0x0102);
