#include <wx/app.h>

#include "app.h"
#include "command_line.h"
#include "jastel_usage.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // The command line is read before GTK starts: --help and --version need no display.
  return TCommandLine::Main(ConfiguratorUsage(), argc, argv,
                            [](const TCommandLine&, int& toolkitArgc, char** toolkitArgv) {
                              return wxEntry(toolkitArgc, toolkitArgv);
                            });
}
