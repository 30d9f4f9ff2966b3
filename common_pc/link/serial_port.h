// One open serial line (TComPort) and one selectable port (TPort).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

struct termios;

// The line that all copies of one TComPort share: when an operation closes it
// after an error, every copy sees it closed and the descriptor is never reused.
struct TSerialLine {
  int fd = -1;
  uint32_t readTimeoutMs = 1000;
  uint32_t writeTimeoutPerByteMs = 9;
  uint32_t writeTimeoutConstantMs = 2000;
  wxString devicePath;  // the device actually opened, after the port map
  bool pseudoTerminal = false;
  // The line's settings before Open changed them, put back on close; none
  // while closed.
  std::shared_ptr<termios> previousSettings;
  // Bytes the driver had already received beyond what a Read asked for: one
  // read() takes a whole answer instead of one system call per byte.
  uint8_t readAhead[512];
  uint32_t aheadStart = 0;
  uint32_t aheadEnd = 0;
};

class TComPort {
 public:
  static constexpr uint32_t DEFAULT_READ_TIMEOUT = 1000;

  TComPort();

  // Opens exclusively and configures the line. Parity 0 none, 1 odd, 2 even,
  // 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
  wxString Open(const wxString& path, uint32_t baudRate, uint8_t dataBits, uint8_t parity,
                uint8_t stopBits);
  wxString Close();
  wxString Purge();
  wxString SetReadTimeout(uint32_t ms);
  wxString ReadDummyBytes();
  wxString Read(void* buffer, uint32_t count, uint32_t& bytesRead);
  wxString Write(const void* data, uint32_t count);
  wxString GetCTS(bool& state);
  wxString GetDSR(bool& state);
  wxString SetRTS(bool state);
  wxString SetDTR(bool state);
  static wxString LastErrorMsg();

  bool IsOpen() const { return hCom->fd >= 0; }
  uint32_t GetReadTimeout() const { return hCom->readTimeoutMs; }
  // The device behind the line (after the port map), for messages.
  wxString GetDevicePath() const { return hCom->devicePath; }

 private:
  // Closes the line after a failure, keeping the failure's errno for LastErrorMsg.
  wxString Fail(const wxFormatString& format);
  wxString ModemLine(int bit, bool& state);
  wxString SetModemLine(int bit, bool state);

  std::shared_ptr<TSerialLine> hCom;
};

class TPort {
 public:
  explicit TPort(int portNumber = 0);

  int GetPortNumber() const { return portNumber; }
  wxString GetName() const { return name; }
  wxString GetLabel() const { return label; }
  wxString GetLabelWithShortCut() const { return labelWithShortCut; }

 private:
  int portNumber;
  wxString name;
  wxString label;
  wxString labelWithShortCut;
};
