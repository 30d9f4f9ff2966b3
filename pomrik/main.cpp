#include <wx/app.h>

#include "app.h"
#include "command_line.h"
#include "display_backend.h"
#include "pomrik_usage.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // The command line is read before GTK starts: --help and --version need no display.
  return TCommandLine::Main(ControllerUsage(), argc, argv,
                            [](const TCommandLine&, int& toolkitArgc, char** toolkitArgv) {
                              // Before GTK starts: the borderless window needs X11 to be dragged and placed.
                              TDisplayBackend::PreferX11UnderWayland();
                              return wxEntry(toolkitArgc, toolkitArgv);
                            });
}
