// The generic protocol driver: exchanges with retries, the device-kind check,
// configuration read and write, version reads and the port-name entry points.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>

#include "Nxx_commands.h"
#include "Nxx_configuration.h"
#include "Nxx_const.h"
#include "serial_port.h"

// Base of the kinds' live status records.
class TStatus {
 public:
  virtual ~TStatus() = default;
};

// Base of the kinds' operator events.
class TEvent {
 public:
  explicit TEvent(uint8_t id = 0) : id(id) {}
  virtual ~TEvent() = default;
  uint8_t GetId() const { return id; }
  // Turns the event into a no-operation (id 0).
  void ClearEvent() { id = 0; }

 protected:
  uint8_t id;
};

// Told after every data block the device accepted: blocks done, blocks in the
// file, the bootloader's version record and the firmware's version; returns
// false to cancel. Called once more with (0, 0, null, null) to close the display.
using TUpgradeProgress =
    std::function<bool(int done, int total, const TVersion* device, const TNewVersion* firmware)>;

// Line settings that every exchange of the family uses: 19200 baud 8N1.
constexpr uint32_t DEVICE_BAUD_RATE = 19200;

class TProtocol {
 public:
  virtual ~TProtocol() = default;

  virtual wxString ReadCfgFromDevice(TComPort port, TConfiguration* configuration) = 0;
  virtual wxString WriteCfgToDevice(TComPort port, TConfiguration* configuration) = 0;
  virtual wxString GetStatusFromDevice(TComPort port, TStatus* status) = 0;
  virtual wxString SendEventToDevice(TComPort port, TEvent* event) = 0;

  // Sends the query at most retries + 1 times; true when the answer was accepted.
  bool Talk(TComPort port, TQueryPacket* query, TAnswerPacket* answer, bool interrogate,
            int retries);
  // The exchange of a query the device acts on (an operator event), which
  // must not be carried out twice: it is sent again, at most `resends` times,
  // only when the device answered that the frame it got was damaged and said
  // nothing else. After silence, a garbled answer or an answer of another
  // kind the device may have taken it, and it is not repeated.
  bool TalkUnrepeated(TComPort port, TQueryPacket* query, TAnswerPacket* answer, int resends);
  wxString TestCfgCompatibility(TComPort port, int retries);
  wxString ReadCfgAnswerFromDevice(TComPort port, TReadConfQuery* query, TReadConfAnswer* answer,
                                   bool testCompatibility, int retries);
  wxString WriteCfgQueryToDevice(TComPort port, TWriteConfQuery* query, bool testCompatibility,
                                 int retries);
  wxString ReadVersion(TComPort port, TVersion& version, int retries);

  // Open the port by name, run one operation, close the port. When given,
  // `notOpened` tells whether a failure was the port's: it could not be opened.
  wxString ReadVersion(const wxString& portName, TVersion& version, bool* notOpened = nullptr);
  wxString ReadCfgFromDevice(const wxString& portName, TConfiguration* configuration,
                             bool* notOpened = nullptr);
  wxString WriteCfgToDevice(const wxString& portName, TConfiguration* configuration,
                            bool* notOpened = nullptr);
  // Replaces the device's firmware with the file's flash and EEPROM blocks
  // (Nxx_upgrade.cpp).
  wxString UpgradeFirmware(const wxString& portName, const wxString& fileName,
                           const TUpgradeProgress& progress, bool* notOpened = nullptr);
  // Whether the firmware file suits the device whose version record is
  // `device`, by the same rules the upgrade applies to the file's blocks
  // (product type and hardware version), without any exchange: the empty text,
  // or the upgrade's own message of refusal.
  static wxString CheckFirmwareFile(const wxString& fileName, const TVersion& device);

  uint8_t GetProductType() const { return product_type; }

  // Re-receives after a device's checksum-error answer that one attempt allows
  // before it counts as failed: a device that keeps answering so cannot hold us.
  static constexpr int MAX_RERECEIVES = 8;

 protected:
  explicit TProtocol(uint8_t productType) : product_type(productType) {}
  static wxString OpenDevicePort(TComPort& port, const wxString& portName);
  void EndOfPc2cpu(TComPort port);

  uint8_t product_type;
};

extern const char* const FIRMWARE_NOT_LOADED_MSG;
extern const char* const DEVICE_MISMATCH_MSG;
extern const char* const NO_VERSION_INFORMATION_MSG;
extern const char* const FIRMWARE_GATE_MSG_START;
// The first lines of a failed configuration write: the write itself (after
// the device-kind check), and the restart that follows a confirmed write.
extern const char* const WRITING_UNSUCCESSFUL_MSG;
extern const char* const RESTART_UNSUCCESSFUL_MSG;
extern const char* const FIRMWARE_NOT_COMPATIBLE_MSG;
