// What the first window costs: it needs no picture that the toolkit would
// draw with its SVG library (a large library, loaded on first use).
#include <fstream>
#include <string>

#include "gui_test_support.h"

namespace {

bool LibraryLoaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

class StartupCostTest : public ConfiguratorTest {};

// Tests that ran before this one in the same process (gtest counts the one
// running as passed so far).
int TestsRunBefore() {
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  return run.successful_test_count() + run.failed_test_count() + run.skipped_test_count() - 1;
}

}  // namespace

TEST_F(StartupCostTest, TheMainWindowLoadsNoSvgLibrary) {
  // The program's own start has shown the main window once already. ctest runs
  // each test in a process of its own; in a whole run of the program an
  // earlier test may have loaded the library, e.g. by opening a menu.
  if (TestsRunBefore() > 0 && LibraryLoaded("librsvg")) GTEST_SKIP() << "loaded by an earlier test";
  EXPECT_FALSE(LibraryLoaded("librsvg")) << "by the main window the program started with";
  StartConfigurator();
  YieldEvents();
  EXPECT_FALSE(LibraryLoaded("librsvg"));
  SendCommand(frame, ID_SELECT_DEVICE + 1);  // the stack switch page and its photo
  YieldEvents();
  EXPECT_FALSE(LibraryLoaded("librsvg"));
}
