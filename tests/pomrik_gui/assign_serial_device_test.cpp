// "Assign serial device..." in a panel's context menu: where the item sits,
// the dialog for the panel's port, the port starting anew on the device it
// now leads to, the tooltip saying so, the ports of "Add device panel" saying
// where they lead, and the dialog outliving its panel.
#include <wx/button.h>
#include <wx/stattext.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Qdr_remote_panel.h"
#include "assign_dialog_expectation.h"
#include "fake_dev_tree.h"
#include "gui_test_support.h"
#include "pomrik_ids.h"
#include "pomrik_port.h"
#include "port_assignment.h"
#include "port_map.h"
#include "remote_panel.h"
#include "serial_port.h"

namespace {

namespace fs = std::filesystem;

wxString Arrow(const wxString& port, const wxString& where) { return port + wxString(L" \u2192 ") + where; }

class AssignSerialDevicePanelTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    TSerialDeviceLister::SetDefaultRoots(tree.Roots());
  }
  void TearDown() override {
    ControllerTest::TearDown();
    TSerialDeviceLister::SetDefaultRoots(TSerialDeviceRoots());
  }

  // The dialog is opened after the menu has gone: the test waits for it.
  void AssignFromPanel(TRemotePanel* panel, std::function<void(TAssignSerialDeviceDialog*)> work) {
    bool shown = false;
    auto marked = [&](TAssignSerialDeviceDialog* dialog) {
      shown = true;
      work(dialog);
    };
    wxTEST_DIALOG(
        {
          SendCommand(panel, ID_ASSIGN_SERIAL_DEVICE);
          EXPECT_TRUE(WaitFor([&] { return shown; }, 15000));
        },
        wxExpectModal<TAssignSerialDeviceDialog>(marked));
  }

  // Where the test's blocking link for COMn leads (see BlockRealSerialPorts).
  static wxString Blocked(int com) {
    return wxString(getenv("XDG_CONFIG_HOME")) + wxString::Format("/no-serial-device/COM%d", com);
  }

  FakeDevTree tree;
};

}  // namespace

TEST_F(AssignSerialDevicePanelTest, OnlyAPanelsMenuOffersItAfterConfigurePanel) {
  StartController();
  AddPanelFromMenu(3);
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  PanelOf<TRemotePanel>(3)->AppendRightClickMenu(menu.get());
  size_t configure = 0, assign = 0;
  ASSERT_NE(menu->FindChildItem(ID_CONFIGURE_PANEL_MENU, &configure), nullptr);
  wxMenuItem* item = menu->FindChildItem(ID_ASSIGN_SERIAL_DEVICE, &assign);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(assign, configure + 1);
  EXPECT_EQ(item->GetItemLabel(), "Assign serial &device...");

  std::unique_ptr<wxMenu> frameMenu(frame->CreateContextMenu());
  frame->AppendRightClickMenu(frameMenu.get());
  EXPECT_EQ(frameMenu->FindItem(ID_ASSIGN_SERIAL_DEVICE), nullptr);
}

// "Add device panel" names where each port leads, in the words of the panel's
// tooltip, so that the user picks the port of the right adapter.
TEST_F(AssignSerialDevicePanelTest, AddDevicePanelSaysWhereEachPortLeads) {
  tree.AddDevice("ttyUSB0", "/dev/zero");
  tree.AddStableName("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "../../ttyUSB0");
  tree.AddStableName("usb-R&D_Box-if00-port0", "../../ttyUSB0");
  ASSERT_EQ(TPortAssignment(3).Assign(wxString(tree.StablePath("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"))), "");
  ASSERT_EQ(TPortAssignment(4).Assign(wxString(tree.StablePath("usb-R&D_Box-if00-port0"))), "");
  ASSERT_EQ(TPortAssignment(2).Remove(), "");  // no entry: the built-in port
  StartController();
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  frame->AppendRightClickMenu(menu.get());
  const wxMenuItem* add = menu->FindItem(ID_ADD_PANEL_MENU);
  ASSERT_NE(add, nullptr);
  const wxMenu* ports = add->GetSubMenu();
  EXPECT_EQ(ports->GetLabel(ID_ADD_PANEL_FIRST + 1), "COM&2");
  EXPECT_EQ(ports->GetLabel(ID_ADD_PANEL_FIRST + 2), wxString(L"COM&3 \u2014 FTDI FT232R USB UART (ttyUSB0)"));
  // The name's "&" is text, not the item's mnemonic.
  EXPECT_EQ(ports->GetLabel(ID_ADD_PANEL_FIRST + 3), wxString(L"COM&4 \u2014 R&&D Box (ttyUSB0)"));
  for (int com : {3, 4}) TPortAssignment(com).Remove();
}

TEST_F(AssignSerialDevicePanelTest, AssigningStartsThePortAnewOnTheDeviceItNowLeadsTo) {
  SimulatedStackSwitch device;
  ASSERT_EQ(device.SetupError(), "");
  const std::string stable = "usb-Zarvelin_Quadrix_0A01-if00-port0";
  tree.AddStableName(stable, device.SlavePath());
  const wxString caption = "Zarvelin Quadrix (" + wxString(device.SlavePath()) + ")";

  StartController();
  AddPanelFromMenu(3);
  TRemotePanel* panel = PanelOf<TRemotePanel>(3);
  const wxString before = "Port \\\\.\\COM3 is not available\n" + Arrow("COM3", Blocked(3) + " (missing)");
  EXPECT_TRUE(WaitFor([&] { return panel->GetToolTipText() == before; }, 15000)) << panel->GetToolTipText();

  AssignFromPanel(panel, [&](TAssignSerialDeviceDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), "Assign serial device to COM3");
    EXPECT_EQ(DialogRows(dialog), (std::vector<wxString>{Blocked(3) + wxString(L" (missing) \u2014 assigned now"),
                                                         caption}));
    ChooseRow(dialog, 1);
    Press(dialog, dialog->GetAssignButton());
  });
  EXPECT_EQ(fs::read_symlink(std::string((PortMap::Folder() + "/COM3").fn_str())), tree.StablePath(stable));
  // The fallback kind's worker meets the device first, then the port is
  // rebuilt for the stack switch: generous bounds for a loaded machine.
  ASSERT_TRUE(WaitUntilActive(3, 30000));
  panel = PanelOf<TRemotePanel>(3);
  EXPECT_TRUE(WaitFor([&] { return panel->GetToolTipText() == Arrow("COM3", caption); }, 15000))
      << panel->GetToolTipText();
  TPortAssignment(3).Remove();
}

// Two identical adapters without a serial number have no stable name of
// their own: the dialog lists them under the names of their USB sockets,
// marked as tied to the socket, and leads the port to the socket's name.
TEST_F(AssignSerialDevicePanelTest, IdenticalAdaptersWithoutASerialNumberAreListedByTheirUsbSockets) {
  tree.AddDevice("ttyUSB0", "/dev/zero");
  tree.AddDevice("ttyUSB1", "/dev/null");
  const std::string socket2 = "pci-0000:00:14.0-usb-0:2:1.0-port0";
  const std::string socket3 = "pci-0000:00:14.0-usb-0:3:1.0-port0";
  tree.AddSocketName(socket3, "../../ttyUSB1");
  tree.AddSocketName(socket2, "../../ttyUSB0");
  StartController();
  AddPanelFromMenu(3);

  AssignFromPanel(PanelOf<TRemotePanel>(3), [&](TAssignSerialDeviceDialog* dialog) {
    EXPECT_EQ(DialogRows(dialog),
              (std::vector<wxString>{Blocked(3) + wxString(L" (missing) \u2014 assigned now"),
                                     "pci-0000:00:14.0-usb-0:2:1.0-port0 (ttyUSB0, tied to the USB socket)",
                                     "pci-0000:00:14.0-usb-0:3:1.0-port0 (ttyUSB1, tied to the USB socket)"}));
    ChooseRow(dialog, 2);
    EXPECT_TRUE(SaveScreenshot(dialog, "pomrik_assign_dialog_usb_sockets"));
    EXPECT_EQ(dialog->GetPathText()->GetLabelText(), "Device path: " + wxString(tree.SocketPath(socket3)));
    Press(dialog, dialog->GetAssignButton());
  });
  EXPECT_EQ(fs::read_symlink(std::string((PortMap::Folder() + "/COM3").fn_str())), tree.SocketPath(socket3));
  TPortAssignment(3).Remove();
}

TEST_F(AssignSerialDevicePanelTest, TheDialogOutlivesItsPanelAndReportsAnUnwritableFolder) {
  StartController();
  AddPanelFromMenu(3);
  tree.AddDevice("ttyACM0", "/dev/null");
  // The vendor's settings folder moves away and a file takes its place: no
  // folder can be made in it.
  const std::string vendor = std::string(getenv("XDG_CONFIG_HOME")) + "/Zarvelin";
  const std::string saved = vendor + ".saved";
  errno = ENOTDIR;
  const wxString reason = TComPort::LastErrorMsg();
  const wxString folder = PortMap::Folder();

  AssignFromPanel(PanelOf<TRemotePanel>(3), [&](TAssignSerialDeviceDialog* dialog) {
    // The panel goes while the dialog is open; with it its worker, so no
    // worker opens a port while the port map is moved away below.
    Port(3)->Disable();
    YieldEvents();
    ASSERT_EQ(Port(3)->GetRemotePanel(), nullptr);

    fs::rename(vendor, saved);
    std::ofstream(vendor) << "x";
    ChooseRow(dialog, 1);
    wxTEST_DIALOG(Press(dialog, dialog->GetAssignButton()),
                  ExpectMessage("Error", "Assigning ttyACM0 to COM3 unsuccessful\nThe port map folder " + folder +
                                             " cannot be written: " + reason + "\n"));
    fs::remove(vendor);
    fs::rename(saved, vendor);
    EXPECT_FALSE(dialog->IsChanged());

    ChooseRow(dialog, 0);
    Press(dialog, dialog->GetRemoveButton());  // the test's blocking link
  });
  EXPECT_FALSE(fs::exists(fs::symlink_status(std::string((PortMap::Folder() + "/COM3").fn_str()))));
  EXPECT_FALSE(Port(3)->IsEnabled()) << "a removed panel stays removed";
}
