// The controller's settings store, and the ports' part of it: the kind and
// serial number each port saw last and whether it has a panel. Shared by the
// windowed program and the one without a display.
#pragma once

#include <wx/confbase.h>
#include <wx/fileconf.h>

#include <memory>

class TPomrikPortArray;

class TPomrikSettings {
 public:
  static constexpr const char* PROGRAM = "pomrik";
  // Tells other programs that the controller runs (TRunningMarker).
  static constexpr const char* RUNNING_MARKER_NAME = "pomrikIsRunning";

  // The store: per user, with machine-wide values as fallback for reading.
  static std::unique_ptr<wxFileConfig> Open();
  // Writes the user's file. The empty text when it is written, otherwise the
  // message saying where and why not, which also goes to the standard error.
  static wxString Save(wxFileConfig& store);

  // Gives every port its recorded kind and serial number and enables the
  // ports saved as enabled; their panels then read their options from `store`.
  static void LoadPorts(wxConfigBase& store, TPomrikPortArray& ports);
  // Writes every port's kind, serial number and whether it is enabled, and
  // lets each panel write its options.
  static void SavePorts(wxConfigBase& store, const TPomrikPortArray& ports);

  // The number under `key`, or `defaultValue` when it is missing or no number.
  static long ReadLong(wxConfigBase& store, const wxString& key, long defaultValue);
};
