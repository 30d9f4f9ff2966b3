// Whether a program's top-level window is on the screen, asked of the X server
// directly: for tests and benchmarks that start the real program in a process
// of its own. Include it after any header that Xlib's macros would upset.
#pragma once

#include <X11/Xlib.h>

#include <string>

inline bool IsViewableWindowNamed(Display* display, Window window, const std::string& title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  char* name = nullptr;
  const bool match = XFetchName(display, window, &name) && name && title == name;
  if (name) XFree(name);
  return match;
}

inline bool WindowShown(Display* display, const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i)
    found = IsViewableWindowNamed(display, children[i], title);
  if (children) XFree(children);
  return found;
}
