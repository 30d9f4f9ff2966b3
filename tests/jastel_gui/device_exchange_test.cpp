// Reading and writing the configuration of a simulated stack switch on COM5.
#include <wx/combobox.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "Qdr_device.h"
#include "Qdr_device_page.h"
#include "busy_notice.h"
#include "gui_test_support.h"
#include "qdr_summary_texts.h"
#include "simulated_stack_switch.h"

namespace {

class DeviceExchangeTest : public ConfiguratorTest {
 protected:
  void SetUp() override {
    ConfiguratorTest::SetUp();
    // Both calls return an empty string on success, so any other text appears as the failure
    // reason of the assertion.
    ASSERT_EQ(device.SetupError(), "");
    ASSERT_EQ(device.LinkAsPort(5), "");
    SendCommand(frame, ID_SELECT_DEVICE + 1);
    wxComboBox* combo = frame->GetPortComboBox();
    // SetSelection alone sends no event. The fixture therefore builds the combo event with index 4
    // (COM5) and processes it, so that the frame's handler switches the current port.
    combo->SetSelection(4);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_COMBO_PORT);
    event.SetEventObject(combo);
    event.SetInt(4);
    combo->GetEventHandler()->ProcessEvent(event);
    ASSERT_EQ(frame->CurrentPort().GetName(), device.PortName());
  }
  // The device's memory holds the block of `configuration`.
  void StoreInDevice(const TConfiguration_Qdr& configuration) {
    // The device gets exactly the bytes a write would send: the configuration part of the write
    // query, CFG_SIZE bytes, stored from offset 0.
    TWriteConfQuery_Qdr block = TProtocol_Qdr::BuildWriteConfQuery(configuration);
    device.SetConfig(0, std::vector<uint8_t>(block.ConfigBytes(),
                                             block.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE));
  }
  TDevice_Qdr& StackSwitch() { return dynamic_cast<TDevice_Qdr&>(frame->CurrentDevice()); }
  TConfiguration_Qdr& Configuration() { return *StackSwitch().GetConfiguration_Qdr(); }
  TDevicePanel_Qdr& Page() { return dynamic_cast<TDevicePanel_Qdr&>(*StackSwitch().GetDevicePanel()); }
  wxString StatusLine() { return frame->GetStatusBar()->GetStatusText(1); }
  bool OnlyTheMainWindowIsLeft() {
    // WaitFor polls until the busy notice has gone and only the main frame remains.
    return WaitFor([] { return wxTopLevelWindows.size() == 1; });
  }

  // The simulator lives as long as the fixture, so every exchange in a test reaches the same
  // device memory and counters.
  SimulatedStackSwitch device;
};

}  // namespace

TEST_F(DeviceExchangeTest, AReadShowsTheDevicesConfigurationOnThePageAndInTheStatusLine) {
  TConfiguration_Qdr inDevice;
  inDevice.SetStackType(QUENDA_S2_STACK);
  inDevice.SetCallSign(wxString("OK1SIM"));
  StoreInDevice(inDevice);
  TurnOffRigDlg::firstTime = true;

  // The menu item's ID is used here and ID_READ_CFG elsewhere, so both routes to the read are
  // exercised.
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_READ_CFG),  // the menu item
                ExpectMessage("Warning", "Before any communication turn off connected rig!"),
                ExpectMessage("Information", "Configuration was successfuly read from device"));

  EXPECT_EQ(Configuration().GetStackType(), QUENDA_S2_STACK);
  EXPECT_EQ(Configuration().GetStrCallSign().Trim(), "OK1SIM");
  EXPECT_TRUE(Configuration().IsJustRead());
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Quenda Yagi Stack S2");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::QuendaS2("OK1SIM      "));
  EXPECT_EQ(StatusLine(), "Configuration read from the device");
  EXPECT_TRUE(OnlyTheMainWindowIsLeft()) << "the busy notice is gone";

  // Any edit on the page makes it the user's configuration again.
  wxComboBox* list = Page().GetStackTypeComboBox();
  // A selection set in code sends no event, so the change event is built and processed by hand.
  // Through the frame's handler this empties the status line.
  list->SetSelection(0);
  wxCommandEvent edit(wxEVT_COMBOBOX, TDevicePanel_Qdr::ID_COMBO_STACK_TYPE);
  edit.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(edit);
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(DeviceExchangeTest, AFactoryFreshDeviceReadsAsTheDefaults) {
  Configuration().SetStackType(SORVIK_STACK);
  // The simulator starts with its default block, so the read must show the FRESH summary in place
  // of SORVIK_STACK. It must also leave the block unchanged.
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::FRESH);
  EXPECT_EQ(device.Config(), SimulatedStackSwitch::DefaultConfigBlock());
}

TEST_F(DeviceExchangeTest, AWriteStoresTheBlockRestartsTheDeviceAndSaysSo) {
  Configuration().SetStackType(TARNIS_FOUR_SQUARE);
  Configuration().SetCallSign(wxString("OK1W"));
  StackSwitch().UpdateControls();

  wxTEST_DIALOG(SendCommand(frame, ID_MENU_WRITE_CFG),  // the menu item
                ExpectMessage("Information", "Configuration was successfuly written to device"));

  // Exactly one block write and one restart are counted by the simulator for a single write
  // command.
  EXPECT_EQ(device.ConfigWriteCount(), 1);
  EXPECT_EQ(device.RestartCount(), 1);
  // CFG_STACK_TYPE indexes the byte of the stored block that holds the stack type.
  EXPECT_EQ(device.Config()[CFG_STACK_TYPE], TARNIS_FOUR_SQUARE);
  EXPECT_EQ(StatusLine(), "Configuration written to the device");
  EXPECT_TRUE(Configuration().IsJustWritten());

  // What was written reads back the same.
  SendCommand(frame, ID_RESET_CFG);
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  EXPECT_EQ(Configuration().GetStackType(), TARNIS_FOUR_SQUARE);
  EXPECT_EQ(Configuration().GetStrCallSign().Trim(), "OK1W");
}

TEST_F(DeviceExchangeTest, ABandDecoderOnThePortIsRefusedAndThePageStaysAsItWas) {
  // The simulator now answers as a PT_ZEL device. The read is refused before any READ_CONF frame
  // is sent, which the zero count below checks.
  SetUpSimulatedIdentity(device, PT_ZEL, false);
  Configuration().SetStackType(SORVIK_STACK);
  Configuration().SetJustWritten();
  StackSwitch().UpdateControls();
  const wxString summary = Page().GetSummaryControl()->GetValue();

  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Error", wxString("Reading from device unsuccessful\n") + DEVICE_MISMATCH_MSG));

  EXPECT_EQ(device.CountFrames(READ_CONF), 0u);
  EXPECT_EQ(Configuration().GetStackType(), SORVIK_STACK);
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Sorvik Stack");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), summary);
  EXPECT_EQ(StatusLine(), "Configuration written to the device");
  EXPECT_TRUE(OnlyTheMainWindowIsLeft()) << "the busy notice is gone";
}

TEST_F(DeviceExchangeTest, ASilentDeviceEndsTheReadWithAMessage) {
  // A silent device never answers the version query, so the read fails at that first step and sets
  // no just-read mark.
  device.SetSilent(true);
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Error", "Reading from device unsuccessful\n"
                                       "Cannot get version information from device."));
  EXPECT_FALSE(Configuration().IsJustRead());
  EXPECT_EQ(StatusLine(), "");
}

namespace {

// How many pixels of two equally sized grabs differ.
size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  // When the sizes differ, the larger size is returned. A failed, empty grab set against a full
  // one therefore counts every pixel as different.
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) ++count;
  return count;
}

// The newest top-level window: the busy notice while one is up.
wxWindow* NewestTopLevelWindow() {
  // wxTopLevelWindows keeps the windows in the order they were made, so back() is the newest one.
  return wxTopLevelWindows.empty() ? nullptr : wxTopLevelWindows.back();
}

}  // namespace

TEST_F(DeviceExchangeTest, TheBusyNoticeIsOnTheScreenWhileTheDeviceIsBeingRead) {
  StoreInDevice(TConfiguration_Qdr());
  // The notice as it looks when drawn, shown the same way over the same window.
  wxRect noticeRect;
  std::vector<uint32_t> drawn;
  {
    // The notice lives only inside this block. Leaving the block closes it, which
    // OnlyTheMainWindowIsLeft then confirms.
    TConnecting notice("Connecting to device, wait please...", frame);
    wxWindow* window = NewestTopLevelWindow();
    ASSERT_NE(window, frame);
    noticeRect = window->GetScreenRect();
    // The region is grabbed again and again until eight grabs in a row are equal and non-empty.
    // `drawn` is then the settled picture of the notice, not a half-painted one.
    int unchanged = 0;
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<uint32_t> next = GrabScreenPixels(noticeRect);
      unchanged = !next.empty() && next == drawn ? unchanged + 1 : 0;
      drawn = next;
      return unchanged >= 8;
    }));
  }
  ASSERT_TRUE(OnlyTheMainWindowIsLeft());
  // Without the notice, over a tenth of the region must differ. Otherwise the check after the read
  // could not tell the notice from what lies behind it.
  ASSERT_TRUE(WaitFor([&] {
    return DifferingPixels(GrabScreenPixels(noticeRect), drawn) > drawn.size() / 10;
  })) << "without the notice the place looks different";

  // Each answer comes late: the read blocks this thread for a while, and the
  // screen is read meanwhile from another one.
  device.SetAnswerDelay(std::chrono::milliseconds(400));
  std::vector<uint32_t> during;
  // The watcher waits up to 10 s for the first query frame and grabs the screen at that moment.
  // Meanwhile the main thread is blocked in the read by the 400 ms answer delay.
  std::thread watcher([&] {
    if (device.WaitForFrames(1, std::chrono::seconds(10))) during = GrabScreenPixels(noticeRect);
  });
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  // The watcher is joined before `during` is read, so the grab has finished or given up by then.
  watcher.join();
  ASSERT_FALSE(during.empty()) << "the device saw no query";
  // At most one pixel in a hundred may differ from the settled notice, which shows the notice was
  // fully drawn during the read.
  EXPECT_LE(DifferingPixels(during, drawn), drawn.size() / 100)
      << "the notice was not drawn while the read ran";
}
