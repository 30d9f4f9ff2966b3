// The firmware upgrade: application -> bootloader -> blocks -> end of programming.
#include <wx/filename.h>

#include <chrono>
#include <thread>

#include "Nxx_const.h"
#include "Nxx_device.h"
#include "Nxx_firmware.h"
#include "wx_modification.h"

namespace {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The product type that a firmware file's name announces: the name begins,
// case as it stands, with a device kind's tag (its short caption) and "_".
uint8_t ProductTypeOfFileName(const wxString& fileName) {
  const wxString name = wxFileName(fileName).GetName();
  for (const TProductTypeItem* row = TConstants_Nxx::PRODUCT_TYPE_LIST; row->caption; ++row) {
    // "none" and the unknown types name no device kind and have no tag.
    if (row->product_type == PT_NONE || row->product_type == PT_UNDEFINED) continue;
    if (name.StartsWith(wxString(row->shortCaption) + "_")) return row->product_type;
  }
  return PT_UNDEFINED;
}

// Whether a firmware's version block suits the device: its product type and
// the least hardware it needs. A zero on either side matches anything.
enum class TFit { FITS, OTHER_PRODUCT, HARDWARE_TOO_OLD };

TFit VersionBlockFit(const TVersion& device, TFirmwareVerSpecBlock& spec) {
  if (device.product_type != 0 && spec.appl_product_type() != 0 &&
      device.product_type != spec.appl_product_type())
    return TFit::OTHER_PRODUCT;
  if ((device.hardware_version != 0 && device.hardware_version < spec.appl_min_hardware_version()) ||
      (device.mechanical_version != 0 && device.mechanical_version < spec.appl_min_mechanical_version()))
    return TFit::HARDWARE_TOO_OLD;
  return TFit::FITS;
}

wxString HardwareTooOldMessage(TFirmwareVerSpecBlock& spec) {
  return MyFormat("This firmware require hardware version higher than v%d.%d",
                  static_cast<int>(spec.appl_min_hardware_version()),
                  static_cast<int>(spec.appl_min_mechanical_version()));
}

// A file without a version block is for the product its name announces.
bool NameFits(const TVersion& device, uint8_t fileProductType) {
  return device.product_type == 0 || device.product_type == fileProductType;
}

wxString BadFormatMessage(const wxString& fileName) {
  return MyFormat("Bad format of firmware file %s\nTry upgrade the configurator", fileName);
}

// Closes the progress display on every way out once it has been shown.
class TProgressCloser {
 public:
  explicit TProgressCloser(const TUpgradeProgress& progress) : progress(progress) {}
  ~TProgressCloser() { Close(); }
  bool Report(int done, int total, const TVersion& device, const TNewVersion& firmware) {
    shown = true;
    return !progress || progress(done, total, &device, &firmware);
  }
  void Close() {
    if (shown) End();
  }
  // The block phase is over: close the display whether or not it was shown.
  void End() {
    if (progress) progress(0, 0, nullptr, nullptr);
    shown = false;
  }

 private:
  const TUpgradeProgress& progress;
  bool shown = false;
};

// Closes the port on every way out once it is open.
struct TPortCloser {
  TComPort port;
  ~TPortCloser() { port.Close(); }
};

}  // namespace

wxString TProtocol::CheckFirmwareFile(const wxString& fileName, const TVersion& device) {
  TFirmwareFile file(fileName);  // closed on every return
  if (!file.Open()) return MyFormat("Cannot open firmware file %s", fileName);
  if (!file.TestFormat()) return MyFormat("Bad format of firmware file %s", fileName);
  file.Reset();
  // The upgrade decides at the first block that is not a comment.
  TGeneralFirmwareBlock block;
  while (file.ReadBlock(block)) {
    if (!block.IsValid()) return BadFormatMessage(fileName);
    switch (block.type) {
      case BT_COMMENT: continue;
      case BT_VER_SPEC: {
        if (block.length != TFirmwareVerSpecBlock::LENGTH) return BadFormatMessage(fileName);
        TFirmwareVerSpecBlock& spec = block;
        switch (VersionBlockFit(device, spec)) {
          case TFit::OTHER_PRODUCT: return FIRMWARE_NOT_COMPATIBLE_MSG;
          case TFit::HARDWARE_TOO_OLD: return HardwareTooOldMessage(spec);
          case TFit::FITS: return wxString();
        }
        return wxString();
      }
      case BT_FLASH_DATA:
        return NameFits(device, ProductTypeOfFileName(fileName)) ? wxString()
                                                                   : wxString(FIRMWARE_NOT_COMPATIBLE_MSG);
      case BT_EEPROM_DATA: return FIRMWARE_NOT_COMPATIBLE_MSG;
      default: return BadFormatMessage(fileName);
    }
  }
  return wxString();  // no data: the upgrade only ends the programming
}

wxString TProtocol::UpgradeFirmware(const wxString& portName, const wxString& fileName,
                                    const TUpgradeProgress& progress, bool* notOpened) {
  if (notOpened) *notOpened = false;
  TFirmwareFile file(fileName);  // closed on every return
  if (!file.Open()) return MyFormat("Cannot open firmware file %s", fileName);
  if (!file.TestFormat()) return MyFormat("Bad format of firmware file %s", fileName);

  TPortCloser line;
  TComPort& port = line.port;
  const wxString openError = OpenDevicePort(port, portName);
  if (notOpened) *notOpened = !openError.empty();
  if (!openError.empty()) return openError;

  TStartBootQuery startBoot;
  TStartBootAnswer bootStarted;
  // A device without a usable application already runs its bootloader.
  if (!Talk(port, &startBoot, &bootStarted, true, 4) && !bootStarted.BootloaderAnswered())
    return MyFormat("Cannot start bootloader\n%s", bootStarted.ReceiveErrorMsg());
  Pause(200);

  TCblGetVerQuery versionQuery;
  TCblGetVerAnswer versionAnswer;
  if (!Talk(port, &versionQuery, &versionAnswer, false, 4))
    return MyFormat("Reading of version information from device unsuccessful\n%s",
                    versionAnswer.ReceiveErrorMsg());
  const TVersion device = versionAnswer.GetVersion();

  port.SetReadTimeout(2000);
  const uint8_t fileProductType = ProductTypeOfFileName(fileName);
  TNewVersion firmware;
  bool versionKnown = false;
  int done = 0;
  const int total = file.GetNumberOfDataBlocks();
  file.Reset();

  const wxString badFormat = BadFormatMessage(fileName);
  auto incompatible = [&]() {
    if (device.bsb == 0) {  // the processor can still start its application
      TEndProgQuery endQuery;
      TEndProgAnswer endAnswer;
      Talk(port, &endQuery, &endAnswer, false, 4);
    }
    return wxString(FIRMWARE_NOT_COMPATIBLE_MSG);
  };

  TProgressCloser display(progress);
  TGeneralFirmwareBlock block;
  while (file.ReadBlock(block)) {
    if (!block.IsValid()) return badFormat;  // the file changed since it was checked
    bool accepted = false;
    wxString errorText;
    switch (block.type) {
      case BT_COMMENT: continue;
      case BT_VER_SPEC: {
        if (block.length != TFirmwareVerSpecBlock::LENGTH) return badFormat;
        TFirmwareVerSpecBlock& spec = block;
        const TFit fit = VersionBlockFit(device, spec);
        if (fit == TFit::OTHER_PRODUCT) return incompatible();
        if (fit == TFit::HARDWARE_TOO_OLD) return HardwareTooOldMessage(spec);
        firmware = spec.GetVersion();
        versionKnown = true;
        continue;
      }
      case BT_FLASH_DATA: {
        if (!versionKnown) {
          if (!NameFits(device, fileProductType)) return incompatible();
          firmware = TNewVersion(fileProductType, 0, 0, 0, 0);
          versionKnown = true;
        }
        if (block.length != TFirmwareFlashDataBlock::LENGTH) return badFormat;
        TWrFlashQuery query(block.content);
        TWrFlashAnswer answer;
        accepted = Talk(port, &query, &answer, false, 4);
        if (!accepted) errorText = answer.ReceiveErrorMsg();
        break;
      }
      case BT_EEPROM_DATA: {
        if (!versionKnown) return incompatible();
        if (device.cbl_ver_major <= 1) continue;  // this bootloader cannot write EEPROM
        TWrEepromQuery query(block.length, block.content);
        TWrEepromAnswer answer;
        accepted = Talk(port, &query, &answer, false, 4);
        if (!accepted) errorText = answer.ReceiveErrorMsg();
        break;
      }
      default: return badFormat;
    }
    if (!accepted) return MyFormat("Firmware upgrade unsuccessful\n%s", errorText);
    ++done;
    if (!display.Report(done, total, device, firmware)) return "Firmware upgrade terminated by user";
    Pause(40);
  }

  port.SetReadTimeout(TComPort::DEFAULT_READ_TIMEOUT);
  display.End();
  if (!file.Eof()) return MyFormat("Cannot read from firmware file %s, upgrade terminated", fileName);

  TEndProgQuery endQuery;
  TEndProgAnswer endAnswer;
  if (!Talk(port, &endQuery, &endAnswer, false, 4))
    return MyFormat("Firmware upgrade unsuccessful\n%s", endAnswer.ReceiveErrorMsg());
  return wxString();
}
