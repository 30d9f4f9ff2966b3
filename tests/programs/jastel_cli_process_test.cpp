// jastel-cli as a user runs it from a shell, against simulated devices
// (zarvelin-sim on pseudo-terminals, linked into the temporary home's port
// map): the round trips, the refusals, the confirmation and the upgrade's
// progress on a terminal and off one, Ctrl-C during an upgrade, and a program
// that links no GUI toolkit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "deadline.h"
#include "program_output.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The same path is the program the child processes exec and the file that ldd inspects at the end.
const char* const CLI = JASTEL_CLI_PROGRAM_PATH;
// Standard error's first line, as the cases below expect it: for the zeltrix kind and for every
// upgrade, but not for a quadrix read or write.
const char* const RIG_NOTICE = "Before any communication turn off connected rig!\n";

// status stays -1 when the program was killed or did not exit normally, because Wait maps those to
// -1.
struct TRun {
  int status = -1;
  std::string out;
  std::string err;  // on a terminal: everything the terminal showed
};

// Each run's working directory, so that the bare file names in the cases resolve here; without
// HOME the chdir to /nonexistent fails and the child stays in the test's own directory.
std::string Folder() {
  const char* home = getenv("HOME");
  return std::string(home ? home : "/nonexistent") + "/cli-test";
}

// Binary, so that bytes compare exactly; a missing file reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// What the program writes on `fds`; a program that does not end in time is
// killed, which fails the test rather than hanging it.
void Collect(const std::vector<int>& fds, const std::vector<std::string*>& texts, pid_t pid,
             const std::function<void(const std::string&)>& seen = nullptr) {
  // On a timeout the kill makes the program end, so the following Wait returns -1 instead of
  // blocking.
  if (!ReadUntilClosed(fds, texts, 60s, seen)) kill(pid, SIGKILL);
}

int Wait(pid_t pid) {
  int status = 0;
  // A program ended by a signal, such as the SIGKILL from Collect, counts as -1 and not as an exit
  // status.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// If execv fails the child leaves with 127 and never returns into the forked copy of the test.
[[noreturn]] void Exec(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(CLI)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(CLI, argv.data());
  _exit(127);
}

// Off a terminal: standard input from `input`, the outputs through pipes.
TRun RunCli(const std::vector<std::string>& arguments, const std::string& input = std::string(),
         const std::function<void(pid_t, const std::string&)>& onError = nullptr) {
  TRun run;
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps the unused pipe ends out of the program, while the dup2 copies on 0, 1 and 2
  // lose the flag and survive the exec.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    chdir(Folder().c_str());
    Exec(arguments);
  }
  // The parent must drop its copies of the child's ends, or the output pipes never report closed
  // and the stdin pipe never reaches end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // The input is written whole and then closed before any output is read, so the program sees end
  // of file after it; empty input means an immediate end of file.
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
  }
  close(in[1]);
  std::vector<std::string*> texts = {&run.out, &run.err};
  // The callback gets the growing text of one stream, and comparing addresses passes only standard
  // error's growth to onError.
  Collect({out[0], err[0]}, texts, pid, [&](const std::string& text) {
    if (onError && &text == &run.err) onError(pid, text);
  });
  run.status = Wait(pid);
  return run;
}

// On a terminal: `answer` is typed once the program asks.
TRun RunOnTerminal(const std::vector<std::string>& arguments, const std::string& answer) {
  TRun run;
  int master = -1;
  // The child's standard input, output and error are all the terminal, so run.err collects
  // everything it showed and run.out stays empty.
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    chdir(Folder().c_str());
    Exec(arguments);
  }
  if (pid < 0) return run;
  bool answered = false;
  Collect({master}, {&run.err}, pid, [&](const std::string& text) {
    // The text grows with every read, so the flag keeps the answer from being typed again after
    // the first "[y/N]".
    if (!answered && text.find("[y/N]") != std::string::npos) {
      answered = true;
      const std::string line = answer + "\n";
      if (write(master, line.data(), line.size()) < 0) {
      }
    }
  });
  run.status = Wait(pid);
  return run;
}

// A simulated device as COMn of the temporary port map, for the test's length.
class SimulatedDevice {
 public:
  SimulatedDevice(int port, int productType) : port(port) {
    // The port map's folders, private as the simulator makes them, so that
    // the folder can be watched before the simulator starts.
    const std::string config = getenv("XDG_CONFIG_HOME");
    const std::string folder = config + "/Zarvelin/ports";
    // Every level is made with mode 0700, and a level that already exists is left as it is.
    for (const std::string& level : {config, config + "/Zarvelin", folder}) mkdir(level.c_str(), 0700);
    // Non-blocking, so the drain loop below stops once the queued events are read.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // The watch is set before the fork, so an entry created before the first lstat still wakes the
    // poll.
    inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string portText = std::to_string(port), typeText = std::to_string(productType);
      execl(ZARVELIN_SIM_PATH, ZARVELIN_SIM_PATH, "--port", portText.c_str(), "--product-type", typeText.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once its entry is in the port map: each change in the folder is
    // a moment to look again.
    const std::string entry = folder + "/COM" + std::to_string(port);
    const auto deadline = Clock::now() + test_time::Scaled(10s);
    struct stat info {};
    // lstat looks at the entry itself, so a link counts as present even before its target can be
    // reached.
    while (lstat(entry.c_str(), &info) != 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      // At the deadline the constructor returns without the entry, and the runs against the port
      // then fail.
      if (left.count() <= 0) break;
      pollfd changes{watch, POLLIN, 0};
      // The events are only drained; after each wake-up the loop checks the entry again.
      if (poll(&changes, 1, static_cast<int>(left.count())) > 0) {
        char events[4096];
        while (read(watch, events, sizeof events) > 0) {
        }
      }
    }
    close(watch);
  }
  ~SimulatedDevice() {
    // Nothing to stop when the fork failed.
    if (pid <= 0) return;
    // SIGINT, then a wait, so the simulator is gone before the next test uses the port map.
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  std::string Port() const { return "COM" + std::to_string(port); }

 private:
  int port;
  pid_t pid = -1;
};

class JastelCliTest : public ::testing::Test {
 protected:
  // The folder stays if it already exists.
  void SetUp() override { mkdir(Folder().c_str(), 0700); }
  std::string Path(const std::string& name) { return Folder() + "/" + name; }

  // A firmware file of `blocks` flash blocks for `productType`.
  std::string Firmware(const std::string& name, int productType, int blocks) {
    // The product type is the second field of the version line, and that decides which device
    // accepts the file.
    std::string description = "version " + std::to_string(productType) + " 0 0 2 2\n";
    for (int b = 0; b < blocks; ++b) {
      char line[300];
      std::string hex = "flash 0000";
      // Each block's address is b*128, written low byte first: for b = 3 it is 384 = 0x0180, which
      // gives "8001".
      std::snprintf(line, sizeof line, "%02x%02x", (b * 128) & 0xFF, (b * 128 >> 8) & 0xFF);
      hex += line;
      for (int i = 0; i < 128; ++i) {
        // 128 data bytes (b + i) & 0xFF, so block 3 starts 03 04 05.
        std::snprintf(line, sizeof line, "%02x", (b + i) & 0xFF);
        hex += line;
      }
      description += hex + "0000\n";
    }
    WriteFile(Path(name + ".txt"), description);
    const std::string command = std::string(MAKE_FIRMWARE_PATH) + " " + Path(name + ".txt") + " " + Path(name);
    // The converter turns the text description into the binary file that upgrade takes.
    EXPECT_EQ(system(command.c_str()), 0);
    return Path(name);
  }
};

}  // namespace

TEST_F(JastelCliTest, ReadWriteReadGivesTheSameFileForBothKinds) {
  struct TCase {
    int productType;
    const char* kind;
    const char* file;
    bool notice;
  };
  // Only the zeltrix case expects the notice.
  const TCase cases[] = {{2, "quadrix", "backup.Qdr", false}, {1, "zeltrix", "backup.Zel", true}};
  int port = 41;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // port++ gives each case its own simulator, on COM41 and then COM42.
    SimulatedDevice device(port++, c.productType);
    const TRun read = RunCli({"read", device.Port(), "--kind", c.kind, "-o", c.file});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, c.notice ? RIG_NOTICE : "");
    const TRun written = RunCli({"write", c.file, device.Port(), "--yes"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, std::string(c.notice ? RIG_NOTICE : "") +
                               "Configuration was successfuly written to device\n"
                               "Read back: the device holds the configuration of " + c.file + ".\n");
    const TRun again = RunCli({"read", device.Port(), "--kind", c.kind, "-o", "-"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, ReadFile(Path(c.file)));
    // diff against a port exits 0 when the file matches what the device holds.
    EXPECT_EQ(RunCli({"diff", c.file, "--port", device.Port()}).status, 0);
  }
}

TEST_F(JastelCliTest, RefusalsLeaveTheDeviceAndTheFilesAlone) {
  SimulatedDevice stackSwitch(43, 2);
  ASSERT_EQ(RunCli({"default", "--kind", "zeltrix", "-o", "decoder.Zel"}).status, 0);
  ASSERT_EQ(RunCli({"read", stackSwitch.Port(), "--kind", "quadrix", "-o", "switch.Qdr"}).status, 0);
  const std::string saved = ReadFile(Path("switch.Qdr"));
  // A third of a real backup is the file that write has to refuse as truncated.
  WriteFile(Path("cut.Qdr"), saved.substr(0, saved.size() / 3));

  struct TCase {
    std::vector<std::string> arguments;
    int status;
    const char* said;  // a line of standard error
  };
  // Status 1 is a refusal, 2 a bad command line, 3 a port that cannot be opened; COM44 has no
  // simulator behind it.
  const TCase cases[] = {
      {{"write", "switch.Qdr", stackSwitch.Port()}, 1,
       "standard input is not a terminal: give --yes to go ahead; nothing was sent to the device"},
      {{"write", "decoder.Zel", stackSwitch.Port(), "--yes"}, 1,
       "Selected device is not of the same type as connected device."},
      {{"write", "cut.Qdr", stackSwitch.Port(), "--yes"}, 1, "a truncated or foreign file is not written"},
      {{"read", "COM44", "--kind", "quadrix", "-o", "nothing.Qdr"}, 3, "Can't open"},
      {{"read", "COM44", "--kind", "quadrix"}, 2, "read needs -o FILE"},
      {{"show", "decoder.txt"}, 1, "the kind of the file is not known from its name"},
      {{"write", "switch.Qdr", "COM0", "--yes"}, 2, "is no port"},
  };
  for (const TCase& c : cases) {
    const TRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  // After every refusal the backup is byte for byte as it was, and the failed read created no
  // file.
  EXPECT_EQ(ReadFile(Path("switch.Qdr")), saved);
  EXPECT_EQ(access(Path("nothing.Qdr").c_str(), F_OK), -1);
}

TEST_F(JastelCliTest, OnATerminalWriteAsksAndUpgradeShowsABar) {
  SimulatedDevice stackSwitch(45, 2);
  ASSERT_EQ(RunCli({"read", stackSwitch.Port(), "--kind", "quadrix", "-o", "switch.Qdr"}).status, 0);
  // The "n" is typed at the prompt, which must name the file, the device kind and the port.
  const TRun refused = RunOnTerminal({"write", "switch.Qdr", stackSwitch.Port()}, "n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Write switch.Qdr to the Quadrix on " + stackSwitch.Port() + "? [y/N]"),
            std::string::npos);
  EXPECT_NE(refused.err.find("not confirmed; nothing was sent to the device"), std::string::npos);

  const std::string firmware = Firmware("Qdr_test.cbl", 2, 20);
  const TRun upgraded = RunOnTerminal({"upgrade", firmware, stackSwitch.Port()}, "y");
  EXPECT_EQ(upgraded.status, 0) << upgraded.err;
  EXPECT_NE(upgraded.err.find("Loading firmware Qdr v2.2  ..."), std::string::npos);
  // The carriage return marks a bar redrawn on a single line.
  EXPECT_NE(upgraded.err.find("\r[########################################] 100 %"), std::string::npos);
  EXPECT_NE(upgraded.err.find("Firmware was successfuly upgraded"), std::string::npos);
}

TEST_F(JastelCliTest, UpgradeOffATerminalCountsTenthsAndCtrlCStopsBetweenBlocks) {
  SimulatedDevice stackSwitch(46, 2);
  const std::string other = Firmware("Zel_test.cbl", 1, 5);
  // Firmware built for product type 1 is refused by a type 2 device after only the version query.
  const TRun refused = RunCli({"upgrade", other, stackSwitch.Port(), "--yes"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, std::string(RIG_NOTICE) +
                             "jastel-cli: This firmware is not compatible with device\n"
                             "Nothing was sent to the device but the version query.\n");

  const std::string firmware = Firmware("Qdr_test.cbl", 2, 20);
  const TRun done = RunCli({"upgrade", firmware, stackSwitch.Port(), "--yes"});
  EXPECT_EQ(done.status, 0);
  std::string tenths;
  // Off a terminal the progress is eleven lines: 0 %, 10 %, up to 100 %.
  for (int t = 0; t <= 10; ++t) tenths += std::to_string(t * 10) + " %\n";
  EXPECT_EQ(done.err, std::string(RIG_NOTICE) + "Loading firmware Qdr v2.2  ...\n" + tenths +
                          "Firmware was successfuly upgraded\n");

  bool interrupted = false;
  const TRun stopped = RunCli({"upgrade", firmware, stackSwitch.Port(), "--yes"}, std::string(),
                           [&interrupted](pid_t pid, const std::string& err) {
                             // The first "10 %" on standard error puts the SIGINT in the middle of
                             // the 20 blocks, and the flag makes it a single signal.
                             if (!interrupted && err.find("10 %\n") != std::string::npos) {
                               interrupted = true;
                               kill(pid, SIGINT);
                             }
                           });
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(stopped.err.find("jastel-cli: Firmware upgrade terminated by user\n"), std::string::npos) << stopped.err;
  EXPECT_NE(stopped.err.find(" of 20 firmware blocks were written: the device's firmware is incomplete"),
            std::string::npos);
  // No "100 %" shows that the upgrade stopped before the last block.
  EXPECT_EQ(stopped.err.find("100 %"), std::string::npos);
}

TEST_F(JastelCliTest, ShowAndJsonNameSettingsAsTheDialogsDo) {
  ASSERT_EQ(RunCli({"default", "--kind", "quadrix", "-o", "switch.Qdr"}).status, 0);
  const TRun shown = RunCli({"show", "switch.Qdr"});
  EXPECT_EQ(shown.status, 0);
  // The labels come from the dialogs, and show groups the settings under section headers.
  EXPECT_NE(shown.out.find("[Hot switch protection]\n  Hot switch protection time (ms): 26\n"), std::string::npos);
  const TRun json = RunCli({"--json", "show", "switch.Qdr"});
  EXPECT_NE(json.out.find("\"label\": \"Hot switch protection time (ms):\",\n      \"value\": \"26\""),
            std::string::npos)
      << json.out;
  std::string changed = ReadFile(Path("switch.Qdr"));
  const size_t at = changed.find("inhibit_time=");
  ASSERT_NE(at, std::string::npos);
  // Everything from "inhibit_time=" to the end of its line is replaced, keeping the newline; the
  // expected diff shows 0040 as 64.
  changed.replace(at, changed.find('\n', at) - at, "inhibit_time=0040");
  WriteFile(Path("changed.Qdr"), changed);
  const TRun diff = RunCli({"diff", "switch.Qdr", "changed.Qdr"});
  // diff exits 1 when the files differ and prints the changed setting with its old and new value.
  EXPECT_EQ(diff.status, 1);
  EXPECT_EQ(diff.out,
            "--- switch.Qdr\n+++ changed.Qdr\n[Hot switch protection] Hot switch protection time (ms)\n  - 26\n  + 64\n");
}

TEST_F(JastelCliTest, LinksNoGuiToolkit) {
  // ldd lists the shared libraries the program loads.
  FILE* ldd = popen((std::string("ldd ") + CLI).c_str(), "r");
  ASSERT_NE(ldd, nullptr);
  std::string libraries;
  char line[512];
  while (fgets(line, sizeof line, ldd)) libraries += line;
  pclose(ldd);
  EXPECT_NE(libraries.find("libwx_baseu"), std::string::npos) << libraries;
  // The base wx library must be linked, but no library whose name carries a GUI toolkit's mark.
  for (const char* gui : {"gtk", "gdk", "libX11", "wx_gtk"}) EXPECT_EQ(libraries.find(gui), std::string::npos) << gui;
}
