// Which display system the controller's window runs on.
//
// The main window has no title bar: the user moves it by dragging it, and the
// controller puts it back where it was at the last run. A Wayland session
// allows neither to a program, so under Wayland the controller asks GTK for
// its X11 backend, which the session's XWayland server provides.
#pragma once

class TDisplayBackend {
 public:
  // Sets GDK_BACKEND=x11 when WAYLAND_DISPLAY and DISPLAY are both set and
  // the user has not chosen a backend; true when it did. Call before the
  // toolkit starts.
  static bool PreferX11UnderWayland();
};
