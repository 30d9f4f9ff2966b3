#include "pomrik_usage.h"

#include "zarvelin_version.h"

const TProgramUsage& ControllerUsage() {
  static const TProgramUsage usage = {
      "pomrik",
      ZARVELIN_CONTROLLER_VERSION,
      ZARVELIN_CONTROLLER_SUMMARY,
      // The controller's own options, besides --help and --version.
      {},
      "The manual page pomrik(1) describes the settings, the port map and the serial ports.",
  };
  return usage;
}
