#include "gui_common.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/math.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <cstring>
#include <string>
#include <vector>

#include "deadline.h"

// Last: Xlib defines macros (Bool, Status, None) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void YieldEvents() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();  // runs deferred calls and deletes windows whose Destroy() is pending
  wxTheApp->ProcessPendingEvents();
}

namespace {

bool RunEventLoopUntil(const std::function<bool()>& condition, long timeoutMs) {
  wxStopWatch watch;
  while (true) {
    YieldEvents();
    if (condition()) return true;
    if (watch.Time() > timeoutMs) return false;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->DispatchTimeout(10);
  }
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  return RunEventLoopUntil(condition, static_cast<long>(timeoutMs) * test_time::Scale());
}

void RunEventLoopFor(int ms) { RunEventLoopUntil([] { return false; }, ms); }

PopupMenuWatch::PopupMenuWatch() { wxEvtHandler::AddFilter(this); }

PopupMenuWatch::~PopupMenuWatch() { wxEvtHandler::RemoveFilter(this); }

int PopupMenuWatch::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU_OPEN) {
    if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu()) open = menu;
  } else if (type == wxEVT_MENU_CLOSE) {
    if (static_cast<wxMenuEvent&>(event).GetMenu() == open) open = nullptr;
  }
  return Event_Skip;
}

bool PopupMenuWatch::CloseOpenMenu() {
  if (open == nullptr) return false;
  // GTK's own call, found at run time: the test links no GTK headers.
  using PopDown = void (*)(void*);
  auto popDown = reinterpret_cast<PopDown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
  if (popDown == nullptr || open->m_menu == nullptr) return false;
  popDown(open->m_menu);
  open = nullptr;
  return true;
}

void RunTestsInMainLoop(wxApp& app, int& result) {
  app.CallAfter([&app, &result] {
    {
      TUnexpectedDialogHook unexpected;
      result = RUN_ALL_TESTS();
    }
    const std::vector<wxWindow*> open(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : open) window->Destroy();
    app.ExitMainLoop();
  });
}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
  EXPECT_EQ(dialog->GetCaption(), title);
  const wxString shown = dialog->GetMessage();
  if (whole)
    EXPECT_EQ(shown, text);
  else
    EXPECT_TRUE(shown.StartsWith(text)) << "message: " << shown << "\nexpected start: " << text;
  return answer;
}

wxString ExpectMessage::GetDefaultDescription() const {
  return wxString::Format("message box \"%s\": \"%s\"", title, text);
}

// ---------------------------------------------------------------- screenshots

namespace {

// The root window's pixels in `rect` (0xRRGGBB, row by row); empty when
// they cannot be read. The screen's usual 32-bit layout is copied row by row:
// XGetPixel, called for each pixel, made a large window's picture slow.
std::vector<uint32_t> ReadPixels(Display* display, const wxRect& rect) {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                            static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                            AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.resize(static_cast<size_t>(rect.width) * rect.height);
  const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                     image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = 0; y < rect.height; ++y) {
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * rect.width;
    if (plain) {
      std::memcpy(row, image->data + static_cast<size_t>(y) * image->bytes_per_line,
                  static_cast<size_t>(rect.width) * 4);
      for (int x = 0; x < rect.width; ++x) row[x] &= 0xFFFFFF;
    } else {
      for (int x = 0; x < rect.width; ++x) row[x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return pixels;
}

// A window may reach past the screen's edge; only the screen can be read.
// Through a connection of our own: GTK's cairo surface of the root window
// keeps a copy of what it read first and goes stale.
std::vector<uint32_t> GrabOnScreen(const wxRect& wanted, wxRect& rect) {
  std::vector<uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  const int screen = DefaultScreen(display);
  rect = wanted.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
  if (!rect.IsEmpty()) pixels = ReadPixels(display, rect);
  XCloseDisplay(display);
  return pixels;
}

// The window's place in the display's pixels: under GDK_SCALE the toolkit's
// coordinates are logical ones.
wxRect ScreenPixels(const wxWindow* window) {
  const double scale = window->GetContentScaleFactor();
  const wxRect rect = window->GetScreenRect();
  return wxRect(wxRound(rect.x * scale), wxRound(rect.y * scale), wxRound(rect.width * scale),
                wxRound(rect.height * scale));
}

wxImage ToImage(const std::vector<uint32_t>& pixels, const wxRect& rect) {
  wxImage image(rect.width, rect.height);
  unsigned char* rgb = image.GetData();
  for (const uint32_t pixel : pixels) {
    *rgb++ = static_cast<unsigned char>(pixel >> 16);
    *rgb++ = static_cast<unsigned char>(pixel >> 8);
    *rgb++ = static_cast<unsigned char>(pixel);
  }
  return image;
}

}  // namespace

std::vector<uint32_t> GrabScreenPixels(const wxRect& rect) {
  std::vector<uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  pixels = ReadPixels(display, rect);
  XCloseDisplay(display);
  return pixels;
}

bool SaveScreenshot(wxWindow* window, const wxString& name) {
  window->Raise();
  window->Refresh();
  window->Update();
  // GTK draws on its frame clock: the window is drawn when its pixels have
  // stayed the same over several turns of the event loop.
  wxRect rect;
  std::vector<uint32_t> shot = GrabOnScreen(ScreenPixels(window), rect);
  int unchanged = 0;
  const bool settled = WaitFor([&] {
    wxRect nextRect;
    std::vector<uint32_t> next = GrabOnScreen(ScreenPixels(window), nextRect);
    unchanged = !next.empty() && next == shot && nextRect == rect ? unchanged + 1 : 0;
    shot = std::move(next);
    rect = nextRect;
    return unchanged >= 8;
  }, 5000);
  if (!settled) return false;
  const wxString folder = ZARVELIN_ARTEFACTS_DIR;
  wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
  return ToImage(shot, rect).SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// ---------------------------------------------------------------- main

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion \"" << condition << "\" in " << function << "(): " << message;
}

std::string IsolateHome(const char* program) {
  std::string pattern = std::string("/tmp/") + program + "-gui-test-XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  if (!folder) return std::string();
  const std::string home = folder;
  for (const char* sub : {"/.config", "/etc-xdg", "/runtime", "/.cache", "/.local/share"})
    wxFileName::Mkdir(home + sub, 0700, wxPATH_MKDIR_FULL);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (home + "/etc-xdg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  // No desktop services are reachable in the test session.
  setenv("GTK_USE_PORTAL", "0", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  return home;
}

}  // namespace

int GuiTestMain(int argc, char** argv, const char* program, void (*prepare)()) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const std::string home = IsolateHome(program);
  if (home.empty()) {
    fprintf(stderr, "cannot create a temporary home folder\n");
    return 1;
  }
  if (prepare) prepare();
  // Some tests read the screen from a second thread over their own connection.
  XInitThreads();
  wxSetAssertHandler(FailOnAssert);
  const int result = wxEntry(argc, argv);
  wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  return result;
}
