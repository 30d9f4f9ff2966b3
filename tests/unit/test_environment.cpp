// Every test run gets its own HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, so no
// test ever reads or writes the user's real settings, port map or runtime files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

class IsolatedHome : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/zarvelin-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    home = dir;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // The runtime folder too: the running markers and the control socket.
    const std::string runtime = home + "/runtime";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ASSERT_TRUE(wxInitialize());
  }
  void TearDown() override {
    wxUninitialize();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  }

 private:
  std::string home;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

}  // namespace
