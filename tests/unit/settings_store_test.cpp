// The per-user settings file: saved whole, private to the user, read past a
// byte-order mark, and a failed save says why and keeps the old file.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings_store.h"

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes, with no newline translation; a missing file gives an empty string.
std::string FileContent(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works in its own folder under HOME named after the test, so tests never share a
    // settings file.
    home = fs::path(getenv("HOME")) / ("settings-" + std::string(::testing::UnitTest::GetInstance()
                                                                     ->current_test_info()
                                                                     ->name()));
    // Clears whatever an earlier run left behind before the test starts.
    fs::remove_all(home);
    fs::create_directories(home);
    previous = getenv("XDG_CONFIG_HOME");
    // The store resolves its folder from this variable, so every file it makes lands inside the
    // test's folder.
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    std::error_code ignored;
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(home, ignored);
  }
  // The file is expected at config/<first name>/<second name>.conf under the configuration folder.
  std::string UserFile() const { return (home / "config/Zarvelin/tester.conf").string(); }

  fs::path home;
  std::string previous;
  const TSettingsStore store{"Zarvelin", "tester"};
};

TEST_F(SettingsStoreTest, ANewFileAndItsFoldersAreTheUsersAlone) {
  std::unique_ptr<wxFileConfig> settings = store.Open();
  settings->Write("currentPortIndex", 3L);
  ASSERT_EQ(store.Save(*settings), "");
  EXPECT_EQ(FileContent(UserFile()), "currentPortIndex=3\n");
  // Masking with perms::all drops the non-permission bits, leaving owner read and write only.
  EXPECT_EQ(fs::status(UserFile()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Both folders the save creates are expected to be owner-only as well.
  for (const char* folder : {"config", "config/Zarvelin"})
    EXPECT_EQ(fs::status(home / folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

TEST_F(SettingsStoreTest, AByteOrderMarkAtTheStartIsSkipped) {
  fs::create_directories(home / "config/Zarvelin");
  // The three UTF-8 byte-order-mark bytes come before the first key.
  std::ofstream(UserFile(), std::ios::binary) << "\xEF\xBB\xBF" "currentDeviceIndex=1\n[Zel]\nlastCfgFileName=/x.Zel\n";
  std::unique_ptr<wxFileConfig> settings = store.Open();
  EXPECT_EQ(settings->ReadLong("currentDeviceIndex", 0), 1);
  EXPECT_EQ(settings->Read("Zel/lastCfgFileName", wxString()), "/x.Zel");
  ASSERT_EQ(store.Save(*settings), "");
  // The saved file starts straight with the first key, without the mark.
  EXPECT_EQ(FileContent(UserFile()), "currentDeviceIndex=1\n[Zel]\nlastCfgFileName=/x.Zel\n");
}

TEST_F(SettingsStoreTest, NothingIsWrittenUnlessSaved) {
  {
    std::unique_ptr<wxFileConfig> settings = store.Open();
    // The change stays in memory and is dropped when the object goes out of scope unsaved.
    settings->Write("currentPortIndex", 3L);
  }
  EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndGivesTheReason) {
  fs::create_directories(home / "config/Zarvelin");
  std::ofstream(UserFile()) << "currentPortIndex=1\n";
  std::unique_ptr<wxFileConfig> settings = store.Open();
  settings->Write("currentPortIndex", 2L);
  // The folder is swapped for a file: no new file can be made beside the old one.
  fs::rename(home / "config/Zarvelin", home / "kept");
  std::ofstream((home / "config/Zarvelin").string()) << "x";
  // Save returns the system's text for the error, converted with the C library's encoding.
  EXPECT_EQ(store.Save(*settings), wxString(strerror(ENOTDIR), wxConvLibc));
  EXPECT_EQ(FileContent((home / "kept/tester.conf").string()), "currentPortIndex=1\n");
}

}  // namespace
