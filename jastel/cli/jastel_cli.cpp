// jastel-cli: the configurator's device commands from the shell, without a
// display. wxBase only: it links no GUI toolkit.
#include <wx/init.h>

#include <cstdio>

#include "cli_commands.h"
#include "cli_options.h"
#include "port_map.h"
#include "zarvelin_version.h"

// Help and version print and return before any parse error is looked at and before wxBase is
// started, so they need neither valid options nor the toolkit.
int main(int argc, char** argv) {
  const TCliOptions options = TCliOptions::Parse(argc, argv);
  switch (options.command) {
    case TCliCommand::HELP: std::fputs(CLI_USAGE, stdout); return TCliCommands::DONE;
    case TCliCommand::PROGRAM_VERSION:
      std::printf("jastel-cli %s\n", ZARVELIN_CONFIGURATOR_VERSION);
      return TCliCommands::DONE;
    default: break;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "jastel-cli: %s\n%s", options.error.c_str(), CLI_USAGE);
    return TCliCommands::USAGE;
  }
  // The toolkit stays up for as long as this object lives, which is until main returns. The
  // commands run inside that span.
  wxInitializer toolkit;
  if (!toolkit.IsOk()) {
    std::fprintf(stderr, "jastel-cli: cannot start wxBase\n");
    return TCliCommands::REFUSED;
  }
  // Set before Run, so the hint is already in place for anything the commands do with the port
  // map.
  PortMap::SetAssignCommandHint("a link in the port map (see jastel-cli(1), PORTS)");
  return TCliCommands(options).Run();
}
