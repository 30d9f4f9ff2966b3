/*
 * Builds the configurator's help and version record once, on first call, and returns that same
 * object afterwards.
 */
#include "jastel_usage.h"

#include "zarvelin_version.h"

const TProgramUsage& ConfiguratorUsage() {
  static const TProgramUsage usage = {
      "jastel",
      ZARVELIN_CONFIGURATOR_VERSION,
      ZARVELIN_CONFIGURATOR_SUMMARY,
      {},
      "The manual page jastel(1) describes the settings, the port map and the serial ports.",
  };
  return usage;
}
