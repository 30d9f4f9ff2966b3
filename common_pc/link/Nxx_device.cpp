/*
 * Drives the generic exchanges of the device family. Talk and TalkUnrepeated send one query and
 * wait for its answer, with resends and re-receives, and every higher operation here is built on
 * them. The configuration read and write can first run the GET_VER device-kind check. Their own
 * exchange opens with the interrogation burst only when that check was skipped, and a confirmed
 * write is followed by an application restart. The port-name entry points open the line at 19200
 * 8N1, run one port-based operation, close the line and, on success, mark the configuration as
 * just read or written.
 */
#include "Nxx_device.h"

#include "wx_modification.h"

const char* const FIRMWARE_NOT_LOADED_MSG = "Firmware is not loaded. Use \"Firmware/Upgrade...\".";
const char* const DEVICE_MISMATCH_MSG =
    "Selected device is not of the same type as connected device.\n"
    "Select correct device or port. Or connect intended device.";
const char* const NO_VERSION_INFORMATION_MSG = "Cannot get version information from device.";
const char* const FIRMWARE_GATE_MSG_START = "This application will not work with the current firmware";
const char* const WRITING_UNSUCCESSFUL_MSG = "Writing to device unsuccessful";
const char* const RESTART_UNSUCCESSFUL_MSG = "Restarting of device application unsuccessful";
const char* const FIRMWARE_NOT_COMPATIBLE_MSG = "This firmware is not compatible with device";

bool TProtocol::Talk(TComPort port, TQueryPacket* query, TAnswerPacket* answer, bool interrogate,
                     int retries) {
  int attempts = 0;
  while (true) {
    // The burst goes out again before every resend, not only the first.
    if (interrogate) TInterrogationPacket_Zel::Send(port);
    query->Send(port);
    // Up to 1 + MAX_RERECEIVES receptions per send (0 through 8, so nine) while the device keeps
    // reporting a bad checksum.
    for (int rereceives = 0;; ++rereceives) {
      if (answer->Receive(port)) return true;
      // The bootloader is running: no application will ever answer.
      if (answer->BootloaderAnswered()) return false;
      // The device saw a bad checksum and may still send the real answer, so
      // listen again without resending, but not for ever.
      if (answer->receiveError != RX_DEVICE_CHECKSUM_ERROR || rereceives >= MAX_RERECEIVES) break;
    }
    // retries 0 gives a single send; retries 4 gives up to five.
    if (++attempts > retries) return false;
    port.ReadDummyBytes();
  }
}

bool TProtocol::TalkUnrepeated(TComPort port, TQueryPacket* query, TAnswerPacket* answer, int resends) {
  for (int attempts = 0;; ++attempts) {
    query->Send(port);
    bool calledDamaged = false;
    for (int rereceives = 0;; ++rereceives) {
      if (answer->Receive(port)) return true;
      // Silence, a garbled frame or an answer of another kind ends listening at once, with no
      // re-receive.
      if (answer->receiveError != RX_DEVICE_CHECKSUM_ERROR) break;
      calledDamaged = true;
      if (rereceives >= MAX_RERECEIVES) break;
    }
    // A resend happens only if this attempt saw at least one device checksum report and its last
    // reception was such a report or silence. For example, a report followed by silence resends,
    // while a report followed by a bad-checksum frame does not.
    const bool notTaken = calledDamaged && (answer->receiveError == RX_DEVICE_CHECKSUM_ERROR ||
                                            answer->receiveError == RX_NO_RESPONSE);
    // resends 0 means the query goes out exactly once.
    if (!notTaken || attempts >= resends) return false;
    port.ReadDummyBytes();
  }
}

wxString TProtocol::TestCfgCompatibility(TComPort port, int retries) {
  TGetVerQuery query;
  TGetVerAnswer answer;
  if (!Talk(port, &query, &answer, true, retries))
    return answer.BootloaderAnswered() ? wxString(FIRMWARE_NOT_LOADED_MSG)
                                       : wxString(NO_VERSION_INFORMATION_MSG);
  const TVersion v = answer.GetVersion();
  const uint8_t p = product_type;
  // A protocol of kind none or undefined accepts a device of any kind.
  const bool anyKind = p == PT_NONE || p == PT_UNDEFINED;
  // The application reports no product type, so the bootloader's product type decides, and 0 there
  // matches any kind.
  if (v.appl_product_type == 0) {
    if (v.product_type == 0 || anyKind || v.product_type == p) return wxString();
    return DEVICE_MISMATCH_MSG;
  }
  if (!anyKind && v.appl_product_type != p) return DEVICE_MISMATCH_MSG;
  // appl_ver_minor is compared whole, beta bit included: v1.7 passes, v1.8 and any 1.x beta are
  // refused.
  if ((v.appl_product_type == PT_ZEL || v.product_type == PT_ZEL) && v.appl_ver_major == 1 &&
      v.appl_ver_minor > 7) {
    return MyFormat(
        "%s %s v%d.%d.\nUpgrade firmware to version 2.0 (Zel_release_02_00.cbl) or later.",
        FIRMWARE_GATE_MSG_START, TConstants_Nxx::GetProductTypeItem(PT_ZEL).shortCaption, static_cast<int>(v.appl_ver_major),
        static_cast<int>(v.appl_ver_minor));
  }
  return wxString();
}

void TProtocol::EndOfPc2cpu(TComPort port) {
  TEndOfPc2cpuQuery_Zel query;
  TEndOfPc2cpuAnswer_Zel answer;
  // retries 0: a single send, and its outcome is ignored.
  Talk(port, &query, &answer, false, 0);  // a band decoder that stays silent is fine
}

wxString TProtocol::ReadCfgAnswerFromDevice(TComPort port, TReadConfQuery* query,
                                            TReadConfAnswer* answer, bool testCompatibility,
                                            int retries) {
  if (testCompatibility) {
    const wxString reason = TestCfgCompatibility(port, retries);
    if (!reason.empty()) return MyFormat("Reading from device unsuccessful\n%s", reason);
  }
  // The compatibility check already sent the interrogation burst, so it is repeated only when that
  // check was skipped.
  if (!Talk(port, query, answer, !testCompatibility, retries)) {
    const wxString reason =
        answer->BootloaderAnswered() ? wxString(FIRMWARE_NOT_LOADED_MSG) : answer->ReceiveErrorMsg();
    return MyFormat("Reading from device unsuccessful\n%s", reason);
  }
  // A Zel device gets END_OF_PC2CPU only after a successful read.
  if (product_type == PT_ZEL) EndOfPc2cpu(port);
  return wxString();
}

wxString TProtocol::WriteCfgQueryToDevice(TComPort port, TWriteConfQuery* query,
                                          bool testCompatibility, int retries) {
  if (testCompatibility) {
    const wxString reason = TestCfgCompatibility(port, retries);
    if (!reason.empty()) return MyFormat("%s\n%s", WRITING_UNSUCCESSFUL_MSG, reason);
  }
  // The timeout is not reset here, so the restart exchange below waits as long.
  port.SetReadTimeout(4000);  // the device answers once the EEPROM is written
  TWriteConfAnswer answer;
  if (!Talk(port, query, &answer, !testCompatibility, retries)) {
    const wxString reason =
        answer.BootloaderAnswered() ? wxString(FIRMWARE_NOT_LOADED_MSG) : answer.ReceiveErrorMsg();
    return MyFormat("%s\n%s", WRITING_UNSUCCESSFUL_MSG, reason);
  }
  TRestartApplQuery restart;
  TRestartApplAnswer restarted;
  // The restart is tried only after the write was confirmed, with up to five sends and no burst.
  if (!Talk(port, &restart, &restarted, false, 4))
    return MyFormat("%s\n%s", RESTART_UNSUCCESSFUL_MSG, restarted.ReceiveErrorMsg());
  return wxString();
}

wxString TProtocol::ReadVersion(TComPort port, TVersion& version, int retries) {
  TGetVerQuery query;
  TGetVerAnswer answer;
  if (Talk(port, &query, &answer, true, retries)) {
    version = answer.GetVersion();
    // END_OF_PC2CPU is sent only when the reported product type is Zel.
    if (version.product_type == PT_ZEL) EndOfPc2cpu(port);
    return wxString();
  }
  // A CBL_UNDEF_COM frame means the bootloader is running, so its own version record is asked for
  // instead, without the burst.
  if (answer.BootloaderAnswered()) {
    TCblGetVerQuery bootQuery;
    TCblGetVerAnswer bootAnswer;
    if (Talk(port, &bootQuery, &bootAnswer, false, 4)) {
      version = bootAnswer.GetVersion();
      return wxString();
    }
    return MyFormat("Reading from device unsuccessful\n%s", bootAnswer.ReceiveErrorMsg());
  }
  return MyFormat("Reading from device unsuccessful\n%s", answer.ReceiveErrorMsg());
}

wxString TProtocol::OpenDevicePort(TComPort& port, const wxString& portName) {
  return port.Open(portName, DEVICE_BAUD_RATE, 8, 0, 0);
}

wxString TProtocol::ReadVersion(const wxString& portName, TVersion& version, bool* notOpened) {
  TComPort port;
  const wxString error = OpenDevicePort(port, portName);
  // Set before returning, so the caller can tell an open failure from a device failure.
  if (notOpened) *notOpened = !error.empty();
  if (!error.empty()) return error;
  const wxString result = ReadVersion(port, version, 4);
  port.Close();
  return result;
}

wxString TProtocol::ReadCfgFromDevice(const wxString& portName, TConfiguration* configuration,
                                      bool* notOpened) {
  TComPort port;
  const wxString error = OpenDevicePort(port, portName);
  if (notOpened) *notOpened = !error.empty();
  if (!error.empty()) return error;
  const wxString result = ReadCfgFromDevice(port, configuration);
  port.Close();
  // The configuration is marked only when the whole read succeeded, and only after the port is
  // closed.
  if (result.empty()) configuration->SetJustRead();
  return result;
}

wxString TProtocol::WriteCfgToDevice(const wxString& portName, TConfiguration* configuration,
                                     bool* notOpened) {
  TComPort port;
  const wxString error = OpenDevicePort(port, portName);
  if (notOpened) *notOpened = !error.empty();
  if (!error.empty()) return error;
  const wxString result = WriteCfgToDevice(port, configuration);
  port.Close();
  if (result.empty()) configuration->SetJustWritten();
  return result;
}
