#include <wx/app.h>

#include <cstring>

#include "app.h"
#include "display_backend.h"
#include "headless_controller.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // Without a display: the engine and the control socket only.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return THeadlessController::Main(argc, argv);
  // Before GTK starts: the borderless window needs X11 to be dragged and placed.
  TDisplayBackend::PreferX11UnderWayland();
  return wxEntry(argc, argv);
}
