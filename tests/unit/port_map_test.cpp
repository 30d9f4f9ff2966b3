// The per-user port map: folder, port names and where they lead.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "port_map.h"

namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // Remembers any value the variable had, then sets it, or removes it for nullopt.
  ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
    if (const char* old = getenv(name)) previous = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Puts back the remembered value, or removes the variable if it had none before.
  ~ScopedEnv() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name;
  std::optional<std::string> previous;
};

std::string Folder() { return std::string(PortMap::Folder().fn_str()); }

// An entry of the map for one test, removed afterwards.
class MapEntry {
 public:
  // Makes the map folder and removes any leftover entry of that number, so create_symlink in
  // LinkTo does not fail on an existing name; fs::remove takes away a link itself, not its target.
  explicit MapEntry(int number) : path(Folder() + "/COM" + std::to_string(number)) {
    fs::create_directories(Folder());
    fs::remove(path);
  }
  ~MapEntry() { fs::remove(path); }
  void LinkTo(const std::string& target) const { fs::create_symlink(target, path); }
  void MakeFile() const { std::ofstream(path) << "x"; }
  const std::string path;
};

TEST(PortMapTest, FolderFollowsXdgConfigHomeThenHome) {
  const std::string home = getenv("HOME");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::string("/tmp/some-config"));
    EXPECT_EQ(PortMap::Folder(), "/tmp/some-config/Zarvelin/ports");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(PortMap::Folder(), wxString(home + "/.config/Zarvelin/ports"));
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::string("relative/config"));  // invalid: ignored
    EXPECT_EQ(PortMap::Folder(), wxString(home + "/.config/Zarvelin/ports"));
  }
}

TEST(PortMapTest, ParsesExactlyTheWindowsPortNames) {
  const struct {
    const char* path;
    int number;  // 0: not a port name
  } cases[] = {
      {"\\\\.\\COM1", 1},     {"\\\\.\\COM12", 12},  {"\\\\.\\com3", 3},     {"\\\\.\\Com255", 255},
      {"\\\\.\\COM0", 0},     {"\\\\.\\COM256", 0},  {"\\\\.\\COM01", 0},    {"\\\\.\\COM", 0},
      {"\\\\.\\COM1x", 0},    {"\\\\.\\COM-1", 0},   {"\\\\.\\COM1000", 0},  {"\\\\.\\LPT1", 0},
      {"COM1", 0},            {"\\\\?\\COM1", 0},    {"/dev/ttyS0", 0},      {"", 0},
  };
  // Only "\\.\COM" (COM in any case) followed by 1 to 255 without a leading zero parses; other
  // prefixes, no number, extra characters, 0 and 256 do not.
  for (const auto& c : cases) {
    // -1 shows whether ParsePortName wrote the number: it must stay untouched when the name is
    // refused.
    int number = -1;
    EXPECT_EQ(PortMap::ParsePortName(c.path, number), c.number != 0) << c.path;
    EXPECT_EQ(number, c.number != 0 ? c.number : -1) << c.path;
  }
}

TEST(PortMapTest, NamesAndLabelsOfThePorts) {
  const struct {
    int number;
    const char* label;
    const char* name;
  } cases[] = {{1, "COM1", "\\\\.\\COM1"}, {12, "COM12", "\\\\.\\COM12"}, {255, "COM255", "\\\\.\\COM255"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PortMap::PortLabel(c.number), c.label);
    EXPECT_EQ(PortMap::PortName(c.number), c.name);
    int parsed = 0;
    EXPECT_TRUE(PortMap::ParsePortName(PortMap::PortName(c.number), parsed)) << c.name;
    EXPECT_EQ(parsed, c.number);
  }
}

TEST(PortMapTest, UnmappedPortNameIsThePcsSerialPort) {
  EXPECT_EQ(PortMap::PathToOpen("\\\\.\\COM1"), "/dev/ttyS0");
  // An unmapped COMn opens /dev/ttyS(n-1): COM12 gives ttyS11.
  EXPECT_EQ(PortMap::PathToOpen("\\\\.\\COM12"), "/dev/ttyS11");
}

TEST(PortMapTest, OtherPathsAreOpenedAsTheyAre) {
  // "\\.\COM0" is not a port name, so it too is opened as it is.
  for (const char* path : {"/dev/ttyUSB0", "/dev/pts/3", "COM1", "\\\\.\\COM0", "relative/path"})
    EXPECT_EQ(PortMap::PathToOpen(path), path);
}

// Whatever the entry is, a link to a present device, a dangling link or a plain file, the port
// opens through the entry's own path, not its target; "com4" shows the lookup ignores case.
TEST(PortMapTest, AnyEntryOfTheMapIsOpenedThroughTheEntry) {
  const MapEntry link(3), dangling(4), file(5);
  link.LinkTo("/dev/null");
  dangling.LinkTo("/dev/zarvelin-missing-adapter");
  file.MakeFile();
  EXPECT_EQ(PortMap::PathToOpen("\\\\.\\COM3"), wxString(link.path));
  EXPECT_EQ(PortMap::PathToOpen("\\\\.\\com4"), wxString(dangling.path));
  EXPECT_EQ(PortMap::PathToOpen("\\\\.\\COM5"), wxString(file.path));
}

TEST(PortMapTest, ResolvedDeviceFollowsLinksAsFarAsTheyGo) {
  const MapEntry link(6), dangling(7), relative(8);
  link.LinkTo("/dev/null");
  dangling.LinkTo("/dev/zarvelin-missing-adapter");
  relative.LinkTo("missing-device");
  EXPECT_EQ(PortMap::ResolvedDevice(link.path), "/dev/null");
  EXPECT_EQ(PortMap::ResolvedDevice(dangling.path), "/dev/zarvelin-missing-adapter");
  // A relative target is joined to the entry's folder; a path that is not a link comes back as it
  // is.
  EXPECT_EQ(PortMap::ResolvedDevice(relative.path), wxString(Folder() + "/missing-device"));
  EXPECT_EQ(PortMap::ResolvedDevice("/dev/zarvelin-nothing"), "/dev/zarvelin-nothing");
}

}  // namespace
