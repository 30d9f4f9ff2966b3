// The simulator's port map entry: made only where there is none, changed and
// removed only while it still leads to the simulated device.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port_map.h"
#include "port_map_link.h"

namespace {

namespace fs = std::filesystem;

std::string FileContent(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class PortMapLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::string(PortMap::Folder().fn_str());
    entry = folder + "/COM" + std::to_string(NUMBER);
    std::error_code ignored;
    fs::remove_all(entry, ignored);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(entry, ignored);
  }
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
      const std::string name = item.path().filename();
      if (name.rfind(".COM", 0) == 0) names.push_back(name);
    }
    return names;
  }

  static constexpr int NUMBER = 201;
  std::string folder;
  std::string entry;
};

TEST_F(PortMapLinkTest, LinksRetargetsAndRemovesItsOwnEntry) {
  PortMapLink link;
  ASSERT_EQ(link.Create(NUMBER, "/dev/zarvelin-sim-a"), "");
  EXPECT_EQ(fs::read_symlink(entry), "/dev/zarvelin-sim-a");
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  ASSERT_EQ(link.Retarget("/dev/zarvelin-sim-b"), "");
  EXPECT_EQ(fs::read_symlink(entry), "/dev/zarvelin-sim-b");
  EXPECT_EQ(link.Remove(), "");
  EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(PortMapLinkTest, AnEntryThatExistsIsNeverReplaced) {
  fs::create_directories(folder);
  fs::create_symlink("/dev/ttyUSB7", entry);
  PortMapLink link;
  EXPECT_EQ(link.Create(NUMBER, "/dev/zarvelin-sim-a"), entry + " exists already; it was left as it is");
  EXPECT_FALSE(link.IsLinked());
  EXPECT_EQ(fs::read_symlink(entry), "/dev/ttyUSB7");
}

// The user (or the assign dialog) put an entry of their own in place of ours
// while the simulator ran: neither a replug nor the end touches it.
TEST_F(PortMapLinkTest, AnEntryTheUserChangedIsLeftAlone) {
  const struct {
    const char* name;
    bool file;  // a file of the user's, else a link to their adapter
  } cases[] = {{"link", false}, {"file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PortMapLink link;
    ASSERT_EQ(link.Create(NUMBER, "/dev/zarvelin-sim-a"), "");
    fs::remove(entry);
    if (c.file)
      std::ofstream(entry) << "my notes\n";
    else
      fs::create_symlink("/dev/ttyUSB7", entry);
    EXPECT_EQ(link.Retarget("/dev/zarvelin-sim-b"),
              entry + " was changed by someone else; it was left as it is");
    EXPECT_EQ(link.Remove(), entry + " no longer leads to the simulated device; it was left as it is");
    if (c.file)
      EXPECT_EQ(FileContent(entry), "my notes\n");
    else
      EXPECT_EQ(fs::read_symlink(entry), "/dev/ttyUSB7");
    EXPECT_TRUE(Temporaries().empty());
    fs::remove(entry);
  }
}

}  // namespace
