// The version record a simulated device reports.
#pragma once

#include <cstdint>
#include <vector>

struct SimVersionRecord {
  uint8_t cbl_ver_minor = 2;  // bit 7: beta
  uint8_t cbl_ver_major = 1;
  uint8_t product_type = 2;
  uint8_t hardware_version = 1;
  uint8_t mechanical_version = 1;
  uint16_t serial_number = 0x0102;
  uint8_t reserved_for_bootloader_at_FBF8 = 0xFF;
  uint8_t appl_product_type = 2;
  uint8_t appl_min_hardware_version = 1;
  uint8_t appl_min_mechanical_version = 1;
  uint8_t appl_ver_minor = 1;
  uint8_t appl_ver_major = 2;
  // Processor bytes, reported by the bootloader only.
  uint8_t hsb = 0x7B;
  uint8_t sbv = 0xFC;
  uint8_t bsb = 0x00;
  uint8_t ssb = 0xFF;

  // The 13 bytes the application answers to a version query.
  std::vector<uint8_t> ApplicationBytes() const;
  // The 17 bytes the bootloader answers: the 13 and hsb, sbv, bsb, ssb.
  std::vector<uint8_t> BootloaderBytes() const;
};
