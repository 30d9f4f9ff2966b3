// Twelve controller workers open their ports at once, as they do every second
// while their devices are missing. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "port_map_link.h"
#include "serial_port.h"

namespace {

// Restores XDG_CONFIG_HOME when the test ends, however it ends.
class UnsetVariable {
 public:
  explicit UnsetVariable(const char* name) : name(name) {
    if (const char* value = getenv(name)) saved = std::make_unique<std::string>(value);
    unsetenv(name);
  }
  ~UnsetVariable() {
    if (saved) setenv(name, saved->c_str(), 1);
  }

 private:
  const char* name;
  std::unique_ptr<std::string> saved;
};

// Lets all threads go at the same moment, round after round.
class StartLine {
 public:
  explicit StartLine(int threads) : threads(threads) {}
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    const int myRound = round;
    if (++waiting == threads) {
      waiting = 0;
      ++round;
      go.notify_all();
      return;
    }
    go.wait(lock, [&] { return round != myRound; });
  }

 private:
  const int threads;
  std::mutex mutex;
  std::condition_variable go;
  int waiting = 0;
  int round = 0;
};

}  // namespace

TEST(SerialPortThreadsTest, TwelveWorkersOpenMissingPortsAtOnceWithoutTheConfigFolderVariable) {
  constexpr int PORTS = 12;
  constexpr int ROUNDS = 150;
  // Every COMn leads to an adapter that is not plugged in, so no real serial
  // device of the machine is touched and every open fails.
  std::array<PortMapLink, PORTS> links;
  for (int n = 0; n < PORTS; ++n)
    ASSERT_EQ(links[n].Create(n + 1, "/dev/zarvelin-unplugged-" + std::to_string(n + 1)), "");
  // The normal desktop: the folder comes from the home folder. HOME stays at
  // the test's temporary folder, so the entries above are the ones found.
  UnsetVariable desktop("XDG_CONFIG_HOME");

  StartLine start(PORTS);
  std::atomic<int> wrongMessages{0};
  std::vector<std::thread> workers;
  for (int n = 0; n < PORTS; ++n) {
    workers.emplace_back([&, n] {
      const wxString name = TPort(n).GetName();
      const wxString expectedStart = "Can't open " + name + ": ";
      const wxString mapped = wxString::Format("/dev/zarvelin-unplugged-%d", n + 1);
      for (int round = 0; round < ROUNDS; ++round) {
        start.Wait();
        TComPort port;
        const wxString message = port.Open(name, 19200, 8, 0, 0);
        const bool named = message.StartsWith(expectedStart) && message.Find(mapped) != wxNOT_FOUND;
        if (!named || port.IsOpen()) ++wrongMessages;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(wrongMessages.load(), 0);
}
