// The sign that a program runs, in the user's runtime folder: held only in a
// folder of the user's own that nobody else may enter.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include <string>

#include "running_marker.h"
#include "zarvelin_version.h"

namespace {

class RunningMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zarvelin-marker-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    runtime = made;
    const char* old = getenv("XDG_RUNTIME_DIR");
    saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  void TearDown() override {
    if (saved.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    wxFileName::Rmdir(runtime, wxPATH_RMDIR_RECURSIVE);
  }
  std::string Folder() const { return runtime + "/" + ZARVELIN_VENDOR; }

  std::string runtime;
  std::string saved;
};

TEST_F(RunningMarkerTest, IsHeldInAFolderOfTheUsersOwnOnly) {
  {
    TRunningMarker marker("testIsRunning");
    EXPECT_TRUE(marker.IsHeld());
    EXPECT_TRUE(TRunningMarker::IsRunning("testIsRunning"));
    struct stat info {};
    ASSERT_EQ(lstat(Folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
  }
  EXPECT_FALSE(TRunningMarker::IsRunning("testIsRunning"));

  // A link planted in the folder's place, to a folder others may use.
  ASSERT_TRUE(wxFileName::Rmdir(Folder(), wxPATH_RMDIR_RECURSIVE));
  const std::string elsewhere = runtime + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), Folder().c_str()), 0);
  {
    TRunningMarker marker("testIsRunning");
    EXPECT_FALSE(marker.IsHeld());
    EXPECT_FALSE(TRunningMarker::IsRunning("testIsRunning"));
  }
  struct stat info {};
  EXPECT_NE(lstat((elsewhere + "/testIsRunning").c_str(), &info), 0);

  // A folder group and others may enter.
  ASSERT_EQ(unlink(Folder().c_str()), 0);
  ASSERT_EQ(mkdir(Folder().c_str(), 0700), 0);
  ASSERT_EQ(chmod(Folder().c_str(), 0777), 0);
  TRunningMarker marker("testIsRunning");
  EXPECT_FALSE(marker.IsHeld());
}

}  // namespace
