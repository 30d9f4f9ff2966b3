// The subcommands of jastel-cli. Each talks to the device through the same
// display-free commands as the configurator's window (device_commands.h),
// names settings with the advanced dialogs' tables (settings_listing.h) and
// returns the program's exit status.
#pragma once

#include "cli_options.h"

class TCliCommands {
 public:
  enum TExit { DONE = 0, REFUSED = 1, USAGE = 2, PORT_NOT_OPENED = 3 };

  // What the band decoder's configurator says once before the first
  // exchange of a run; printed on standard error.
  static const char* const RIG_NOTICE;

  explicit TCliCommands(const TCliOptions& options) : options(options) {}
  int Run();

 private:
  int Ports();
  int Read();
  int Write();
  int Version();
  int Upgrade();
  int Show();
  int Diff();
  int Default();

  const TCliOptions& options;
};
