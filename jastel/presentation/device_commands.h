// The configurator's device commands without a display: reading and writing
// the configuration, reading the version and upgrading the firmware of the
// device on a port, with what they say. The window shows the outcome in its
// message boxes and progress dialog, the command-line program prints it; both
// go through here, so both talk to the device the same way.
#pragma once

#include <wx/string.h>

#include "Nxx_device.h"

class TDeviceCommands {
 public:
  // Shown once per run before the first exchange with any device: a rig on a
  // band decoder's CAT port could be disturbed by it.
  static const char* const TURN_OFF_RIG_WARNING;
  static const char* const CONNECTING_TEXT;
  static const char* const READ_DONE_TEXT;
  static const char* const WRITTEN_TEXT;
  static const char* const UPGRADED_TEXT;
  static const char* const UPGRADE_TITLE;

  struct TOutcome {
    wxString error;             // empty when the command was done
    bool portNotOpened = false;  // the failure was the port's: it could not be opened
    bool Done() const { return error.empty(); }
  };

  // How far a configuration write that failed got, from its message.
  enum class TWriteStage {
    NOTHING_SENT,        // refused before the configuration was sent (port, kind, version)
    NOT_CONFIRMED,       // sent, but the device did not confirm it: it may or may not hold it
    WRITTEN_NO_RESTART,  // written and confirmed; the restart of its application failed
  };
  static TWriteStage StageOfFailedWrite(const TOutcome& outcome);

  // The port-name exchanges of the kind's driver; a successful read or write
  // marks the configuration just read or just written.
  static TOutcome ReadConfiguration(TProtocol& protocol, const wxString& portName, TConfiguration& configuration);
  static TOutcome WriteConfiguration(TProtocol& protocol, const wxString& portName,
                                     TConfiguration& configuration);
  static TOutcome ReadVersion(TProtocol& protocol, const wxString& portName, TVersion& version);
  static TOutcome UpgradeFirmware(TProtocol& protocol, const wxString& portName, const wxString& fileName,
                                  const TUpgradeProgress& progress);

  // What the progress display says while a firmware loads ("Loading firmware
  // Qdr v2.1  ..."), and how far it is in percent.
  static wxString LoadingFirmwareMessage(const TNewVersion& firmware);
  static int ProgressPercent(int done, int total);
};
