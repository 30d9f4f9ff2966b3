/*
 * Starts the configurator: it names the vendor and application, sets a running marker, silences
 * validator bells, hooks termination signals and opens the main window. On exit, the marker is
 * released.
 */
#include "app.h"

#include <wx/validate.h>

#include <signal.h>

#include <vector>

#include "font_start.h"
#include "main_frame.h"
#include "port_map.h"
#include "toolbar_style.h"
#include "zarvelin_version.h"

bool TApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  TFontStart::BeginReadingFonts();
  SetVendorName(ZARVELIN_VENDOR);
  SetAppName("jastel");
  // Tells other programs that the configurator runs; a second copy still starts.
  runningMarker = std::make_unique<TRunningMarker>(RUNNING_MARKER_NAME);
  wxValidator::SuppressBellOnError(true);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, &TApp::OnTerminationSignal);
  PortMap::SetAssignCommandHint("\"Port > Assign serial device...\" in the menu bar");
  TToolBarStyle::SkipHiddenRadioIndicatorPictures();
  CreateMainFrame();
  return true;
}

int TApp::OnExit() {
  runningMarker.reset();
  return wxApp::OnExit();
}

TMainFrame* TApp::CreateMainFrame() {
  auto* frame = new TMainFrame(MAIN_WINDOW_TITLE, wxDefaultPosition, TMainFrame::INITIAL_SIZE,
                               wxDEFAULT_FRAME_STYLE);
  frame->Show(true);
  return frame;
}

void TApp::OnTerminationSignal(int) {
  // The top-level window list is copied first, since closing a frame may change it during the
  // loop.
  const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  bool anyMainWindow = false;
  for (wxWindow* window : windows) {
    if (auto* frame = dynamic_cast<TMainFrame*>(window)) {
      anyMainWindow = true;
      frame->CloseOnSignal();
    }
  }
  // When no main window is open, the main loop is ended directly, so the signal still stops the
  // program.
  if (!anyMainWindow && wxTheApp) wxTheApp->ExitMainLoop();
}
