// The Firmware menu: the version information box and the firmware upgrade
// with its progress dialog, against a simulated stack switch on COM5.
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/progdlg.h>

#include "Nxx_commands.h"
#include "Nxx_firmware.h"
#include "gui_test_support.h"

#include "simulated_stack_switch.h"

namespace {

// Watches the events of the upgrade's progress dialog, which run inside the
// upgrade while the dialog updates itself; can press its Cancel button.
class ProgressWatcher : public wxEventFilter {
 public:
  // Registers the watcher with wxWidgets' global event filters, so every event of every handler in
  // the program passes through FilterEvent for as long as the watcher lives.
  ProgressWatcher(const TMainFrame* frame, bool cancel) : frame(frame), cancel(cancel) {
    wxEvtHandler::AddFilter(this);
  }
  ~ProgressWatcher() override { wxEvtHandler::RemoveFilter(this); }

  // Always returns Event_Skip, so watching never changes how an event is handled. Only events
  // whose window has the frame's progress dialog as its top-level parent count; anything else,
  // including events that come when no dialog exists, is passed over.
  int FilterEvent(wxEvent& event) override {
    wxProgressDialog* dialog = frame->GetProgressDialog();
    // The cast yields null for event objects that are not windows, and the check below then
    // ignores those events.
    wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!dialog || !window || wxGetTopLevelParent(window) != dialog) return Event_Skip;
    seen = true;
    // Overwritten on each matching event, so it holds the message shown at the last event seen.
    message = dialog->GetMessage();
    if (cancel && !pressed) {
      // Set before the click is sent because the click itself passes through this filter again;
      // otherwise the nested call would press Cancel a second time. If the dialog has no Cancel
      // button, nothing is pressed, but the flag still stays set.
      pressed = true;
      wxWindow* button = dialog->FindWindow(wxID_CANCEL);
      if (button) {
        // A button event from the Cancel button, handled by the button's own handler the way a
        // real click would be.
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
      }
    }
    return Event_Skip;
  }

  // The results the tests read are pressed, seen and message; frame and cancel are only inputs.
  const TMainFrame* frame;
  bool cancel;
  bool pressed = false;
  bool seen = false;
  wxString message;
};

class FirmwareCommandsTest : public ConfiguratorTest {
 protected:
  // The device is linked as port 5 and the menu offset 4 picks it; the last assertion checks that
  // the frame's current port really has the device's name.
  void SetUp() override {
    ConfiguratorTest::SetUp();
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(5), "");
    SendCommand(frame, ID_SELECT_DEVICE + 1);
    SendCommand(frame, ID_SELECT_PORT + 4);
    ASSERT_EQ(frame->CurrentPort().GetName(), device.PortName());
  }

  // Returns the path even if writing fails. EXPECT is used rather than ASSERT because gtest allows
  // ASSERT only in functions that return void. The device counts how many of the flashBlocks
  // blocks it receives.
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

// The device answers with these fields. The hardware and mechanical versions 3 and 2 show as
// "v3.2", serial 4660 is padded to five digits as "SN04660", and the bootloader and firmware
// versions show as v3.5 and v2.7.
TEST_F(FirmwareCommandsTest, ReadVersionShowsTheVersionInformation) {
  SimVersionRecord record;  // what the device will report
  record.product_type = PT_QDR;
  record.hardware_version = 3;
  record.mechanical_version = 2;
  record.serial_number = 4660;
  record.cbl_ver_major = 3;
  record.cbl_ver_minor = 5;
  record.appl_product_type = PT_QDR;
  record.appl_ver_major = 2;
  record.appl_ver_minor = 7;
  device.SetVersion(record);
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_READ_VERSION),  // the menu item
                ExpectMessage("Device Version Information",
                              "device:  Quadrix v3.2, SN04660\n"
                              "bootloader: v3.5  (for AT89C51ED2)\n"
                              "firmware: Qdr v2.7 "));
}

TEST_F(FirmwareCommandsTest, UpgradeShowsAndClosesItsProgressDialog) {
  const wxString path = MakeFirmware(6);
  {
    // The watcher asks the window for its dialog: it goes before the window does.
    ExpectFile::TProposal proposal;
    // Declared inside the block so that it is removed before Restart closes the frame it reads
    // from.
    ProgressWatcher watcher(frame, false);
    wxTEST_DIALOG(SendCommand(frame, ID_MENU_UPGRADE_FIRMWARE),  // the menu item
                  ExpectFile(path, &proposal),
                  ExpectMessage("Information", "Firmware was successfuly upgraded"));
    EXPECT_EQ(device.FlashBlocksWritten(), 6);
    EXPECT_TRUE(watcher.seen);
    // The message carries the version written by MakeFirmware's version block, whose 7 and 3
    // appear as v3.7.
    EXPECT_EQ(watcher.message, "Loading firmware Qdr v3.7  ...");
    // After the upgrade ends, the frame no longer holds a progress dialog.
    EXPECT_EQ(frame->GetProgressDialog(), nullptr);
    EXPECT_EQ(proposal.title, "Load firmware file");
    EXPECT_TRUE(proposal.wildcard.StartsWith("Quadrix firmware file (Qdr*.cbl)|Qdr*.[cC][bB][lL]|"));
    EXPECT_TRUE(proposal.wildcard.EndsWith("|Any file (*.*)|*"));
  }

  // The file is proposed again, also after a restart.
  Restart();
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  ExpectFile::TProposal again;
  // Cancelling with an empty path upgrades nothing; only what the dialog proposed is recorded.
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(wxString(), &again, wxID_CANCEL));
  EXPECT_EQ(again.folder, wxFileName(path).GetPath());
  EXPECT_EQ(again.name, wxFileName(path).GetFullName());
}

namespace {

// The version box: its exact text, and no icon.
class ExpectVersionBox : public wxExpectModalBase<wxMessageDialog, ExpectVersionBox> {
 public:
  explicit ExpectVersionBox(const wxString& text) : text(text) {}

 protected:
  // Checks the caption, the exact text, and that none of the bits under wxICON_MASK are set; then
  // answers wxID_OK as if OK were pressed.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetCaption(), "Device Version Information");
    EXPECT_EQ(dialog->GetMessage(), text);
    EXPECT_EQ(dialog->GetMessageDialogStyle() & wxICON_MASK, wxICON_NONE);
    return wxID_OK;
  }
  // wxTEST_DIALOG uses this text when it reports a dialog that was expected but never shown.
  wxString GetDefaultDescription() const override { return "version box \"" + text + "\""; }

 private:
  wxString text;
};

// Versions 1 and 3 show as "v1.3", and serial 258 shows as "SN00258".
SimVersionRecord KnownVersion() {
  SimVersionRecord version;
  version.product_type = PT_QDR;
  version.appl_product_type = PT_QDR;
  version.hardware_version = 1;
  version.mechanical_version = 3;
  version.serial_number = 258;
  version.cbl_ver_major = 1;
  version.cbl_ver_minor = 2;
  version.appl_ver_major = 2;
  version.appl_ver_minor = 1;
  return version;
}

const char* const KNOWN_VERSION_TEXT =
    "device:  Quadrix v1.3, SN00258\nbootloader: v1.2  (for T89C51RD2)\nfirmware: Qdr v2.1 ";

}  // namespace

TEST_F(FirmwareCommandsTest, TheVersionBoxShowsNoIcon) {
  device.SetVersion(KnownVersion());
  wxTEST_DIALOG(SendCommand(frame, ID_READ_VERSION), ExpectVersionBox(KNOWN_VERSION_TEXT));
}

// The band decoder kind is selected, yet the version box and the upgrade behave exactly as they do
// for the device actually attached.
TEST_F(FirmwareCommandsTest, VersionAndUpgradeWorkWithEveryKindSelected) {
  device.SetVersion(KnownVersion());
  SendCommand(frame, ID_SELECT_DEVICE + 0);  // the band decoder
  ASSERT_EQ(frame->CurrentDevice().GetProductType(), PT_ZEL);
  wxTEST_DIALOG(SendCommand(frame, ID_READ_VERSION), ExpectVersionBox(KNOWN_VERSION_TEXT));

  // The device and the file decide whether the firmware fits, not the kind.
  const wxString path = MakeFirmware(3);
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(path),
                ExpectMessage("Information", "Firmware was successfuly upgraded"));
  EXPECT_EQ(device.FlashBlocksWritten(), 3);
  // The upgrade also stores the file it used on the current device.
  EXPECT_EQ(frame->CurrentDevice().GetLastFirmwareFileName(), path);
}

TEST_F(FirmwareCommandsTest, CancelStopsTheUpgrade) {
  // Forty blocks make the upgrade long enough for a Cancel pressed at the dialog's first event to
  // stop it before every block is sent.
  const wxString path = MakeFirmware(40);
  ProgressWatcher watcher(frame, true);
  wxTEST_DIALOG(SendCommand(frame, ID_UPGRADE_FIRMWARE), ExpectFile(path),
                ExpectMessage("Error", "Firmware upgrade terminated by user"));
  EXPECT_TRUE(watcher.pressed);
  EXPECT_LT(device.FlashBlocksWritten(), 40);
  EXPECT_EQ(frame->GetProgressDialog(), nullptr);
}
