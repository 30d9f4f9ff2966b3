// The band decoder selected in the configurator against a simulated band
// decoder on COM5: read, edit on the page and in the dialog, write; the version box and the
// firmware upgrade. Expected bytes and texts are written out by hand.
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "Nxx_commands.h"
#include "Nxx_firmware.h"
#include "Zel_advanced_dialog.h"
#include "band_decoder_test.h"
#include "busy_notice.h"
#include "simulated_band_decoder.h"

namespace {

class BandDecoderExchangeTest : public BandDecoderTest {
 protected:
  void SetUp() override {
    BandDecoderTest::SetUp();
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(5), "");
    SendCommand(frame, ID_SELECT_DEVICE + 0);
    SendCommand(frame, ID_SELECT_PORT + 4);
    ASSERT_EQ(frame->CurrentPort().GetName(), device.PortName());
  }
  std::vector<uint8_t> DeviceBlock() {
    std::vector<uint8_t> memory = device.Config();
    if (memory.size() > SimulatedBandDecoder::CONFIG_SIZE)
      memory.resize(SimulatedBandDecoder::CONFIG_SIZE);
    return memory;
  }


  SimulatedBandDecoder device;
};

// The advanced dialog as the user edits it: the hot switch protection time typed in.
class ExpectProtectionTimeTyped
    : public wxExpectModalBase<TAdvancedSettingsDialog_Zel, ExpectProtectionTimeTyped> {
 public:
  explicit ExpectProtectionTimeTyped(int protectionTime) : protectionTime(protectionTime) {}

 protected:
  int OnInvoked(TAdvancedSettingsDialog_Zel* dialog) const override {
    dialog->BuildAllPages();
    auto* spin =
        dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(TDialogIds_Zel::ID_SPIN_HOT_SWITCH_PROT_TIME));
    if (!spin) return wxID_CANCEL;
    spin->SetValue(protectionTime);
    wxCommandEvent typed(wxEVT_TEXT, spin->GetId());
    typed.SetEventObject(spin);
    typed.SetString(spin->GetTextValue());
    spin->GetEventHandler()->ProcessEvent(typed);
    return wxID_OK;
  }

 private:
  int protectionTime;
};

// The advanced dialog closed with OK after every page came on view, nothing edited.
class ExpectDialogUntouched
    : public wxExpectModalBase<TAdvancedSettingsDialog_Zel, ExpectDialogUntouched> {
 protected:
  int OnInvoked(TAdvancedSettingsDialog_Zel* dialog) const override {
    dialog->BuildAllPages();
    return wxID_OK;
  }
};

}  // namespace

// A protection time the dialog's field does not offer (a blank device holds
// 255) goes back to the device as it came when the user does not change it.
TEST_F(BandDecoderExchangeTest, AProtectionTimeOutsideTheRangeGoesBackAsItCame) {
  std::vector<uint8_t> stored = SimulatedBandDecoder::DefaultConfigBlock();
  stored[197] = 255;
  device.SetConfig(0, stored);
  TurnOffRigDlg::firstTime = true;
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Warning", "Before any communication turn off connected rig!"),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  wxTEST_DIALOG(SendCommand(frame, ID_ADVANCED_CFG), ExpectDialogUntouched());
  EXPECT_EQ(Configuration().GetHotSwitchProtTime(), 255);
  wxTEST_DIALOG(SendCommand(frame, ID_WRITE_CFG),
                ExpectMessage("Information", "Configuration was successfuly written to device"));
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  EXPECT_EQ(DeviceBlock(), stored);
}

TEST_F(BandDecoderExchangeTest, ReadEditOnThePageAndInTheDialogAndWriteBack) {
  // The factory block with a few fields changed where the device keeps them.
  std::vector<uint8_t> stored = SimulatedBandDecoder::DefaultConfigBlock();
  ASSERT_EQ(stored.size(), 242u);
  ASSERT_EQ(stored[4], 0x05);  // 4-bit band data, CW/PTT from COM
  stored[197] = 40;            // hot switch protection time, ms
  stored[169] = 2;             // antenna switch "Orvel 6-Way Selector"
  device.SetConfig(0, stored);
  TurnOffRigDlg::firstTime = true;

  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Warning", "Before any communication turn off connected rig!"),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  EXPECT_EQ(device.CountFrames(END_OF_PC2CPU), 1u);
  EXPECT_EQ(StatusLine(), "Configuration read from the device");
  EXPECT_EQ(Page().GetAntennaSwitchComboBox()->GetValue(), "Orvel 6-Way Selector");
  const wxString read = Page().GetSummaryControl()->GetValue();
  EXPECT_TRUE(read.Contains("\n  - hot switch protection time (ms): 40\n")) << read;
  EXPECT_TRUE(read.Contains("\nAnt.switch: Orvel 6-Way Selector\n")) << read;

  ChooseInList(Page().GetRigTypeComboBox(), "Icom IC-756 ProIII");
  ChooseInList(Page().GetCwPttSourceComboBox(), "LPT");
  EXPECT_EQ(StatusLine(), "");
  wxTEST_DIALOG(SendCommand(frame, ID_ADVANCED_CFG), ExpectProtectionTimeTyped(60));
  EXPECT_EQ(Configuration().GetHotSwitchProtTime(), 60);

  wxTEST_DIALOG(SendCommand(frame, ID_WRITE_CFG),
                ExpectMessage("Information", "Configuration was successfuly written to device"));
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  EXPECT_EQ(device.RestartCount(), 1);
  EXPECT_EQ(StatusLine(), "Configuration written to the device");

  std::vector<uint8_t> expected = stored;
  expected[0] = 244;   // 9600 bps
  expected[1] = 52;    // Icom IC-7800 protocol
  expected[2] = 0x6E;  // CI-V address
  expected[3] = 1;     // CI-V level converter
  expected[4] = 0x08;  // CAT data, CW/PTT from LPT
  expected[168] = 74;  // Icom IC-756 ProIII
  expected[171] = 1;   // "CI-V"
  expected[197] = 60;  // typed in the dialog
  EXPECT_EQ(DeviceBlock(), expected);
}

TEST_F(BandDecoderExchangeTest, ReadVersionNamesTheBandDecoder) {
  SimVersionRecord version;
  version.product_type = PT_ZEL;
  version.appl_product_type = PT_ZEL;
  version.hardware_version = 2;
  version.mechanical_version = 1;
  version.serial_number = 123;
  version.cbl_ver_major = 3;
  version.cbl_ver_minor = 1;
  version.appl_ver_major = 2;
  version.appl_ver_minor = 5;
  device.SetVersion(version);
  wxTEST_DIALOG(SendCommand(frame, ID_READ_VERSION),
                ExpectMessage("Device Version Information",
                              "device:  Zeltrix v2.1, SN00123\nbootloader: v3.1  (for AT89C51ED2)\n"
                              "firmware: Zel v2.5 "));
}

TEST_F(BandDecoderExchangeTest, UpgradeFirmwareOffersTheBandDecodersFiles) {
  const wxString path = HomeFolder() + "/Zel_release_02_05.cbl";
  {
    TFirmwareFile file(path);
    ASSERT_TRUE(file.Create());
    ASSERT_TRUE(file.WriteBlock(TFirmwareVerSpecBlock(PT_ZEL, 1, 1, 5, 2)));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(file.WriteBlock(TFirmwareFlashDataBlock()));
  }
  ExpectFile::TProposal proposal;
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(path, &proposal),
                ExpectMessage("Information", "Firmware was successfuly upgraded"));
  EXPECT_EQ(device.FlashBlocksWritten(), 4);
  EXPECT_EQ(BandDecoder().GetLastFirmwareFileName(), path);
  EXPECT_TRUE(proposal.wildcard.StartsWith("Zeltrix firmware file (Zel*.cbl)|Zel*.[cC][bB][lL]|"))
      << proposal.wildcard;
}
