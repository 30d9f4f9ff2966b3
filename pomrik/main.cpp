#include <wx/app.h>

#include "app.h"
#include "display_backend.h"

wxIMPLEMENT_APP_NO_MAIN(TApp);

int main(int argc, char** argv) {
  // Before GTK starts: the borderless window needs X11 to be dragged and placed.
  TDisplayBackend::PreferX11UnderWayland();
  return wxEntry(argc, argv);
}
