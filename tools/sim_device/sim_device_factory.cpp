/*
 * Gives simulated devices the identity they report. SimVersionOfProduct builds the version record,
 * SetUpSimulatedIdentity puts it and the boot mode into a device, and MakeSimulatedDevice chooses
 * the device class by product type before doing the same setup.
 */
#include "sim_device_factory.h"

#include "Nxx_const.h"
#include "simulated_band_decoder.h"
#include "simulated_stack_switch.h"

SimVersionRecord SimVersionOfProduct(uint8_t productType, uint16_t serialNumber) {
  // Fields not set here keep the record's default values.
  SimVersionRecord version;
  version.product_type = productType;
  // Application and processor report the same product type.
  version.appl_product_type = productType;
  version.serial_number = serialNumber;
  return version;
}

void SetUpSimulatedIdentity(SimulatedDevice& device, uint8_t productType, bool bootloader,
                            uint16_t serialNumber) {
  SimVersionRecord version = SimVersionOfProduct(productType, serialNumber);
  // The processor's boot status byte tells that it starts the bootloader.
  if (bootloader) version.bsb = 0x01;
  // The version, including the boot status byte, is set before the mode.
  device.SetVersion(version);
  device.SetBootloaderMode(bootloader);
}

std::unique_ptr<SimulatedDevice> MakeSimulatedDevice(uint8_t productType, bool bootloader,
                                                     uint16_t serialNumber) {
  std::unique_ptr<SimulatedDevice> device;
  // PT_QDR and PT_ZEL select the classes with their own commands; any other type gets the base
  // device.
  if (productType == PT_QDR)
    device = std::make_unique<SimulatedStackSwitch>();
  else if (productType == PT_ZEL)
    device = std::make_unique<SimulatedBandDecoder>();
  else
    device = std::make_unique<SimulatedDevice>();
  SetUpSimulatedIdentity(*device, productType, bootloader, serialNumber);
  return device;
}
