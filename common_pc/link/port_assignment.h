// One entry of the per-user port map (see port_map.h) as the user sees and
// changes it: what COMn leads to now, the devices it could lead to, and the
// assignment itself. An entry is replaced atomically (see port_map_entry.h), so
// a program opening COMn meanwhile finds either the old link or the new one. An
// entry that is not a link (the user's own file) is replaced or removed only
// when the caller says so, after asking the user.
#pragma once

#include <wx/string.h>

#include <vector>

#include "port_map_entry.h"
#include "serial_device_list.h"

enum class TPortEntryKind { NONE, LINK, OTHER };

struct TPortEntry {
  TPortEntryKind kind = TPortEntryKind::NONE;
  wxString path;    // the entry: <folder>/COMn
  wxString target;  // a link's target, made absolute; else empty
};

// A device offered for a port, marked when the port leads to it now.
struct TPortChoice {
  TSerialDevice device;
  bool current = false;
};

class TPortAssignment {
 public:
  // `number` is the n of COMn (1 to 255); `folder` the port map's folder.
  explicit TPortAssignment(int number, const wxString& folder = wxString());

  wxString GetLabel() const;
  wxString GetEntryPath() const;

  TPortEntry Read() const;
  // Both return the empty text on success, else a message for the user.
  // `seen` is what the caller saw at the entry and may take away: NONE, so a
  // new entry is made only where nothing is; LINK, so only a link is replaced
  // or removed; OTHER (after the user agreed), anything but a folder. What is
  // found instead is left as it is and named in the message.
  wxString Assign(const wxString& target, TPortEntryKind seen = TPortEntryKind::LINK) const;
  wxString Remove(TPortEntryKind seen = TPortEntryKind::LINK) const;

  // "COM3 → FTDI FT232R USB UART (ttyUSB0)", "COM3 → nothing assigned".
  wxString Describe(const TSerialDeviceLister& lister) const;
  // Where the entry leads: "FTDI FT232R USB UART (ttyUSB0)", "nothing assigned".
  wxString LeadsTo(const TSerialDeviceLister& lister) const;
  // The port's item in a menu of ports, from its label with shortcut
  // ("COM&3"): "COM&3 — FTDI FT232R USB UART (ttyUSB0)" when an entry leads
  // somewhere, the label alone when there is none.
  wxString MenuLabel(const wxString& labelWithShortCut, const TSerialDeviceLister& lister) const;
  // The lister's devices; the current target is added (as missing, or as a
  // device outside the usual ones) when the list lacks it, and marked.
  std::vector<TPortChoice> Choices(const TSerialDeviceLister& lister) const;

 private:
  wxString Refusal(const PortMapEntry::TResult& result, const char* action) const;
  // Where `entry` leads: "FTDI FT232R USB UART (ttyUSB0)", "nothing assigned".
  static wxString Destination(const TPortEntry& entry, const TSerialDeviceLister& lister);

  int number;
  wxString folder;
};
