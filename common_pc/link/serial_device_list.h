// The serial devices present on this computer, as a user picks one for a port:
// the adapters under their stable names (/dev/serial/by-id, which stay the same
// across reboots and replugging), then the other serial devices no stable name
// leads to: USB adapters (ttyUSB*, ttyACM*) and the built-in ports (ttyS*)
// that have a real UART behind them.
//
// The three folders looked at are settable, so that tests can build a fake
// /dev tree. No display needed.
#pragma once

#include <wx/string.h>

#include <vector>

struct TSerialDeviceRoots {
  wxString dev = "/dev";
  wxString byId = "/dev/serial/by-id";
  wxString sysTty = "/sys/class/tty";  // tells real UARTs among the ttyS*
};

// One device a port may lead to.
struct TSerialDevice {
  wxString path;    // what a port map entry links to
  wxString name;    // the adapter's name for a stable name, else the path below the dev root
  wxString device;  // where `path` leads now, below the dev root ("ttyUSB0"); empty when gone
  bool stable = false;

  bool IsPresent() const { return !device.empty(); }
  // "FTDI FT232R USB UART (ttyUSB0)", "ttyUSB0", "FTDI FT232R USB UART (missing)".
  wxString Caption() const;
};

class TSerialDeviceLister {
 public:
  explicit TSerialDeviceLister(const TSerialDeviceRoots& roots = DefaultRoots());

  // Stable names first (sorted by name), then the other devices (sorted).
  std::vector<TSerialDevice> List() const;
  // What `path` is and where it leads now; works for paths outside the list too.
  TSerialDevice Describe(const wxString& path) const;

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

  TSerialDeviceRoots roots;
};
