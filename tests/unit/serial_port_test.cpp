// TComPort over pseudo-terminals (a simulated device on the other side) and TPort.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "deadline.h"
#include "port_map.h"
#include "pty_fixture.h"
#include "serial_port.h"
#include "sim_frame_codec.h"
#include "simulated_device.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whether thread `tid` of this process sleeps in poll() (or ppoll()) now: the
// kernel's /proc/self/task/<tid>/syscall starts with the number of the call
// the thread is blocked in.
bool IsWaitingInPoll(pid_t tid) {
  // The first number in the task's syscall file is the call it is blocked in. If the file cannot
  // be read, for example because the thread has ended, the extraction fails and the answer is
  // false.
  std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  if (!(file >> number)) return false;
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// Expected messages are built from the port's own error text for the given errno, not from a fixed
// string.
wxString SystemText(int error) {
  errno = error;
  return TComPort::LastErrorMsg();
}

// Whole milliseconds, truncated toward zero. The lower bounds below allow 10 ms for this: 990 for
// about a second, 290 for 300 ms, 190 for 200 ms.
long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Links are resolved so the path can be compared with GetDevicePath. If resolving fails, the path
// is returned as given.
wxString RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? wxString(resolved) : wxString(path);
}

// Every line of a message ends in a line feed, the last one included.
void ExpectWholeLines(const wxString& message) {
  // An empty message stops only this helper; the calling test goes on.
  ASSERT_FALSE(message.empty());
  EXPECT_TRUE(message.EndsWith("\n")) << message;
  // A doubled line feed would mean an empty line, such as one part's trailing newline followed by
  // a part that starts with another.
  EXPECT_EQ(message.Find("\n\n"), wxNOT_FOUND) << message;
}

struct PortLabelCase {
  int portNumber;
  const char* label;
  const char* shortcut;
  const char* name;
};

TEST(TPortTest, LabelsShortcutsAndNames) {
  // Port numbers start at 0, which gives COM1. The shortcut's ampersand comes before the last
  // digit up to COM10, and from COM11 on there is none. The name is the \\.\COMn form.
  const PortLabelCase cases[] = {
      {0, "COM1", "COM&1", "\\\\.\\COM1"},
      {8, "COM9", "COM&9", "\\\\.\\COM9"},
      {9, "COM10", "COM1&0", "\\\\.\\COM10"},
      {10, "COM11", "COM11", "\\\\.\\COM11"},
      {11, "COM12", "COM12", "\\\\.\\COM12"},
  };
  for (const auto& c : cases) {
    const TPort port(c.portNumber);
    EXPECT_EQ(port.GetPortNumber(), c.portNumber);
    EXPECT_EQ(port.GetLabel(), c.label);
    EXPECT_EQ(port.GetLabelWithShortCut(), c.shortcut);
    EXPECT_EQ(port.GetName(), c.name);
  }
  EXPECT_EQ(wxString(TPort(0).GetName()).length(), 8u);  // \ \ . \ C O M 1
}

class SerialPortTest : public ::testing::Test {
 protected:
  // An empty setup error means the simulated device's pseudo-terminal is up; otherwise every test
  // in the fixture stops here.
  void SetUp() override { ASSERT_EQ(device.SetupError(), ""); }

  wxString OpenDevice(TComPort& port) {
    // Parity 0 and stop bits 0 are the values that, in AppliesLineSettings, set neither a parity
    // flag nor CSTOPB.
    return port.Open(device.SlavePath(), 19200, 8, 0, 0);
  }

  SimulatedDevice device;
};

// Another program set the line up its own way before us: it finds it so again.
TEST_F(SerialPortTest, CloseGivesBackTheLinesPreviousSettings) {
  // A descriptor of the test's own on the same terminal shows its settings before, during and
  // after the port's life.
  const int fd = ::open(device.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios before{};
  ASSERT_EQ(::tcgetattr(fd, &before), 0);
  // Canonical mode, echo and 9600 baud: the port has to replace these with raw 19200 and then give
  // them back.
  before.c_lflag |= ICANON | ECHO;
  cfsetispeed(&before, B9600);
  cfsetospeed(&before, B9600);
  ASSERT_EQ(::tcsetattr(fd, TCSANOW, &before), 0);
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  termios during{};
  ASSERT_EQ(::tcgetattr(fd, &during), 0);
  EXPECT_EQ(cfgetospeed(&during), B19200);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  ASSERT_EQ(port.Close(), "");
  termios after{};
  ASSERT_EQ(::tcgetattr(fd, &after), 0);
  ::close(fd);
  // After Close, the speed and the local flags are as the other program left them.
  EXPECT_EQ(cfgetospeed(&after), B9600);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
}

TEST_F(SerialPortTest, OpensConfiguresAndCloses) {
  TComPort port;
  EXPECT_FALSE(port.IsOpen());
  ASSERT_EQ(OpenDevice(port), "");
  EXPECT_TRUE(port.IsOpen());
  // A fresh open starts with the default read time-out.
  EXPECT_EQ(port.GetReadTimeout(), TComPort::DEFAULT_READ_TIMEOUT);
  // GetDevicePath reports the resolved path, so the slave path is resolved too before comparing.
  EXPECT_EQ(port.GetDevicePath(), RealPath(device.SlavePath()));
  EXPECT_EQ(port.Close(), "");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Close(), "");  // closing a closed port does nothing
}

// The arguments given to Open, and the speed, parity flags and stop flag the terminal must then
// hold.
struct LineSettingsCase {
  uint32_t baud;
  uint8_t dataBits, parity, stopBits;
  speed_t speed;
  tcflag_t parityFlags, stopFlag;
};

// A pseudo-terminal always keeps 8 data bits without parity bit (CSIZE and
// PARENB); everything else it stores as set.
TEST_F(SerialPortTest, AppliesLineSettings) {
  // As these cases map them, parity 0 and 2 set neither PARODD nor CMSPAR, 1 sets PARODD, 3 sets
  // both and 4 sets CMSPAR alone. Stop bits 0 set no CSTOPB, while 1 and 2 set it.
  const LineSettingsCase cases[] = {
      {19200, 8, 0, 0, B19200, 0, 0},
      {9600, 7, 1, 2, B9600, PARODD, CSTOPB},
      {115200, 8, 2, 0, B115200, 0, 0},
      {19200, 8, 3, 0, B19200, PARODD | CMSPAR, 0},
      {19200, 5, 4, 1, B19200, CMSPAR, CSTOPB},
  };
  // A descriptor opened before the port: the settings belong to the terminal.
  const int probe = open(device.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  for (const auto& c : cases) {
    TComPort port;
    ASSERT_EQ(port.Open(device.SlavePath(), c.baud, c.dataBits, c.parity, c.stopBits), "");
    termios tio{};
    ASSERT_EQ(tcgetattr(probe, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    // Only PARODD and CMSPAR are compared, because PARENB is not kept by the pseudo-terminal.
    EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), c.parityFlags);
    EXPECT_EQ(tio.c_cflag & CSTOPB, c.stopFlag);
    // Every case must leave the line with no hardware or software flow control, modem lines
    // ignored, no input checking or CR translation, and non-canonical input with VMIN and VTIME at
    // zero, so a read returns at once with what has arrived.
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | INPCK | ICRNL), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    // Each case closes before the next Open, which would otherwise meet its own line still held.
    port.Close();
  }
  close(probe);
}

TEST_F(SerialPortTest, RefusesSettingsTheLineCannotTake) {
  struct {
    uint32_t baud;
    uint8_t dataBits, parity, stopBits;
  } cases[] = {{12345, 8, 0, 0}, {19200, 9, 0, 0}, {19200, 8, 5, 0}, {19200, 8, 0, 3}};
  for (const auto& c : cases) {
    TComPort port;
    EXPECT_EQ(port.Open(device.SlavePath(), c.baud, c.dataBits, c.parity, c.stopBits),
              "SetCommState error: " + SystemText(EINVAL) + "\n");
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(SerialPortTest, ADeviceThatIsNoTerminalFailsAndStaysClosed) {
  TComPort port;
  // /dev/null opens but is no terminal, so reading its attributes fails with ENOTTY.
  EXPECT_EQ(port.Open("/dev/null", 19200, 8, 0, 0),
            "GetCommState error: " + SystemText(ENOTTY) + "\n");
  EXPECT_FALSE(port.IsOpen());
}

// A regular file or a pipe where the port should be: no terminal call is
// tried, and the message says what is wrong.
TEST(SerialPortOpenTest, AnEntryThatIsNoCharacterDeviceIsNoSerialDevice) {
  // The folder, file and FIFO may remain from an earlier run, so EEXIST is accepted for each.
  const std::string folder = std::string(getenv("HOME")) + "/not-serial";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST, true);
  const std::string file = folder + "/file", fifo = folder + "/fifo";
  ASSERT_EQ(::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
  ASSERT_TRUE(::mkfifo(fifo.c_str(), 0600) == 0 || errno == EEXIST);
  for (const std::string& path : {file, fifo}) {
    TComPort port;
    // The message is the path alone, with no system error text.
    EXPECT_EQ(port.Open(path, 19200, 8, 0, 0), wxString(path) + " is not a serial device\n");
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(SerialPortOpenTest, MissingPathNamesPathAndSystemText) {
  TComPort port;
  // A path with nothing behind it is reported with the path and ENOENT's text.
  EXPECT_EQ(port.Open("/dev/zarvelin-no-such-port", 19200, 8, 0, 0),
            "Can't open /dev/zarvelin-no-such-port: " + SystemText(ENOENT) + "\n");
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortOpenTest, MissingUnmappedPortNameTellsHowToMapIt) {
  TComPort port;
  // With no map entry for COM255, the message must still name /dev/ttyS254 and the map folder, and
  // end with the hint.
  const wxString message = port.Open("\\\\.\\COM255", 19200, 8, 0, 0);
  ExpectWholeLines(message);
  EXPECT_TRUE(message.StartsWith("Can't open \\\\.\\COM255: " + SystemText(ENOENT) + "\n")) << message;
  EXPECT_NE(message.Find("/dev/ttyS254"), wxNOT_FOUND) << message;
  EXPECT_NE(message.Find(PortMap::Folder()), wxNOT_FOUND) << message;
  // The way out is the program's own menu item, not a shell command.
  EXPECT_TRUE(message.EndsWith(
      "To choose the serial device for COM255, use \"Assign serial device...\" (in the "
      "configurator's Port menu, or in a controller panel's context menu).\n"))
      << message;
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortOpenTest, DanglingMapEntryNamesTheMappedDevice) {
  PortMapLink link;
  // The entry for COM254 leads to a path that does not exist. The open fails with ENOENT, and the
  // message must name that target so the user sees which device is missing.
  ASSERT_EQ(link.Create(254, "/dev/zarvelin-unplugged-adapter"), "");
  TComPort port;
  const wxString message = port.Open("\\\\.\\COM254", 19200, 8, 0, 0);
  ExpectWholeLines(message);
  EXPECT_TRUE(message.StartsWith("Can't open \\\\.\\COM254: " + SystemText(ENOENT) + "\n")) << message;
  EXPECT_NE(message.Find("/dev/zarvelin-unplugged-adapter"), wxNOT_FOUND) << message;
  EXPECT_TRUE(message.EndsWith("To choose the serial device for COM254, use \"Assign serial device...\" (in the "
                               "configurator's Port menu, or in a controller panel's context menu).\n"))
      << message;
}

TEST(SerialPortOpenTest, TheHintNamesTheProgramsOwnMenuItem) {
  // The process-wide hint is saved and put back right after Open, before any check, so a failing
  // expectation cannot leave this hint for later tests.
  const char* const previous = PortMap::AssignCommandHint();
  PortMap::SetAssignCommandHint("\"Port > Assign serial device...\" in the menu bar");
  TComPort port;
  const wxString message = port.Open("\\\\.\\COM253", 19200, 8, 0, 0);
  PortMap::SetAssignCommandHint(previous);
  EXPECT_TRUE(message.EndsWith("To choose the serial device for COM253, use \"Port > Assign serial device...\" in the menu bar.\n"))
      << message;
}

TEST_F(SerialPortTest, BusyPortFailsWithSystemText) {
  TComPort holder;
  ASSERT_EQ(OpenDevice(holder), "");
  TComPort second;
  // A second open of a held line fails with EBUSY, and the message adds a line saying what to do.
  EXPECT_EQ(OpenDevice(second),
            "Can't open " + wxString(device.SlavePath()) + ": " + SystemText(EBUSY) + "\n" +
                "Another program uses the port: end it there, or choose another port.\n");
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(holder.IsOpen());  // the failed open left the holder alone
  holder.Close();
  // Once the holder has closed, the same TComPort that failed opens the line.
  EXPECT_EQ(OpenDevice(second), "");
}

TEST_F(SerialPortTest, OpeningAnOpenPortClosesItFirst) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  // Open closes the port's own line first, so reopening it meets no EBUSY.
  EXPECT_EQ(OpenDevice(port), "");  // not busy by itself
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, OpensPortNameThroughTheMap) {
  // The map entry lets the COM7 name resolve to the simulated device's slave path.
  ASSERT_EQ(device.LinkAsPort(7), "");
  EXPECT_EQ(device.PortName(), "\\\\.\\COM7");
  TComPort port;
  ASSERT_EQ(port.Open("\\\\.\\COM7", 19200, 8, 0, 0), "");
  EXPECT_EQ(port.GetDevicePath(), RealPath(device.SlavePath()));
  // Three raw bytes written through the mapped name must reach the device, showing that the name
  // led to the right line.
  const uint8_t bytes[] = {1, 2, 3};
  ASSERT_EQ(port.Write(bytes, sizeof bytes), "");
  EXPECT_TRUE(device.WaitForRawBytes(3, 2s));
}

TEST_F(SerialPortTest, ReadWithNothingArrivingTimesOutWithoutError) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  uint8_t byte;
  // got starts at 99 so the test can see that Read set it to 0.
  uint32_t got = 99;
  const auto start = Clock::now();
  wxString result = "not returned";
  // RunWithDeadline reports false if the read has not returned within 3 s.
  EXPECT_TRUE(test_time::RunWithDeadline([&] { result = port.Read(&byte, 1, got); }, 3000ms,
                                         "a read with nothing arriving"));
  // A read of a silent line with the default time-out must take at least 990 ms before it returns.
  EXPECT_GE(MillisecondsSince(start), 990);
  EXPECT_EQ(result, "");
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(port.IsOpen());  // a timeout is no error
}

TEST_F(SerialPortTest, ReadReturnsAsSoonAsTheCountArrived) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  // The time-out is 5 s but the deadline is 2.5 s, so the read can pass only by returning on the
  // byte count.
  ASSERT_EQ(port.SetReadTimeout(5000), "");
  device.SendRaw({0x10, 0x20, 0x30, 0x40});
  uint8_t buffer[4] = {};
  uint32_t got = 0;
  wxString result = "not returned";
  // Well before the 5 s time-out.
  EXPECT_TRUE(test_time::RunWithDeadline([&] { result = port.Read(buffer, 4, got); }, 2500ms,
                                         "a read whose bytes have arrived"));
  EXPECT_EQ(result, "");
  ASSERT_EQ(got, 4u);
  EXPECT_EQ(buffer[0], 0x10);
  EXPECT_EQ(buffer[3], 0x40);
}

TEST_F(SerialPortTest, ReadTimeoutIsTotalNotBetweenBytes) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  ASSERT_EQ(port.SetReadTimeout(300), "");
  // A byte every 100 ms until the read has returned: an inter-byte timeout
  // would never expire (the buffer takes 25 s of bytes).
  std::atomic<bool> readReturned{false};
  // The talker sends 0, 1, 2 and so on, so the buffer must hold exactly that sequence, with no
  // byte lost or out of order.
  std::atomic<int> sent{0};
  std::thread talker([&] {
    const auto until = Clock::now() + 60s;
    // The 60 s cap ends the talker even if the read never returns.
    while (!readReturned && Clock::now() < until) {
      device.SendRaw({static_cast<uint8_t>(sent.load())});
      ++sent;
      std::this_thread::sleep_for(100ms);  // the pace is what is tested
    }
  });
  uint8_t buffer[256];
  uint32_t got = 0;
  wxString result = "not returned";
  const auto start = Clock::now();
  EXPECT_TRUE(test_time::RunWithDeadline([&] { result = port.Read(buffer, sizeof buffer, got); }, 3000ms,
                                         "a read with a byte arriving every 100 ms"));
  const auto elapsed = MillisecondsSince(start);
  // This is set only after elapsed is taken, so the talker keeps its pace right up to the read's
  // return.
  readReturned = true;
  talker.join();
  EXPECT_EQ(result, "");
  // The read must last the whole 300 ms, less the 10 ms truncation allowance, even though bytes
  // keep arriving.
  EXPECT_GE(elapsed, 290);
  EXPECT_GE(got, 1u);
  for (uint32_t i = 0; i < got; ++i) EXPECT_EQ(buffer[i], i);
}

TEST_F(SerialPortTest, ReadDummyBytesOnASilentLineWaitsOneTimeout) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  ASSERT_EQ(port.SetReadTimeout(200), "");
  const auto start = Clock::now();
  wxString result = "not returned";
  // One time-out, not the eight a talking line may take (1.6 s).
  EXPECT_TRUE(test_time::RunWithDeadline([&] { result = port.ReadDummyBytes(); }, 1000ms,
                                         "draining a silent line"));
  // The drain must wait at least one 200 ms time-out, less truncation, before deciding the line is
  // silent.
  EXPECT_GE(MillisecondsSince(start), 190);
  EXPECT_EQ(result, "");
}

TEST_F(SerialPortTest, ReadDummyBytesDrainsATalkingLine) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  ASSERT_EQ(port.SetReadTimeout(200), "");
  // The 300 bytes are all sent before the drain. After it, a one-byte read must find nothing, so
  // the drain took every byte.
  device.SendRaw(std::vector<uint8_t>(300, 0x55));
  ASSERT_TRUE(device.WaitForBytesSent(300, 2s));
  EXPECT_EQ(port.ReadDummyBytes(), "");
  uint8_t byte;
  // got starts at 1 so an untouched count would show.
  uint32_t got = 1;
  EXPECT_EQ(port.Read(&byte, 1, got), "");
  EXPECT_EQ(got, 0u);
}

TEST_F(SerialPortTest, ReadDummyBytesGivesUpOnADeviceThatNeverStops) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  ASSERT_EQ(port.SetReadTimeout(50), "");
  // Line-rate pacing and an endless answer keep bytes arriving in every read window once the query
  // below is answered.
  device.SetLineRatePacing(true);
  device.SetEndlessAnswer(true);
  const auto query = SimFrameEncoder::Encode(0xD3, 0, {});
  ASSERT_EQ(port.Write(query.data(), static_cast<uint32_t>(query.size())), "");
  // The drain gives up after eight windows that each still saw bytes: 8 × 50 ms = 400 ms at least,
  // as checked below.
  const auto start = Clock::now();
  wxString result = "not returned";
  EXPECT_TRUE(test_time::RunWithDeadline([&] { result = port.ReadDummyBytes(); }, 3000ms,
                                         "draining a device that never stops"));
  EXPECT_GE(MillisecondsSince(start), 400);  // 8 read timeouts
  EXPECT_EQ(result, "ReadFile error: the device does not stop sending\n");
  // Closed, as after every other reported error; closing again succeeds.
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Close(), "");
}

TEST_F(SerialPortTest, WriteHandsAllBytesToTheDeviceBeforeAPurge) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  const auto frame = SimFrameEncoder::Encode(0xD3, 2, {0xEE, 0x01});
  const std::vector<uint8_t>& burst = SimulatedDevice::InterrogationBurst();
  // As the link does it: a burst, a purge, the frame, a purge; many times,
  // because bytes lost to a purge are lost only now and then.
  const int rounds = 40;
  // Each Purge follows a Write at once. Any bytes a purge threw away would be missing from the
  // counts below.
  for (int i = 0; i < rounds; ++i) {
    ASSERT_EQ(port.Write(burst.data(), static_cast<uint32_t>(burst.size())), "");
    ASSERT_EQ(port.Purge(), "");
    ASSERT_EQ(port.Write(frame.data(), static_cast<uint32_t>(frame.size())), "");
    ASSERT_EQ(port.Purge(), "");
  }
  EXPECT_TRUE(device.WaitForFrames(rounds, 2s));
  EXPECT_EQ(device.InterrogationCount(), rounds);
  // Every byte must arrive: 40 rounds of burst.size() plus frame.size() bytes.
  EXPECT_EQ(device.RawBytesReceived(), rounds * (burst.size() + frame.size()));
  ASSERT_FALSE(device.Frames().empty());
  EXPECT_EQ(device.Frames()[0].command, 0xD3);
  EXPECT_EQ(device.Frames()[0].payload, (std::vector<uint8_t>{0xEE, 0x01}));
}

TEST_F(SerialPortTest, WriteOfMoreThanTheDriverQueueHoldsCompletes) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  // The values 0 to 199 repeat, so a lost or shifted stretch shows in the byte-by-byte comparison.
  std::vector<uint8_t> bytes(200000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 200);
  ASSERT_EQ(port.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "");
  ASSERT_TRUE(device.WaitForRawBytes(bytes.size(), 5s));
  EXPECT_EQ(device.ReceivedBytes(), bytes);
}

TEST(SerialPortWriteTest, APeerThatNeverReadsEndsTheWriteAtItsTimeOut) {
  PtyPair peer;  // nobody reads its master side
  TComPort port;
  ASSERT_EQ(port.Open(wxString(peer.Path()), 19200, 8, 0, 0), "");
  // Small writes, each with a time-out of 2 s plus 9 ms a byte, until the
  // line's buffers are full and one of them cannot complete.
  const std::vector<uint8_t> chunk(64, 0x5A);
  wxString result;
  // With the stated time-out, one 64-byte write may wait 2000 + 64 × 9 = 2576 ms before it fails.
  int writes = 0;
  EXPECT_TRUE(test_time::RunWithDeadline(
      [&] {
        // The cap of 100000 writes ends the loop even if every write succeeds.
        while (result.empty() && writes < 100000) {
          result = port.Write(chunk.data(), static_cast<uint32_t>(chunk.size()));
          ++writes;
        }
      },
      30000ms, "writing to a peer that never reads"));
  // More than one write must succeed, so the failure comes from full buffers and not from the
  // first write.
  EXPECT_GT(writes, 1);
  // A write that could not complete is reported with this fixed text, and the port closes.
  EXPECT_EQ(result, "WriteFile error: NumbOfSentBytes != data_size\n");
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, HangUpClosesTheLineForEveryCopy) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  // The copy is made while open, so it shares the line, as CopiesShareTheLine checks.
  const TComPort copy = port;
  device.Unplug();
  uint8_t byte;
  uint32_t got = 7;
  // A read after the hang-up gets EIO and closes the line, so the copy is closed too.
  EXPECT_EQ(port.Read(&byte, 1, got), "ReadFile error: " + SystemText(EIO) + "\n");
  EXPECT_EQ(got, 0u);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(copy.IsOpen());
  // Once closed, a write gets EBADF rather than EIO, because the descriptor is gone.
  EXPECT_EQ(port.Write(&byte, 1), "WriteFile error: " + SystemText(EBADF) + "\n");
  EXPECT_EQ(port.Close(), "");

  ASSERT_EQ(device.Replug(), "");
  // After Replug the same TComPort object opens the new device.
  EXPECT_EQ(OpenDevice(port), "");  // the new device opens
}

TEST_F(SerialPortTest, HangUpWhileWaitingEndsTheRead) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  ASSERT_EQ(port.SetReadTimeout(5000), "");
  // reader holds the kernel id of the reading thread and is 0 until that thread stores it. The
  // unplugger checks it every millisecond.
  std::atomic<pid_t> reader{0};
  std::atomic<bool> sawWaiting{false};
  // The line hangs up once the read sleeps in poll(), waiting for a byte.
  std::thread unplugger([&] {
    // After the scaled deadline the line is unplugged anyway, so the read still ends. sawWaiting
    // then shows whether the wait in poll was ever seen.
    const auto until = Clock::now() + test_time::Scaled(2000ms);
    while (!sawWaiting && Clock::now() < until) {
      sawWaiting = reader != 0 && IsWaitingInPoll(reader);
      if (!sawWaiting) std::this_thread::sleep_for(1ms);
    }
    device.Unplug();
  });
  uint8_t byte;
  uint32_t got = 0;
  wxString result = "not returned";
  // Well before the 5 s time-out.
  EXPECT_TRUE(test_time::RunWithDeadline(
      [&] {
        // The id is taken in the same lambda that calls Read, so it names the thread that performs
        // the read.
        reader = static_cast<pid_t>(syscall(SYS_gettid));
        result = port.Read(&byte, 1, got);
      },
      3000ms, "a read whose line hangs up"));
  unplugger.join();
  EXPECT_TRUE(sawWaiting) << "the read never waited in poll()";
  EXPECT_EQ(result, "ReadFile error: " + SystemText(EIO) + "\n");
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, CopiesShareTheLine) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  TComPort copy = port;
  EXPECT_TRUE(copy.IsOpen());
  // A time-out set through the copy is seen through the original, and closing the copy closes
  // both.
  ASSERT_EQ(copy.SetReadTimeout(123), "");
  EXPECT_EQ(port.GetReadTimeout(), 123u);
  EXPECT_EQ(copy.Close(), "");
  EXPECT_FALSE(port.IsOpen());
  // Closing the already closed original reports no error.
  EXPECT_EQ(port.Close(), "");
}

TEST(SerialPortClosedTest, EveryOperationOnAClosedPortFailsWithoutTouchingAnything) {
  // On a closed port each call reports EBADF under its own call name; SetReadTimeout reports it as
  // GetCommTimeouts.
  const wxString badDescriptor = SystemText(EBADF);
  TComPort port;
  uint8_t byte = 0;
  uint32_t got = 5;
  bool state = true;
  EXPECT_EQ(port.Read(&byte, 1, got), "ReadFile error: " + badDescriptor + "\n");
  // Output arguments are cleared: got becomes 0 and, after GetCTS, state becomes false.
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(port.Write(&byte, 1), "WriteFile error: " + badDescriptor + "\n");
  EXPECT_EQ(port.Purge(), "PurgeComm error: " + badDescriptor + "\n");
  EXPECT_EQ(port.SetReadTimeout(100), "GetCommTimeouts error: " + badDescriptor + "\n");
  EXPECT_EQ(port.ReadDummyBytes(), "ReadFile error: " + badDescriptor + "\n");
  EXPECT_EQ(port.GetCTS(state), "GetCommModemStatus error: " + badDescriptor + "\n");
  EXPECT_FALSE(state);
  EXPECT_EQ(port.GetDSR(state), "GetCommModemStatus error: " + badDescriptor + "\n");
  EXPECT_EQ(port.SetRTS(true), "EscapeCommFunction error: " + badDescriptor + "\n");
  EXPECT_EQ(port.SetDTR(false), "EscapeCommFunction error: " + badDescriptor + "\n");
  // Close on a port that was never opened returns an empty message.
  EXPECT_EQ(port.Close(), "");
}

TEST_F(SerialPortTest, ModemLinesOnALineWithoutThemFailAndClose) {
  TComPort port;
  ASSERT_EQ(OpenDevice(port), "");
  bool state = true;
  // The pseudo-terminal has no modem lines, so the call fails with ENOTTY. As after any reported
  // error the port closes, which is why it is reopened before the DTR check.
  EXPECT_EQ(port.GetCTS(state), "GetCommModemStatus error: " + SystemText(ENOTTY) + "\n");
  EXPECT_FALSE(port.IsOpen());
  ASSERT_EQ(OpenDevice(port), "");
  EXPECT_EQ(port.SetDTR(true), "EscapeCommFunction error: " + SystemText(ENOTTY) + "\n");
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortErrorTextTest, LastErrorMsgIsTheCallingThreadsErrorAndKeepsIt) {
  errno = ENOENT;
  const wxString text = TComPort::LastErrorMsg();
  // LastErrorMsg leaves errno unchanged, and its text is strerror's for that value.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(text, wxString(strerror(ENOENT)));
  // errno belongs to each thread: the other thread's EACCES gives its own text, and afterwards
  // this thread still gets ENOENT's text.
  std::thread other([] {
    errno = EACCES;
    EXPECT_EQ(TComPort::LastErrorMsg(), wxString(strerror(EACCES)));
  });
  other.join();
  EXPECT_EQ(TComPort::LastErrorMsg(), text);
}

}  // namespace
