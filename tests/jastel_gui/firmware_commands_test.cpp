// The Firmware menu: the version information box and the firmware upgrade
// with its progress dialog, against a simulated stack switch on COM5.
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/progdlg.h>

#include "Nxx_commands.h"
#include "Nxx_firmware.h"
#include "gui_test_support.h"

TEST(VersionMessage, Texts) {
  TVersion bandDecoder;
  bandDecoder.product_type = PT_ZEL;
  bandDecoder.hardware_version = 2;
  bandDecoder.mechanical_version = 1;
  bandDecoder.serial_number = 123;
  bandDecoder.cbl_ver_major = 3;
  bandDecoder.cbl_ver_minor = 1;
  bandDecoder.appl_product_type = PT_ZEL;
  bandDecoder.appl_ver_major = 2;
  bandDecoder.appl_ver_minor = 5;
  EXPECT_EQ(TMainFrame::VersionMessage(bandDecoder),
            "device:  Zeltrix v2.1, SN00123\nbootloader: v3.1  (for AT89C51ED2)\nfirmware: Zel v2.5 ");

  TVersion bare;  // a bootloader without an application, nothing specified
  bare.product_type = PT_QDR;
  bare.hardware_version = 255;
  bare.mechanical_version = 255;
  bare.serial_number = 0xFFFF;
  bare.cbl_ver_major = 1;
  bare.cbl_ver_minor = 0x82;
  bare.XAF_values_valid = true;
  bare.bsb = 1;
  EXPECT_EQ(TMainFrame::VersionMessage(bare),
            "device:  Quadrix v?.?, SNnot specified\nbootloader: v1.2 beta (for T89C51RD2)\nfirmware: not loaded");
}

#ifdef ZARVELIN_HAVE_SIM_DEVICE

#include "simulated_stack_switch.h"

namespace {

// Watches the events of the upgrade's progress dialog, which run inside the
// upgrade while the dialog updates itself; can press its Cancel button.
class ProgressWatcher : public wxEventFilter {
 public:
  explicit ProgressWatcher(bool cancel) : cancel(cancel) { wxEvtHandler::AddFilter(this); }
  ~ProgressWatcher() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    wxProgressDialog* dialog = TMainFrame::GetProgressDialog();
    wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!dialog || !window || wxGetTopLevelParent(window) != dialog) return Event_Skip;
    seen = true;
    message = dialog->GetMessage();
    if (cancel && !pressed) {
      pressed = true;
      wxWindow* button = dialog->FindWindow(wxID_CANCEL);
      if (button) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
      }
    }
    return Event_Skip;
  }

  bool cancel;
  bool pressed = false;
  bool seen = false;
  wxString message;
};

class FirmwareCommandsTest : public ConfiguratorTest {
 protected:
  void SetUp() override {
    ConfiguratorTest::SetUp();
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(5), "");
    SendCommand(frame, ID_MENU_DEVICE + 1);
    SendCommand(frame, ID_MENU_PORT + 4);
    ASSERT_EQ(frame->CurrentPort().GetName(), device.PortName());
  }

  wxString MakeFirmware(int flashBlocks) {
    const wxString path = HomeFolder() + "/Qdr_release_03_07.cbl";
    TFirmwareFile file(path);
    EXPECT_TRUE(file.Create());
    EXPECT_TRUE(file.WriteBlock(TFirmwareVerSpecBlock(PT_QDR, 1, 1, 7, 3)));
    for (int i = 0; i < flashBlocks; ++i) EXPECT_TRUE(file.WriteBlock(TFirmwareFlashDataBlock()));
    return path;
  }

  SimulatedStackSwitch device;
};

}  // namespace

TEST_F(FirmwareCommandsTest, ReadVersionShowsTheVersionInformation) {
  TVersion expected;
  {
    TComPort port;  // what the device reports, read the plain way
    ASSERT_EQ(port.Open(device.PortName(), DEVICE_BAUD_RATE, 8, 0, 0), "");
    ASSERT_EQ(frame->CurrentDevice().GetProtocol()->ReadVersion(port, expected, 0), "");
    port.Close();
  }
  wxTEST_DIALOG(SendCommand(frame, ID_READ_VERSION),
                ExpectMessage("Device Version Information", TMainFrame::VersionMessage(expected)));
}

TEST_F(FirmwareCommandsTest, UpgradeShowsAndClosesItsProgressDialog) {
  const wxString path = MakeFirmware(6);
  ExpectFile::TProposal proposal;
  ProgressWatcher watcher(false);
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_UPGRADE_FIRMWARE),
                ExpectFile(path, &proposal),
                ExpectMessage("Information", "Firmware was successfuly upgraded"));
  EXPECT_EQ(device.FlashBlocksWritten(), 6);
  EXPECT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.message, "Loading firmware Qdr v3.7  ...");
  EXPECT_EQ(TMainFrame::GetProgressDialog(), nullptr);
  EXPECT_EQ(proposal.title, "Load firmware file");
  EXPECT_TRUE(proposal.wildcard.StartsWith("Quadrix firmware file (Qdr*.cbl)|Qdr*.[cC][bB][lL]|"));
  EXPECT_TRUE(proposal.wildcard.EndsWith("|Any file (*.*)|*"));

  // The file is proposed again, also after a restart.
  Restart();
  SendCommand(frame, ID_MENU_DEVICE + 1);
  ExpectFile::TProposal again;
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(wxString(), &again, wxID_CANCEL));
  EXPECT_EQ(again.folder, wxFileName(path).GetPath());
  EXPECT_EQ(again.name, wxFileName(path).GetFullName());
}

TEST_F(FirmwareCommandsTest, CancelStopsTheUpgrade) {
  const wxString path = MakeFirmware(40);
  ProgressWatcher watcher(true);
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(path),
                ExpectMessage("Error", "Firmware upgrade terminated by user"));
  EXPECT_TRUE(watcher.pressed);
  EXPECT_LT(device.FlashBlocksWritten(), 40);
  EXPECT_EQ(TMainFrame::GetProgressDialog(), nullptr);
}

#endif  // ZARVELIN_HAVE_SIM_DEVICE
