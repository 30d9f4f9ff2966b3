#include "display_backend.h"

#include <stdlib.h>

namespace {

bool IsSet(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool TDisplayBackend::PreferX11UnderWayland() {
  // Without XWayland (no DISPLAY) GTK runs on Wayland: the window works, but
  // it can be neither dragged nor put back at its saved place.
  if (!IsSet("WAYLAND_DISPLAY") || !IsSet("DISPLAY") || IsSet("GDK_BACKEND")) return false;
  return setenv("GDK_BACKEND", "x11", 1) == 0;
}
