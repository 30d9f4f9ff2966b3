// The GUI tests run inside the real application's main loop, under Xvfb, with
// HOME and the XDG folders pointing at a fresh temporary folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <string>

#include "gui_test_support.h"

wxIMPLEMENT_APP_NO_MAIN(TTestApp);

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion \"" << condition << "\" in " << function << "(): " << message;
}

std::string IsolateHome() {
  char pattern[] = "/tmp/pomrik-gui-test-XXXXXX";
  const char* folder = mkdtemp(pattern);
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

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const std::string home = IsolateHome();
  if (home.empty()) {
    fprintf(stderr, "cannot create a temporary home folder\n");
    return 1;
  }
  // Not a single serial device of the machine: every port leads nowhere
  // until a test links a simulated device to it.
  BlockRealSerialPorts();
  wxSetAssertHandler(FailOnAssert);
  const int result = wxEntry(argc, argv);
  wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  return result;
}
