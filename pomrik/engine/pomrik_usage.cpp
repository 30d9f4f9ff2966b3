/*
 * Describes the controller's command line in a static built on the first call: name, version,
 * summary, its one extra option and a note on its manual pages.
 */
#include "pomrik_usage.h"

#include "zarvelin_version.h"

const TProgramUsage& ControllerUsage() {
  static const TProgramUsage usage = {
      "pomrik",
      ZARVELIN_CONTROLLER_VERSION,
      ZARVELIN_CONTROLLER_SUMMARY,
      // The controller's own options, besides --help and --version.
      {{"--headless", nullptr, "run without a display, serving the control socket"}},
      "The manual page pomrik(1) describes the settings, the port map, the serial ports\n"
      "and the control socket; pomrikctl(1) is its command-line client.",
  };
  return usage;
}
