#include "gui_test_support.h"

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <vector>

#include "busy_notice.h"
#include "running_marker.h"
#include "settings_store.h"

// Last: Xlib defines macros (Bool, Status, None) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Outside wxTEST_DIALOG no dialog is expected: fail and dismiss it instead of
// waiting for a user who is not there.
class TUnexpectedDialogHook : public wxTestingModalHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << DescribeUnexpectedDialog(dialog) << " was shown unexpectedly.";
    return wxID_CANCEL;
  }
};

}  // namespace

void YieldEvents() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();  // deletes windows whose Destroy() is pending
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  wxStopWatch watch;
  while (true) {
    YieldEvents();
    if (condition()) return true;
    if (watch.Time() > timeoutMs) return false;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->DispatchTimeout(10);
  }
}

void SendCommand(wxWindow* window, int id, int selection) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(window);
  event.SetInt(selection);
  window->GetEventHandler()->ProcessEvent(event);
  YieldEvents();
}

// ---------------------------------------------------------------- application

bool TTestApp::OnInit() {
  if (!TApp::OnInit()) return false;
  // The tests close and reopen main windows; the run ends when they are done.
  SetExitOnFrameDelete(false);
  wxImage::AddHandler(new wxPNGHandler);
  if (auto* first = wxDynamicCast(GetTopWindow(), TMainFrame)) {
    startupTitle = first->GetTitle();
    startupSize = first->GetSize();
  }
  startupMarkerHeld = TRunningMarker::IsRunning(RUNNING_MARKER_NAME);
  CallAfter([this] {
    {
      TUnexpectedDialogHook unexpected;
      result = RUN_ALL_TESTS();
    }
    const std::vector<wxWindow*> open(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : open) window->Destroy();
    ExitMainLoop();
  });
  return true;
}

int TTestApp::OnRun() {
  TApp::OnRun();
  return result;
}

// ---------------------------------------------------------------- expectations

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
  EXPECT_EQ(dialog->GetCaption(), title);
  const wxString text = dialog->GetMessage();
  if (whole)
    EXPECT_EQ(text, textStart);
  else
    EXPECT_TRUE(text.StartsWith(textStart)) << "message: " << text << "\nexpected start: " << textStart;
  return answer;
}

wxString ExpectMessage::GetDefaultDescription() const {
  return wxString::Format("message box \"%s\": \"%s\"", title, textStart);
}

int ExpectFile::OnInvoked(wxFileDialog* dialog) const {
  if (proposal) {
    proposal->title = dialog->GetMessage();
    proposal->folder = dialog->GetDirectory();
    proposal->name = dialog->GetFilename();
    proposal->wildcard = dialog->GetWildcard();
    proposal->style = dialog->GetWindowStyle();
  }
  dialog->SetPath(path);
  return answer;
}

// ---------------------------------------------------------------- fixture

wxString ConfiguratorTest::HomeFolder() { return wxGetHomeDir(); }

wxString ConfiguratorTest::SettingsFilePath() {
  return TSettingsStore("Zarvelin", "jastel").UserFilePath();
}

TMainFrame* ConfiguratorTest::StartConfigurator() {
  frame = wxGetApp().CreateMainFrame();
  EXPECT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
  return frame;
}

void ConfiguratorTest::CloseConfigurator() {
  if (!frame) return;
  wxWeakRef<TMainFrame> closing(frame);
  frame->Close(true);
  EXPECT_TRUE(WaitFor([&closing] { return !closing; })) << "the main window did not go away";
  frame = nullptr;
}

void ConfiguratorTest::Restart() {
  CloseConfigurator();
  StartConfigurator();
}

void ConfiguratorTest::SetUp() {
  // Close whatever an earlier test or the start-up left open, without letting
  // it write into the next test's store.
  std::vector<wxWindow*> open(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* window : open) {
    if (auto* main = wxDynamicCast(window, TMainFrame)) {
      frame = main;
      CloseConfigurator();
    }
  }
  if (wxFileExists(SettingsFilePath())) wxRemoveFile(SettingsFilePath());
  TurnOffRigDlg::firstTime = false;  // the warning's own test turns it back on
  StartConfigurator();
}

void ConfiguratorTest::TearDown() { CloseConfigurator(); }

// ---------------------------------------------------------------- screenshots

namespace {

// Reads the screen through a connection of our own: GTK's cairo surface of
// the root window keeps a copy of what it read first and goes stale.
wxBitmap Grab(const wxRect& rect) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxBitmap();
  XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                             static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                             AllPlanes, ZPixmap);
  wxImage image(rect.width, rect.height);
  if (pixels) {
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return pixels ? wxBitmap(image, 24) : wxBitmap();
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk()) return false;
  const wxImage x = a.ConvertToImage();
  const wxImage y = b.ConvertToImage();
  return x.GetSize() == y.GetSize() &&
         memcmp(x.GetData(), y.GetData(), static_cast<size_t>(x.GetWidth()) * x.GetHeight() * 3) == 0;
}

}  // namespace

bool SaveScreenshot(wxWindow* window, const wxString& name) {
  window->Raise();
  window->Refresh();
  window->Update();
  // GTK draws on its frame clock: the window is drawn when its pixels have
  // stayed the same over several turns of the event loop.
  wxBitmap shot = Grab(window->GetScreenRect());
  int unchanged = 0;
  const bool settled = WaitFor([&] {
    const wxBitmap next = Grab(window->GetScreenRect());
    unchanged = SamePixels(shot, next) ? unchanged + 1 : 0;
    shot = next;
    return unchanged >= 8;
  }, 5000);
  if (!settled) return false;
  const wxString folder = ZARVELIN_ARTEFACTS_DIR;
  wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
  return shot.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}
