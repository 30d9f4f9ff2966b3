// The firmware upgrade against a simulated bootloader: blocks in order,
// progress, the suitability checks, refusals, cancelling and broken files.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "Nxx_device.h"
#include "Nxx_firmware.h"
#include "any_protocol.h"
#include "simulated_device.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The simulated bootloader keeps the blocks it was given and refuses them on demand.
class FlashingDevice : public SimulatedDevice {
 public:
  // Started and stopped here, so the device's thread never runs while this
  // class is only half made or half gone.
  FlashingDevice() : SimulatedDevice(false) { Start(); }
  // Stopped here, before the base class is torn down, so the device's thread never runs against a
  // half-destroyed object.
  ~FlashingDevice() override { Stop(); }
  // These three members give the tests access to the base class's refusal and its record of
  // written flash and EEPROM blocks.
  void RefuseFlashWith(uint8_t code) { RefuseBlocksWith(code); }
  std::vector<Bytes> Flash() const { return FlashWritten(); }
  std::vector<Bytes> Eeprom() const { return EepromWritten(); }
};

// A device whose application or bootloader answers one command with "undefined command".
class RefusingDevice : public SimulatedDevice {
 public:
  // The cases pass 0 for the side that is meant to answer normally.
  RefusingDevice(uint8_t applicationRefuses, uint8_t bootloaderRefuses)
      : SimulatedDevice(false), applicationRefuses(applicationRefuses), bootloaderRefuses(bootloaderRefuses) {
    Start();
  }
  ~RefusingDevice() override { Stop(); }

 protected:
  // Only the chosen command gets "undefined command" with no payload; any other command gets the
  // simulator's normal answer.
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override {
    if (frame.command == applicationRefuses) return SimAnswer{UNDEF_COM, {}};
    return SimulatedDevice::HandleApplicationCommand(frame);
  }
  std::optional<SimAnswer> HandleBootloaderCommand(const SimFrame& frame) override {
    if (frame.command == bootloaderRefuses) return SimAnswer{CBL_UNDEF_COM, {}};
    return SimulatedDevice::HandleBootloaderCommand(frame);
  }

 private:
  const uint8_t applicationRefuses;
  const uint8_t bootloaderRefuses;
};

// Shared by the expected texts of several failures below.
constexpr const char* COMMUNICATION_ERROR =
    "communication error.\nCheck connection to device and port setting. Then try again.";

// n * 31 + i gives each block different content. The 0xEE at position 10 makes the framing double
// that byte, so a copy of it that arrives undoubled shows in the compare.
Bytes FlashContent(int n) {
  Bytes content(TFirmwareFlashDataBlock::LENGTH);
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(n * 31 + i);
  content[10] = 0xEE;  // the prefix value inside data travels doubled
  return content;
}

// Starts with the low and high address bytes, n and 0, and also carries a 0xEE that must travel
// doubled.
Bytes EepromContent(int n) { return Bytes{static_cast<uint8_t>(n), 0x00, 0xEE, 0x42, static_cast<uint8_t>(n)}; }

// What goes into a test firmware file, block by block.
struct FileRecipe {
  std::optional<TNewVersion> version;
  int flashBlocks = 0;
  int eepromBlocks = 0;
};

class FirmwareUpgradeTest : public ::testing::Test {
 protected:
  // The simulator answers on the port numbered 4; an empty string means the link was made.
  void SetUp() override {
    ASSERT_EQ(device.LinkAsPort(4), "");
    folder = wxFileName::CreateTempFileName("fw");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
  }
  void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

  // Blocks go in a fixed order: a comment, the version if there is one, all flash blocks, then all
  // EEPROM blocks, each EEPROM block 5 bytes long.
  wxString MakeFile(const wxString& name, const FileRecipe& recipe) {
    const wxString path = folder + "/" + name;
    TFirmwareFile file(path);
    EXPECT_TRUE(file.Create());
    EXPECT_TRUE(file.WriteBlock(TFirmwareCommentBlock("made for the tests")));
    if (recipe.version) {
      EXPECT_TRUE(file.WriteBlock(TFirmwareVerSpecBlock(*recipe.version)));
    }
    for (int i = 0; i < recipe.flashBlocks; ++i) {
      TFirmwareFlashDataBlock block;
      const Bytes content = FlashContent(i);
      std::copy(content.begin(), content.end(), block.content);
      EXPECT_TRUE(file.WriteBlock(block));
    }
    for (int i = 0; i < recipe.eepromBlocks; ++i) {
      const Bytes content = EepromContent(i);
      TFirmwareEepromDataBlock block(static_cast<uint8_t>(content.size()));
      std::copy(content.begin(), content.end(), block.content);
      EXPECT_TRUE(file.WriteBlock(block));
    }
    file.Close();
    return path;
  }

  // The record the device reports; the mechanical version is always 1 here. A bsb of 1 stands for
  // a device with no application to return to, as the "noApplicationToReturnTo" case uses it.
  void SetDevice(uint8_t productType, uint8_t hardware = 1, uint8_t bootMajor = 2, uint8_t bsb = 0) {
    SimVersionRecord v;
    v.product_type = productType;
    v.hardware_version = hardware;
    v.mechanical_version = 1;
    v.cbl_ver_major = bootMajor;
    v.bsb = bsb;
    device.SetVersion(v);
  }

  // One call of the progress callback as it was seen.
  struct ProgressCall {
    int done;
    int total;
    bool hasVersions;
    TNewVersion firmware;
  };

  // Records every progress call; hasVersions is true only when both version pointers are given.
  // Returning false cancels: cancelAt 0 matches only the closing call, whose done is 0, and the
  // tests show an upgrade still succeeds then.
  wxString Upgrade(const wxString& path, int cancelAt = 0) {
    return protocol.UpgradeFirmware(device.PortName(), path,
                                    [this, cancelAt](int done, int total, const TVersion* d, const TNewVersion* f) {
                                      calls.push_back({done, total, d && f, f ? *f : TNewVersion()});
                                      return done != cancelAt;
                                    });
  }

  FlashingDevice device;
  AnyProtocol protocol;
  wxString folder;
  std::vector<ProgressCall> calls;
};

// 6 flash and 2 EEPROM blocks give 8 progress calls, with done running 1 to 8 against a total of
// 8, plus a closing call with done 0 and no versions: 9 calls in all. The major version 3 is the
// last constructor argument.
TEST_F(FirmwareUpgradeTest, WritesEveryBlockInOrder) {
  SetDevice(PT_QDR);
  const wxString path = MakeFile("Qdr_release_03_02.cbl", {TNewVersion(2, 1, 1, 2, 3), 6, 2});
  ASSERT_EQ(Upgrade(path), "");

  const std::vector<Bytes> flash = device.Flash();
  ASSERT_EQ(flash.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(flash[i], FlashContent(i)) << i;
  const std::vector<Bytes> eeprom = device.Eeprom();
  ASSERT_EQ(eeprom.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(eeprom[i], EepromContent(i)) << i;

  ASSERT_EQ(calls.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(calls[i].done, i + 1);
    EXPECT_EQ(calls[i].total, 8);
    EXPECT_TRUE(calls[i].hasVersions);
    EXPECT_EQ(calls[i].firmware.appl_ver_major, 3);
  }
  EXPECT_EQ(calls.back().done, 0);
  EXPECT_FALSE(calls.back().hasVersions);
  EXPECT_EQ(device.CountFrames(CBL_END_PROG), 1u);
  EXPECT_FALSE(device.InBootloaderMode());  // back in the new application
}

// Each refused case writes no flash. Only the case with no application to return to and the case
// with hardware too old also send no end-of-programming frame. A device of type 0 takes an unnamed
// file, and hardware 0 passes a file that asks for 3.
TEST_F(FirmwareUpgradeTest, SuitabilityChecks) {
  const struct {
    const char* name;
    const char* fileName;
    std::optional<TNewVersion> version;
    uint8_t deviceType;
    uint8_t hardware;
    uint8_t bsb;
    wxString expected;
    size_t endProgFrames;
  } cases[] = {
      {"bandDecoderFileOnStackSwitch", "Zel_release_02_00.cbl", {}, PT_QDR, 1, 0,
       "This firmware is not compatible with device", 1},
      {"noApplicationToReturnTo", "Zel_release_02_00.cbl", {}, PT_QDR, 1, 1,
       "This firmware is not compatible with device", 0},
      {"unnamedFileOnStackSwitch", "release.cbl", {}, PT_QDR, 1, 0,
       "This firmware is not compatible with device", 1},
      {"unnamedFileOnUntypedDevice", "release.cbl", {}, 0, 1, 0, "", 1},
      {"versionBlockOfOtherKind", "Qdr_x.cbl", TNewVersion(1, 1, 1, 0, 2), PT_QDR, 1, 0,
       "This firmware is not compatible with device", 1},
      {"hardwareTooOld", "Qdr_x.cbl", TNewVersion(2, 3, 4, 0, 2), PT_QDR, 2, 0,
       "This firmware require hardware version higher than v3.4", 0},
      {"hardwareUnknownPasses", "Qdr_x.cbl", TNewVersion(2, 3, 1, 0, 2), PT_QDR, 0, 0, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One device serves all cases, so its frame log and mode are reset before each one.
    device.ClearLog();
    device.SetBootloaderMode(false);
    SetDevice(c.deviceType, c.hardware, 2, c.bsb);
    const size_t flashBefore = device.Flash().size();
    EXPECT_EQ(Upgrade(MakeFile(c.fileName, {c.version, 2, 0})), c.expected);
    // On success both flash blocks arrive; on any refusal none do.
    EXPECT_EQ(device.Flash().size() - flashBefore, c.expected.empty() ? 2u : 0u);
    EXPECT_EQ(device.CountFrames(CBL_END_PROG), c.endProgFrames);
  }
}

// Without a version block the file's name tells its kind: the kind's tag,
// case as it stands, and an underscore.
TEST_F(FirmwareUpgradeTest, FileNameTagNamesTheKindOfAnUnversionedFile) {
  // A name counts only when it starts with a tag exactly as written followed by an underscore; the
  // case of the extension does not matter (".CBL"). Any other name announces no kind.
  const struct {
    const char* fileName;
    uint8_t announced;
  } cases[] = {
      {"Zel_release_02_00.cbl", PT_ZEL}, {"Qdr_a.cbl", PT_QDR},  {"Qdr_.CBL", PT_QDR},
      {"qdr_a.cbl", PT_UNDEFINED},       {"QDR_a.cbl", PT_UNDEFINED}, {"Qdr.cbl", PT_UNDEFINED},
      {"Qdra_a.cbl", PT_UNDEFINED},      {"_a.cbl", PT_UNDEFINED},    {"?_a.cbl", PT_UNDEFINED},
      {"a_Zel_b.cbl", PT_UNDEFINED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    device.ClearLog();
    device.SetBootloaderMode(false);
    SetDevice(PT_NONE);  // a device without a kind takes any file
    calls.clear();
    ASSERT_EQ(Upgrade(MakeFile(c.fileName, {{}, 1, 0})), "");
    ASSERT_FALSE(calls.empty());
    ASSERT_TRUE(calls.front().hasVersions);
    EXPECT_EQ(calls.front().firmware.appl_product_type, c.announced);
  }
}

// A bootloader of major version 1 gets no EEPROM blocks, yet the total still counts them: 2 flash
// blocks are reported as 2 of 4, then the closing call makes 3 calls.
TEST_F(FirmwareUpgradeTest, OldBootloaderSkipsEepromBlocks) {
  SetDevice(PT_QDR, 1, 1);
  ASSERT_EQ(Upgrade(MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 2, 2})), "");
  EXPECT_EQ(device.Flash().size(), 2u);
  EXPECT_TRUE(device.Eeprom().empty());
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].done, 2);
  EXPECT_EQ(calls[1].total, 4);  // the progress ends below the total
}

// The upgrade also works on a device already in its bootloader.
TEST_F(FirmwareUpgradeTest, DeviceAlreadyInItsBootloader) {
  SetDevice(PT_QDR);
  device.SetBootloaderMode(true);
  ASSERT_EQ(Upgrade(MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 3, 0})), "");
  EXPECT_EQ(device.Flash().size(), 3u);
}

// The callback refuses after the fifth block, so 5 of 9 flash blocks arrive, and the 5 progress
// calls plus the closing one make 6.
TEST_F(FirmwareUpgradeTest, CancelStopsBeforeTheNextBlock) {
  SetDevice(PT_QDR);
  EXPECT_EQ(Upgrade(MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 9, 0}), 5),
            "Firmware upgrade terminated by user");
  EXPECT_EQ(device.Flash().size(), 5u);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.back().done, 0);  // the display was closed
  // The port was closed.
  TComPort port;
  // The port can be opened again only once the upgrade has let go of it.
  EXPECT_EQ(port.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0), "");
}

// The cut falls inside the third flash block, after two blocks have been written.
TEST_F(FirmwareUpgradeTest, FileThatBreaksDuringTheUpgrade) {
  SetDevice(PT_QDR);
  const wxString path = MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 4, 0});
  const wxString result = protocol.UpgradeFirmware(
      device.PortName(), path, [&](int done, int, const TVersion*, const TNewVersion*) {
        // Cut the file in the middle of the third flash block.
        if (done == 2) {
          // 7 bytes of version block and 20 of comment ("made for the tests" plus type and
          // length), two flash blocks of 136, then 50 bytes into the third: offset 349.
          EXPECT_EQ(truncate(path.utf8_str(), 7 + 20 + 2 * 136 + 50), 0);
        }
        return true;
      });
  EXPECT_EQ(result, wxString::Format("Cannot read from firmware file %s, upgrade terminated", path));
  EXPECT_EQ(device.Flash().size(), 2u);
  EXPECT_EQ(device.CountFrames(CBL_END_PROG), 0u);
}

// The file is cut to 100 bytes, inside its first flash block (which starts at 27), so the format
// check fails before any frame is sent and before any progress call.
TEST_F(FirmwareUpgradeTest, BadFilesNeverTouchTheDevice) {
  SetDevice(PT_QDR);
  const wxString good = MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 2, 0});
  const wxString cut = folder + "/Qdr_cut.cbl";
  ASSERT_TRUE(wxCopyFile(good, cut));
  ASSERT_EQ(truncate(cut.utf8_str(), 100), 0);
  EXPECT_EQ(Upgrade(cut), "Bad format of firmware file " + cut);
  const wxString missing = folder + "/Qdr_missing.cbl";
  EXPECT_EQ(Upgrade(missing), "Cannot open firmware file " + missing);
  EXPECT_EQ(device.FrameCount(), 0u);
  EXPECT_TRUE(calls.empty());
}

// Blocks written as raw bytes: type, length, content.
void WriteRawFile(const wxString& path, const std::vector<Bytes>& blocks) {
  wxFile file(path, wxFile::write);
  ASSERT_TRUE(file.IsOpened());
  for (const Bytes& block : blocks) ASSERT_EQ(file.Write(block.data(), block.size()), block.size());
}

// The length byte is the content's size.
Bytes RawBlock(uint8_t type, const Bytes& content) {
  Bytes block{type, static_cast<uint8_t>(content.size())};
  block.insert(block.end(), content.begin(), content.end());
  return block;
}

// Both files pass the format check but are refused during the upgrade, before any data is sent.
// Only the EEPROM-first file still ends programming.
TEST_F(FirmwareUpgradeTest, FileRefusalsMidwayAreReportedWithTheirTexts) {
  SetDevice(PT_QDR);
  const Bytes flash = RawBlock(BT_FLASH_DATA, FlashContent(0));
  const struct {
    const char* name;
    std::vector<Bytes> blocks;
    const char* expected;  // %s: the file's path
    size_t endProgFrames;
  } cases[] = {
      {"versionBlockOfWrongLength", {RawBlock(BT_VER_SPEC, {2, 1, 1, 0}), flash},
       "Bad format of firmware file %s\nTry upgrade the configurator", 0},
      {"eepromBlockBeforeAnyVersionBlock", {RawBlock(BT_EEPROM_DATA, EepromContent(0)), flash},
       "This firmware is not compatible with device", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.ClearLog();
    device.SetBootloaderMode(false);
    // The "Qdr_" prefix makes the file's name tag name the stack switch.
    const wxString path = folder + "/Qdr_" + c.name + ".cbl";
    WriteRawFile(path, c.blocks);
    EXPECT_EQ(Upgrade(path), wxString::Format(c.expected, path));
    EXPECT_TRUE(device.Flash().empty());
    EXPECT_TRUE(device.Eeprom().empty());
    EXPECT_EQ(device.CountFrames(CBL_END_PROG), c.endProgFrames);
  }
}

// Each case builds its own refusing device and protocol, so one case's answers cannot reach the
// other.
TEST_F(FirmwareUpgradeTest, DeviceRefusalsBeforeTheFirstBlockAreReportedWithTheirTexts) {
  const wxString path = MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 1, 0});
  const struct {
    const char* name;
    uint8_t applicationRefuses;
    uint8_t bootloaderRefuses;
    wxString expected;
  } cases[] = {
      {"startOfTheBootloader", CBL_START_BOOT, 0,
       wxString("Cannot start bootloader\nError code: 1BE, unexpected answer: BE")},
      {"bootloaderVersion", 0, CBL_GET_VER,
       wxString("Reading of version information from device unsuccessful\nError code: 5, ") +
           COMMUNICATION_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefusingDevice refusing(c.applicationRefuses, c.bootloaderRefuses);
    AnyProtocol driver;
    // An empty callback: the upgrade runs with no progress display.
    EXPECT_EQ(driver.UpgradeFirmware(wxString(refusing.SlavePath()), path, {}), c.expected);
    EXPECT_EQ(refusing.CountFrames(CBL_WR_FLASH), 0u);
  }
}

// The port is held open first; the failure text names the port in the "\\.\COM4" form.
TEST_F(FirmwareUpgradeTest, PortThatCannotOpen) {
  const wxString path = MakeFile("Qdr_a.cbl", {TNewVersion(2, 1, 1, 0, 2), 1, 0});
  TComPort holder;  // another program holds the port
  ASSERT_EQ(holder.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0), "");
  const wxString result = protocol.UpgradeFirmware(device.PortName(), path, {});
  EXPECT_TRUE(result.StartsWith("Can't open \\\\.\\COM4: ")) << result;
}

// Each refusal costs four drains of the 2 s block time-out, so the cases run side by side.
TEST(FirmwareUpgradeRefusals, EachIsReportedWithItsText) {
  const struct {
    uint8_t code;
    const char* expected;
  } cases[] = {
      {CBL_WR_NOT_AUTH, "Error code: 7, invalid firmware file.\nDownload correct firmware file to device."},
      {CBL_WR_FAULT, "Error code: 9, write to FLASH fault.\nTry again. If error repeats, CPU has to be replaced."},
      {CBL_WRONG_LENGTH, "Error code: A, communication error.\nCheck connection to device and port setting. Then try again."},
      {CBL_WR_PROT_AREA, "Error code: 1A8, unexpected answer: A8"},
      {CBL_LOW_SECUR, "Error code: B, CPU has to be replaced."},
  };
  // No fixture here, so the test makes and removes its own folder.
  const wxString folder = wxFileName::CreateTempFileName("fwr");
  wxRemoveFile(folder);
  wxFileName::Mkdir(folder);
  const wxString path = folder + "/Qdr_a.cbl";
  {
    TFirmwareFile file(path);
    ASSERT_TRUE(file.Create());
    ASSERT_TRUE(file.WriteBlock(TFirmwareVerSpecBlock(2, 1, 1, 0, 2)));
    ASSERT_TRUE(file.WriteBlock(TFirmwareFlashDataBlock()));
  }
  // The programs upgrade on one thread; here five upgrades run side by side.
  // wx sets up the logging state of threads other than the main one on first
  // use, which two threads must not both do: one thread does it first.
  std::thread([] { wxLogNull firstUse; }).join();
  // The devices live until the end of the test, so each simulator outlives its upgrade; unique_ptr
  // keeps each device at one address while the vector grows.
  std::vector<std::future<wxString>> results;
  std::vector<std::unique_ptr<FlashingDevice>> devices;
  for (const auto& c : cases) {
    devices.push_back(std::make_unique<FlashingDevice>());
    devices.back()->RefuseFlashWith(c.code);
    // The port and path are captured by value, so each task keeps its own copies.
    const wxString port = wxString(devices.back()->SlavePath());
    results.push_back(std::async(std::launch::async, [port, path] {
      AnyProtocol protocol;
      return protocol.UpgradeFirmware(port, path, {});
    }));
  }
  // get waits for each upgrade in turn and matches its result to the case of the same index.
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i].get(), wxString("Firmware upgrade unsuccessful\n") + cases[i].expected);
  // All futures have been waited on by now, so no upgrade still reads the file.
  wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
