// TComPort and TPort on Linux: termios, poll and the port map.
#include "serial_port.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "open_failure_help.h"
#include "port_map.h"
#include "system_error_text.h"
#include "wx_modification.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll(), rounded up so that a wait
// never ends just before the deadline and spins.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::min<decltype(ms)>(ms, 24 * 3600 * 1000));
}

bool BaudRateCode(uint32_t baudRate, speed_t& code) {
  static const struct {
    uint32_t rate;
    speed_t code;
  } rates[] = {
      {50, B50},         {75, B75},           {110, B110},         {134, B134},
      {150, B150},       {200, B200},         {300, B300},         {600, B600},
      {1200, B1200},     {1800, B1800},       {2400, B2400},       {4800, B4800},
      {9600, B9600},     {19200, B19200},     {38400, B38400},     {57600, B57600},
      {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
      {576000, B576000}, {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
      {1500000, B1500000}, {2000000, B2000000},
  };
  for (const auto& rate : rates) {
    if (rate.rate == baudRate) {
      code = rate.code;
      return true;
    }
  }
  return false;
}

// Puts the line settings into `tio`; false for a value the line cannot take.
bool ApplyLineSettings(termios& tio, uint32_t baudRate, uint8_t dataBits, uint8_t parity,
                       uint8_t stopBits) {
  speed_t speed;
  if (!BaudRateCode(baudRate, speed)) return false;

  cfmakeraw(&tio);
  // No flow control of any kind, no parity checking, no character handling.
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
  tio.c_cflag &= ~(CRTSCTS | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  // No modem status wait on open or read; drop DTR and RTS when the last user closes.
  tio.c_cflag |= CLOCAL | CREAD | HUPCL;

  switch (dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return false;
  }
  switch (parity) {
    case 0: break;                                              // none
    case 1: tio.c_cflag |= PARENB | PARODD; break;              // odd
    case 2: tio.c_cflag |= PARENB; break;                       // even
    case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;     // mark
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;              // space
    default: return false;
  }
  switch (stopBits) {
    case 0: break;
    // Linux has no one and a half: CSTOPB gives it on five data bits, two otherwise.
    case 1:
    case 2: tio.c_cflag |= CSTOPB; break;
    default: return false;
  }
  // Reads never block inside the driver: the deadline in Read does the waiting.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  return true;
}

// Puts back the settings the line had before Open changed them (no wait:
// nothing is left to send). A line that is gone refuses, which is fine.
void RestoreLineSettings(TSerialLine& line, int fd) {
  if (line.previousSettings) ::tcsetattr(fd, TCSANOW, line.previousSettings.get());
  line.previousSettings.reset();
}

// Closes the line after a failed operation; every copy sees it closed, so the
// descriptor number is never used again. Keeps errno for the message.
void CloseAfterFailure(TSerialLine& line) {
  const int error = errno;
  if (line.fd >= 0) {
    const int fd = line.fd;
    line.fd = -1;
    line.aheadStart = line.aheadEnd = 0;
    RestoreLineSettings(line, fd);
    // Give up exclusive mode first: a pseudo-terminal whose other users keep it
    // open would otherwise stay exclusive after we are gone.
    ::ioctl(fd, TIOCNXCL);
    // A line without flow control always drains, but a dead adapter must not
    // hold close() for the driver's closing wait.
    ::tcflush(fd, TCOFLUSH);
    ::close(fd);
  }
  errno = error;
}

// The slave side of a pseudo-terminal (a virtual serial port: a simulator, a
// network bridge). Its majors are 136 to 143.
bool IsPseudoTerminal(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) >= 136 &&
         major(info.st_rdev) <= 143;
}

// The message with the system's text for errno, read before anything else
// (building the message included) can change it.
wxString ErrnoMessage(const char* format) {
  const wxString reason = TComPort::LastErrorMsg();
  return MyFormat(format, reason);
}

}  // namespace

TComPort::TComPort() : hCom(std::make_shared<TSerialLine>()) {}

wxString TComPort::Open(const wxString& path, uint32_t baudRate, uint8_t dataBits,
                        uint8_t parity, uint8_t stopBits) {
  Close();

  const wxString opened = PortMap::PathToOpen(path);
  // O_NONBLOCK: do not wait for carrier on open; it stays set and poll() waits.
  const int fd = ::open(opened.fn_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    const wxString reason = LastErrorMsg();
    wxString message = MyFormat("Can't open %s: %s\n", path, reason);
    return message + OpenFailureHelp(path, opened, error);
  }
  // A regular file or a pipe under the port's name: no terminal call can work.
  struct stat info;
  if (::fstat(fd, &info) == 0 && !S_ISCHR(info.st_mode)) {
    ::close(fd);
    return MyFormat("%s is not a serial device\n", path) + OpenFailureHelp(path, opened, ENOTTY);
  }
  // TIOCEXCL alone leaves a race: two programs may both open() before either
  // sets it. flock closes it, being atomic: of two programs that lock (ours or
  // any tool that does) exactly one wins, root included. TIOCEXCL then makes
  // the kernel refuse later open()s by programs that never flock, which the
  // advisory lock alone cannot stop.
  if (::flock(fd, LOCK_EX | LOCK_NB) < 0) {
    int error = errno;
    ::close(fd);  // no TIOCNXCL here: the exclusive mode belongs to the holder
    if (error == EWOULDBLOCK) error = EBUSY;  // "busy" tells the user more than "try again"
    errno = error;
    const wxString reason = LastErrorMsg();
    return MyFormat("Can't open %s: %s\n", path, reason) +
           OpenFailureHelp(path, opened, error);
  }
  ::ioctl(fd, TIOCEXCL);  // fails only on a device that is not a terminal: tcgetattr says so

  hCom->fd = fd;
  hCom->devicePath = PortMap::ResolvedDevice(opened);
  hCom->pseudoTerminal = IsPseudoTerminal(fd);
  hCom->aheadStart = hCom->aheadEnd = 0;

  // Keep DTR and RTS inactive; a pseudo-terminal has no modem lines and refuses.
  int modemLines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIC, &modemLines);

  // The driver's queues are sized by the kernel; there is nothing to set here.

  termios tio{};
  if (::tcgetattr(fd, &tio) < 0) return Fail("GetCommState error: %s\n");
  // Given back on close: the line is left as the program before us set it.
  hCom->previousSettings = std::make_shared<termios>(tio);
  if (!ApplyLineSettings(tio, baudRate, dataBits, parity, stopBits)) {
    errno = EINVAL;
    return Fail("SetCommState error: %s\n");
  }
  if (::tcsetattr(fd, TCSANOW, &tio) < 0) return Fail("SetCommState error: %s\n");

  hCom->readTimeoutMs = DEFAULT_READ_TIMEOUT;
  hCom->writeTimeoutPerByteMs = 9;
  hCom->writeTimeoutConstantMs = 2000;

  Purge();  // its failure closes the line; the next read or write reports it
  return wxString();
}

wxString TComPort::Close() {
  if (hCom->fd < 0) return wxString();
  const int fd = hCom->fd;
  hCom->fd = -1;
  hCom->aheadStart = hCom->aheadEnd = 0;
  RestoreLineSettings(*hCom, fd);
  ::ioctl(fd, TIOCNXCL);  // as in CloseAfterFailure
  // Write has waited for its bytes to leave, so close() does not wait on output.
  if (::close(fd) < 0 && errno != EINTR)
    return ErrnoMessage("CloseHandle(hCom) error: %s\n");
  return wxString();
}

wxString TComPort::Fail(const wxFormatString& format) {
  CloseAfterFailure(*hCom);
  const wxString reason = LastErrorMsg();
  return MyFormat(format, reason);
}

wxString TComPort::Purge() {
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("PurgeComm error: %s\n");
  }
  // A pseudo-terminal has no transmitter: what write() took is already the
  // other side's input, and TCOFLUSH would drop the part still on its way there.
  const int queues = hCom->pseudoTerminal ? TCIFLUSH : TCIOFLUSH;
  hCom->aheadStart = hCom->aheadEnd = 0;  // received, not yet taken: purged too
  if (::tcflush(hCom->fd, queues) < 0) return Fail("PurgeComm error: %s\n");
  return wxString();
}

wxString TComPort::SetReadTimeout(uint32_t ms) {
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("GetCommTimeouts error: %s\n");
  }
  hCom->readTimeoutMs = ms;
  return wxString();
}

wxString TComPort::ReadDummyBytes() {
  // A device that never stops talking must not hold the caller for ever.
  const auto bound = Clock::now() + std::chrono::milliseconds(8ull * hCom->readTimeoutMs);
  for (;;) {
    uint8_t byte;
    uint32_t got = 0;
    const wxString error = Read(&byte, 1, got);
    if (!error.empty()) return error;
    if (got == 0) return wxString();
    if (Clock::now() >= bound) {
      // Like every other failing operation: the line is closed after the error.
      CloseAfterFailure(*hCom);
      return "ReadFile error: the device does not stop sending\n";
    }
  }
}

wxString TComPort::Read(void* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("ReadFile error: %s\n");
  }
  uint8_t* const bytes = static_cast<uint8_t*>(buffer);
  TSerialLine& line = *hCom;
  uint32_t got = 0;
  // What an earlier read() brought in first.
  auto takeAhead = [&] {
    const uint32_t n = std::min(count - got, line.aheadEnd - line.aheadStart);
    std::memcpy(bytes + got, line.readAhead + line.aheadStart, n);
    line.aheadStart += n;
    got += n;
  };
  takeAhead();
  // One deadline for the whole call: a total timeout, no inter-byte timeout.
  const auto deadline = Clock::now() + std::chrono::milliseconds(line.readTimeoutMs);
  while (got < count) {
    pollfd p{line.fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Fail("ReadFile error: %s\n");
    }
    if (ready == 0) {
      if (Clock::now() >= deadline) break;
      continue;
    }
    if (p.revents & POLLIN) {
      const ssize_t n = ::read(line.fd, line.readAhead, sizeof line.readAhead);
      if (n > 0) {
        line.aheadStart = 0;
        line.aheadEnd = static_cast<uint32_t>(n);
        takeAhead();
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // Readable yet nothing to read: the line hung up (the adapter was unplugged).
      if (n == 0) errno = EIO;
      return Fail("ReadFile error: %s\n");
    }
    errno = (p.revents & POLLNVAL) ? EBADF : EIO;  // POLLHUP or POLLERR
    return Fail("ReadFile error: %s\n");
  }
  bytesRead = got;
  return wxString();
}

wxString TComPort::Write(const void* data, uint32_t count) {
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("WriteFile error: %s\n");
  }
  const uint8_t* const bytes = static_cast<const uint8_t*>(data);
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(uint64_t(hCom->writeTimeoutPerByteMs) * count +
                                               hCom->writeTimeoutConstantMs);
  uint32_t sent = 0;
  while (sent < count) {
    const ssize_t n = ::write(hCom->fd, bytes + sent, count - sent);
    if (n > 0) {
      sent += static_cast<uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return Fail("WriteFile error: %s\n");
    // The driver's queue is full: wait until it takes more.
    if (Clock::now() >= deadline) {
      CloseAfterFailure(*hCom);
      return "WriteFile error: NumbOfSentBytes != data_size\n";
    }
    pollfd p{hCom->fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno != EINTR) return Fail("WriteFile error: %s\n");
    if (ready > 0 && !(p.revents & POLLOUT)) {
      errno = (p.revents & POLLNVAL) ? EBADF : EIO;
      return Fail("WriteFile error: %s\n");
    }
  }
  // write() returns once the bytes are in the driver's queue, not on the wire;
  // the frame sender purges right after a burst, which would throw it away.
  // So wait until the queue is empty, within the same time-out.
  for (;;) {
    int queued = 0;
    if (::ioctl(hCom->fd, TIOCOUTQ, &queued) < 0) return Fail("WriteFile error: %s\n");
    if (queued <= 0) break;
    if (Clock::now() >= deadline) {
      CloseAfterFailure(*hCom);
      return "WriteFile error: NumbOfSentBytes != data_size\n";
    }
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
  return wxString();
}

wxString TComPort::ModemLine(int bit, bool& state) {
  state = false;
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("GetCommModemStatus error: %s\n");
  }
  int lines = 0;
  if (::ioctl(hCom->fd, TIOCMGET, &lines) < 0) return Fail("GetCommModemStatus error: %s\n");
  state = (lines & bit) != 0;
  return wxString();
}

wxString TComPort::SetModemLine(int bit, bool state) {
  if (hCom->fd < 0) {
    errno = EBADF;
    return ErrnoMessage("EscapeCommFunction error: %s\n");
  }
  if (::ioctl(hCom->fd, state ? TIOCMBIS : TIOCMBIC, &bit) < 0)
    return Fail("EscapeCommFunction error: %s\n");
  return wxString();
}

wxString TComPort::GetCTS(bool& state) { return ModemLine(TIOCM_CTS, state); }
wxString TComPort::GetDSR(bool& state) { return ModemLine(TIOCM_DSR, state); }
wxString TComPort::SetRTS(bool state) { return SetModemLine(TIOCM_RTS, state); }
wxString TComPort::SetDTR(bool state) { return SetModemLine(TIOCM_DTR, state); }

wxString TComPort::LastErrorMsg() { return SystemErrorText(errno); }

TPort::TPort(int portNumber) : portNumber(portNumber) {
  label = PortMap::PortLabel(portNumber + 1);
  name = PortMap::PortName(portNumber + 1);
  if (portNumber >= 0 && portNumber <= 9)
    labelWithShortCut = MyFormat("%s&%s", label.Left(label.length() - 1), label.Right(1));
  else
    labelWithShortCut = label;
}
