#include <wx/app.h>

#include <algorithm>

#include "app.h"
#include "command_line.h"
#include "display_backend.h"
#include "pomrik_usage.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // Before GTK starts: --help and --version need no display.
  const TCommandLine commandLine = TCommandLine::Parse(ControllerUsage(), argc, argv);
  if (commandLine.Ends()) {
    commandLine.Print();
    return commandLine.GetExitStatus();
  }
  // Before GTK starts: the borderless window needs X11 to be dragged and placed.
  TDisplayBackend::PreferX11UnderWayland();
  // The options are read: the toolkit gets the program's name only.
  int toolkitArgc = std::min(argc, 1);
  return wxEntry(toolkitArgc, argv);
}
