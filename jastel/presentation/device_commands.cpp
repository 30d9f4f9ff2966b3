/*
 * Wraps each device exchange of a TProtocol so that it returns a TOutcome: the error text, empty
 * on success, and whether the port failed to open. StageOfFailedWrite reads such an outcome back
 * to tell how far a failed write got. The remaining helpers format the firmware-loading message
 * and the progress percentage.
 */
#include "device_commands.h"

#include "Nxx_version_rules.h"
#include "wx_modification.h"

const char* const TDeviceCommands::TURN_OFF_RIG_WARNING = "Before any communication turn off connected rig!";
const char* const TDeviceCommands::CONNECTING_TEXT = "Connecting to device, wait please...";
const char* const TDeviceCommands::READ_DONE_TEXT = "Configuration was successfuly read from device";
const char* const TDeviceCommands::WRITTEN_TEXT = "Configuration was successfuly written to device";
const char* const TDeviceCommands::UPGRADED_TEXT = "Firmware was successfuly upgraded";
const char* const TDeviceCommands::UPGRADE_TITLE = "Firmware upgrade";

// The error's first line names the failed step and the rest gives the reason. A text without a
// newline leaves the reason empty. A restart failure means the write was confirmed. A write
// failure whose reason is a kind or version gate means nothing was sent. Any other write failure
// may have reached the device.
TDeviceCommands::TWriteStage TDeviceCommands::StageOfFailedWrite(const TOutcome& outcome) {
  if (outcome.portNotOpened || outcome.Done()) return TWriteStage::NOTHING_SENT;
  const wxString first = outcome.error.BeforeFirst('\n');
  const wxString reason = outcome.error.AfterFirst('\n');
  if (first == RESTART_UNSUCCESSFUL_MSG) return TWriteStage::WRITTEN_NO_RESTART;
  if (first != WRITING_UNSUCCESSFUL_MSG) return TWriteStage::NOTHING_SENT;
  // The device-kind check comes first and ends with one of its own texts;
  // a bootloader refuses the write itself as well.
  if (reason == FIRMWARE_NOT_LOADED_MSG || reason == NO_VERSION_INFORMATION_MSG || reason == DEVICE_MISMATCH_MSG ||
      reason.StartsWith(FIRMWARE_GATE_MSG_START))
    return TWriteStage::NOTHING_SENT;
  return TWriteStage::NOT_CONFIRMED;
}

// Each command stores the protocol's returned error text and lets it set the port flag through the
// pointer.
TDeviceCommands::TOutcome TDeviceCommands::ReadConfiguration(TProtocol& protocol, const wxString& portName,
                                                            TConfiguration& configuration) {
  TOutcome outcome;
  outcome.error = protocol.ReadCfgFromDevice(portName, &configuration, &outcome.portNotOpened);
  return outcome;
}

TDeviceCommands::TOutcome TDeviceCommands::WriteConfiguration(TProtocol& protocol, const wxString& portName,
                                                             TConfiguration& configuration) {
  TOutcome outcome;
  outcome.error = protocol.WriteCfgToDevice(portName, &configuration, &outcome.portNotOpened);
  return outcome;
}

TDeviceCommands::TOutcome TDeviceCommands::ReadVersion(TProtocol& protocol, const wxString& portName,
                                                      TVersion& version) {
  TOutcome outcome;
  outcome.error = protocol.ReadVersion(portName, version, &outcome.portNotOpened);
  return outcome;
}

TDeviceCommands::TOutcome TDeviceCommands::UpgradeFirmware(TProtocol& protocol, const wxString& portName,
                                                          const wxString& fileName,
                                                          const TUpgradeProgress& progress) {
  TOutcome outcome;
  outcome.error = protocol.UpgradeFirmware(portName, fileName, progress, &outcome.portNotOpened);
  return outcome;
}

wxString TDeviceCommands::LoadingFirmwareMessage(const TNewVersion& firmware) {
  wxString message = MyFormat("Loading firmware %s", TVersionRules::ShortCaption(firmware.appl_product_type));
  // The version is appended only when major or minor is nonzero; a zero-zero firmware shows just
  // its product caption.
  if (firmware.appl_ver_major || firmware.appl_ver_minor)
    message += MyFormat(" v%d.%d %s", static_cast<int>(firmware.appl_ver_major),
                        TVersionRules::Minor(firmware.appl_ver_minor), TVersionRules::BetaText(firmware.appl_ver_minor));
  return message + " ...";
}

int TDeviceCommands::ProgressPercent(int done, int total) {
  // An empty or negative total gives 0 rather than dividing by it.
  if (total <= 0) return 0;
  // The product is taken in long long so that done times 100 cannot overflow int. For example, 50
  // of 200 gives 25.
  return static_cast<int>(static_cast<long long>(done) * 100 / total);
}
