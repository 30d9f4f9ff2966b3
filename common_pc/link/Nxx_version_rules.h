// What the bytes of a version record mean, for every text that shows one: the
// configurator's version message and firmware progress, the controller's
// status line and its control socket's answers.
#pragma once

#include <cstdint>

#include "Nxx_commands.h"
#include "Nxx_const.h"

class TVersionRules {
 public:
  // Bit 7 of a minor version byte marks a beta.
  static constexpr uint8_t BETA_BIT = 0x80;
  // The serial number of a device that has none.
  static constexpr uint16_t SERIAL_NOT_SPECIFIED = 0xFFFF;
  // A hardware or mechanical version byte that was never set.
  static constexpr uint8_t VERSION_NOT_SPECIFIED = 255;

  // The minor version without the beta bit.
  static int Minor(uint8_t minor) { return static_cast<uint8_t>(minor & ~BETA_BIT); }
  static bool IsBeta(uint8_t minor) { return (minor & BETA_BIT) != 0; }
  // "beta" or the empty text.
  static const char* BetaText(uint8_t minor) { return IsBeta(minor) ? "beta" : ""; }
  // The application's version as one number, major * 256 + minor (no beta bit).
  static unsigned ApplicationVersion(const TVersion& version) {
    return version.appl_ver_major * 256u + static_cast<unsigned>(Minor(version.appl_ver_minor));
  }
  static bool IsSerialNumberKnown(uint16_t serial) { return serial != SERIAL_NOT_SPECIFIED; }
  // The names of a product type (a device's, or the one its firmware is for).
  static const char* Caption(uint8_t productType) {
    return TConstants_Nxx::GetProductTypeItem(productType).caption;
  }
  static const char* ShortCaption(uint8_t productType) {
    return TConstants_Nxx::GetProductTypeItem(productType).shortCaption;
  }
};
