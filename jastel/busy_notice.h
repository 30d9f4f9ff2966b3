// The notice shown while the program talks to a device, and the warning that
// comes before the first exchange of a run.
#pragma once

#include <wx/busyinfo.h>
#include <wx/string.h>

class wxWindow;

// Shown once per run, before the first exchange with any device: a connected
// rig could be disturbed by the exchange.
class TurnOffRigDlg {
 public:
  explicit TurnOffRigDlg(wxWindow* parent);

  static bool firstTime;
};

// A small window with one line of text for as long as the object exists.
class TConnecting : public TurnOffRigDlg, public wxBusyInfo {
 public:
  TConnecting(const wxString& text, wxWindow* parent);
  ~TConnecting();
  TConnecting(const TConnecting&) = delete;
  TConnecting& operator=(const TConnecting&) = delete;

  // Whether a notice is up, i.e. a device exchange is on the stack.
  static bool IsShown() { return shown > 0; }

  // The longest the notice waits to be drawn before the exchange starts.
  static constexpr long PAINT_WAIT_MS = 500;

 private:
  static int shown;
};
