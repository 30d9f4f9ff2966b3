// The serial devices present on this computer, as a user picks one for a port:
// the adapters under their stable names (/dev/serial/by-id, which stay the same
// across reboots and replugging), then under the names of the USB sockets
// they are plugged into (/dev/serial/by-path: two identical adapters without
// a serial number share one stable name, or have none, but never a socket),
// then the other serial devices no such name leads to: USB adapters
// (ttyUSB*, ttyACM*) and the built-in ports (ttyS*) that have a real UART
// behind them.
//
// The folders looked at are settable, so that tests can build a fake /dev
// tree. No display needed.
#pragma once

#include <wx/string.h>

#include <set>
#include <string>
#include <vector>

struct TSerialDeviceRoots {
  wxString dev = "/dev";
  wxString byId = "/dev/serial/by-id";
  wxString byPath = "/dev/serial/by-path";
  wxString sysTty = "/sys/class/tty";  // tells real UARTs among the ttyS*
  wxString sysDevChar = "/sys/dev/char";  // tells terminals among the character devices
};

// One device a port may lead to.
struct TSerialDevice {
  wxString path;    // what a port map entry links to
  // The adapter's name for a stable name, the socket's name for a name tied
  // to the USB socket, else the path below the dev root.
  wxString name;
  wxString device;  // where `path` leads now, below the dev root ("ttyUSB0"); empty when gone
  bool stable = false;
  // A name of the USB socket: it leads to whatever adapter is plugged in there.
  bool bySocket = false;

  bool IsPresent() const { return !device.empty(); }
  // "FTDI FT232R USB UART (ttyUSB0)", "ttyUSB0", "FTDI FT232R USB UART (missing)",
  // "pci-0000:00:14.0-usb-0:2:1.0-port0 (ttyUSB1, tied to the USB socket)".
  wxString Caption() const;
};

class TSerialDeviceLister {
 public:
  explicit TSerialDeviceLister(const TSerialDeviceRoots& roots = DefaultRoots());

  // Stable names first (sorted by name), then the USB sockets' names
  // (sorted), then the other devices (sorted).
  std::vector<TSerialDevice> List() const;
  // What `path` is and where it leads now; works for paths outside the list too.
  TSerialDevice Describe(const wxString& path) const;
  // Why a port must not lead to `path`: it is no absolute path, nothing is
  // there, or it is not a serial line's character device (a serial port, a
  // USB adapter, a pseudo-terminal). The empty text when it may.
  wxString SerialDeviceRefusal(const wxString& path) const;

  // The roots that the windows use (the real ones unless a test set others).
  static TSerialDeviceRoots DefaultRoots();
  static void SetDefaultRoots(const TSerialDeviceRoots& newRoots);

  // The adapter's name in a stable name, as a user recognises it:
  // "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0" gives "FTDI FT232R USB UART".
  static wxString AdapterName(const wxString& stableName);
  // A name or path from the file system made fit for a widget: control
  // characters replaced, the length bounded.
  static wxString ShownText(const wxString& text);

 private:
  // `resolved` shown relative to the dev root ("ttyUSB0", "pts/3").
  wxString DeviceName(const wxString& resolved) const;
  bool IsRealUart(const wxString& name) const;
  // The devices a folder of names (by-id, by-path) leads to, sorted by name;
  // `reached` collects where they lead.
  void AddNamed(const wxString& folder, std::vector<TSerialDevice>& devices, std::set<std::string>& reached) const;

  TSerialDeviceRoots roots;
};
