// The sign that a program is running, for other programs to test: a file
// named after the marker in the user's runtime folder, held with a shared
// lock for the whole run. Any number of copies may hold it at once, so it never
// keeps a second copy from starting; a tester that cannot take an exclusive
// lock on it knows that at least one copy runs.
#pragma once

#include <wx/string.h>

class TRunningMarker {
 public:
  explicit TRunningMarker(const wxString& name);
  ~TRunningMarker();
  TRunningMarker(const TRunningMarker&) = delete;
  TRunningMarker& operator=(const TRunningMarker&) = delete;

  // False when the marker could not be created (the program runs on anyway).
  bool IsHeld() const { return fd >= 0; }

  // $XDG_RUNTIME_DIR/Zarvelin/<name>, or the settings folder when there is no
  // runtime folder.
  static wxString PathOf(const wxString& name);
  // Whether some process holds the marker `name`.
  static bool IsRunning(const wxString& name);

 private:
  int fd = -1;
};
