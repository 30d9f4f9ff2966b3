// Every test run gets its own HOME and XDG_CONFIG_HOME, so no test ever reads
// or writes the user's real settings or port map.
#include <gtest/gtest.h>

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
