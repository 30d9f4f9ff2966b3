/*
 * Serializes the version record into the byte layouts a simulated device answers with; the
 * bootloader layout is the application layout followed by four more bytes.
 */
#include "sim_version_record.h"

std::vector<uint8_t> SimVersionRecord::ApplicationBytes() const {
  // Fields follow their declaration order, and the serial number goes low byte first, so the
  // default 0x0102 is sent as 0x02 then 0x01.
  return {cbl_ver_minor,
          cbl_ver_major,
          product_type,
          hardware_version,
          mechanical_version,
          static_cast<uint8_t>(serial_number & 0xFF),
          static_cast<uint8_t>(serial_number >> 8),
          reserved_for_bootloader_at_FBF8,
          appl_product_type,
          appl_min_hardware_version,
          appl_min_mechanical_version,
          appl_ver_minor,
          appl_ver_major};
}

std::vector<uint8_t> SimVersionRecord::BootloaderBytes() const {
  std::vector<uint8_t> bytes = ApplicationBytes();
  for (uint8_t processorByte : {hsb, sbv, bsb, ssb}) bytes.push_back(processorByte);
  return bytes;
}
