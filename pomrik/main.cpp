#include <wx/app.h>

#include "app.h"
#include "command_line.h"
#include "display_backend.h"
#include "headless_controller.h"
#include "pomrik_usage.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // The command line is read before GTK starts: --help, --version and
  // --headless need no display.
  return TCommandLine::Main(ControllerUsage(), argc, argv,
                            [](const TCommandLine& line, int& toolkitArgc, char** toolkitArgv) {
                              // Without a display: the ports' workers and the control socket only.
                              if (line.Has("--headless")) return THeadlessController::Main(toolkitArgc, toolkitArgv);
                              // Before GTK starts: the borderless window needs X11 to be dragged and placed.
                              TDisplayBackend::PreferX11UnderWayland();
                              return wxEntry(toolkitArgc, toolkitArgv);
                            });
}
