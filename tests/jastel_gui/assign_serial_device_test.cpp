// Port > Assign serial device...: the dialog over a fake /dev tree (list,
// mark, assign, remove, the user's own file, a folder that cannot be
// written), the port combo's tooltip and the port menu's items, and a read
// through a port assigned in the dialog.
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Qdr_device.h"
#include "Qdr_device_page.h"
#include "assign_dialog_expectation.h"
#include "busy_notice.h"
#include "fake_dev_tree.h"
#include "gui_test_support.h"
#include "port_assignment.h"
#include "port_map.h"
#include "serial_port.h"
#include "simulated_stack_switch.h"

namespace {

namespace fs = std::filesystem;

// A stable device name that the fake tree links to ttyUSB0; the dialog lists it as "FTDI FT232R
// USB UART (ttyUSB0)".
const char* const FTDI = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";

// Builds the "COM3 → ttyACM0" form shared by the combo tooltip, the dialog's "Now:" line and the
// tests; `where` is decoded as UTF-8.
wxString Arrow(const char* port, const char* where) {
  return wxString(port) + wxString(L" \u2192 ") + wxString::FromUTF8(where);
}

class AssignSerialDeviceTest : public ConfiguratorTest {
 protected:
  // The fake tree and its roots are installed before the base SetUp runs, so the window it builds
  // already lists devices from the fake tree.
  void SetUp() override {
    // Two device nodes in the fake tree, pointing at /dev/zero and /dev/null.
    tree.AddDevice("ttyUSB0", "/dev/zero");
    tree.AddDevice("ttyACM0", "/dev/null");
    // A relative link target, as the tree's stable-name folder sits two levels below the device
    // nodes.
    tree.AddStableName(FTDI, "../../ttyUSB0");
    TSerialDeviceLister::SetDefaultRoots(tree.Roots());
    ConfiguratorTest::SetUp();
  }
  void TearDown() override {
    ConfiguratorTest::TearDown();
    // Removes the COM1 to COM5 entries that the tests may leave in the port map, then restores the
    // default roots.
    for (int number : {1, 2, 3, 4, 5}) TPortAssignment(number).Remove(TPortEntryKind::OTHER);
    TSerialDeviceLister::SetDefaultRoots(TSerialDeviceRoots());
  }

  // Combo index n is port COM(n + 1), so ChoosePort(2) selects COM3. SetSelection sends no event,
  // so the combo event is built and processed by hand.
  void ChoosePort(int index) {
    wxComboBox* combo = frame->GetPortComboBox();
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_COMBO_PORT);
    event.SetEventObject(combo);
    event.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(event);
  }
  wxString ComboToolTip() { return frame->GetPortComboBox()->GetToolTipText(); }
  // The target text of the port map link for COMn, read without following it.
  std::string Link(int number) { return fs::read_symlink(Entry(number)).string(); }
  // The port map entry path, for example the folder followed by "/COM3" for number 3.
  static std::string Entry(int number) {
    return std::string(PortMap::Folder().fn_str()) + "/COM" + std::to_string(number);
  }

  FakeDevTree tree;
};

}  // namespace

TEST_F(AssignSerialDeviceTest, ListsMarksAndAssignsTheStableName) {
  // Assign returns an empty string on success and an error text otherwise.
  ASSERT_EQ(TPortAssignment(3).Assign(wxString(tree.DevPath("ttyACM0"))), "");
  ChoosePort(2);
  EXPECT_EQ(ComboToolTip(), "Select Port\n" + Arrow("COM3", "ttyACM0"));

  auto work = [&](TAssignSerialDeviceDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), "Assign serial device to COM3");
    // ttyUSB0 appears only under its stable name, while ttyACM0, which has none, appears bare with
    // the "assigned now" mark.
    EXPECT_EQ(DialogRows(dialog), (std::vector<wxString>{"FTDI FT232R USB UART (ttyUSB0)",
                                                          wxString(L"ttyACM0 \u2014 assigned now")}));
    EXPECT_EQ(dialog->GetNowText()->GetLabelText(), "Now: " + Arrow("COM3", "ttyACM0"));
    // The dialog opens with the currently assigned row selected.
    EXPECT_EQ(dialog->GetDeviceList()->GetSelection(), 1);
    EXPECT_FALSE(dialog->GetAssignButton()->IsEnabled()) << "the current device needs no assigning";
    EXPECT_TRUE(dialog->GetRemoveButton()->IsEnabled());
    EXPECT_FALSE(dialog->GetEmptyText()->IsShown());
    ChooseRow(dialog, 0);
    EXPECT_EQ(dialog->GetPathText()->GetLabelText(), "Device path: " + wxString(tree.StablePath(FTDI)));
    Press(dialog, dialog->GetAssignButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(work));

  // The link points at the stable name, not at ttyUSB0, so the assignment survives a change of the
  // node's number.
  EXPECT_EQ(Link(3), tree.StablePath(FTDI));
  EXPECT_EQ(ComboToolTip(), "Select Port\n" + Arrow("COM3", "FTDI FT232R USB UART (ttyUSB0)"));
}

// Removing deletes the COM2 link, and the tooltip then says nothing is assigned.
TEST_F(AssignSerialDeviceTest, RemovingTheAssignmentLeavesNothingAssigned) {
  ASSERT_EQ(TPortAssignment(2).Assign(wxString(tree.StablePath(FTDI))), "");
  ChoosePort(1);
  auto work = [&](TAssignSerialDeviceDialog* dialog) {
    EXPECT_EQ(dialog->GetCurrentRow(), 0);
    Press(dialog, dialog->GetRemoveButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(work));
  // symlink_status does not follow the link, so even a dangling link would count as still present.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Entry(2))));
  EXPECT_EQ(ComboToolTip(), "Select Port\n" + Arrow("COM2", "nothing assigned"));
}

// With no devices found, the dialog replaces the list with a notice. An assignment whose target
// has vanished is still listed, so it can be removed.
TEST_F(AssignSerialDeviceTest, NoDeviceAtAllIsSaidAndAMissingAssignmentStillShows) {
  // An empty tree: no device nodes and no stable names.
  const FakeDevTree empty;
  TSerialDeviceLister::SetDefaultRoots(empty.Roots());
  ChoosePort(0);
  auto nothing = [](TAssignSerialDeviceDialog* dialog) {
    EXPECT_TRUE(dialog->GetEmptyText()->IsShown());
    EXPECT_EQ(dialog->GetEmptyText()->GetLabel(), "No serial device was found on this computer.");
    EXPECT_FALSE(dialog->GetDeviceList()->IsShown());
    EXPECT_FALSE(dialog->GetAssignButton()->IsEnabled());
    EXPECT_FALSE(dialog->GetRemoveButton()->IsEnabled());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(nothing));

  // COM1 leads to an adapter that is unplugged: udev took its stable name away.
  ASSERT_EQ(TPortAssignment(1).Assign(wxString(empty.StablePath(FTDI))), "");
  // The stable name no longer resolves, so the row says "(missing)" and still carries the current
  // mark.
  auto missing = [](TAssignSerialDeviceDialog* dialog) {
    EXPECT_EQ(DialogRows(dialog),
              std::vector<wxString>{wxString(L"FTDI FT232R USB UART (missing) \u2014 assigned now")});
    EXPECT_FALSE(dialog->GetEmptyText()->IsShown());
    EXPECT_FALSE(dialog->GetAssignButton()->IsEnabled());
    // Remove still works when the assigned device is gone.
    Press(dialog, dialog->GetRemoveButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(missing));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Entry(1))));
}

// A regular file where COM5's link should be is replaced only after a Yes to the question.
TEST_F(AssignSerialDeviceTest, TheUsersOwnFileIsReplacedOnlyWhenTheUserSaysYes) {
  fs::create_directories(std::string(PortMap::Folder().fn_str()));
  // A regular file of the user's in place of a link.
  std::ofstream(Entry(5)) << "mine\n";
  // Index 4 is COM5.
  ChoosePort(4);
  const wxString question = wxString(Entry(5)) + " is not a link but a file of its own.\nReplace it?";
  auto refuse = [&](TAssignSerialDeviceDialog* dialog) {
    // Row 1 is ttyACM0, after the stable-name row.
    ChooseRow(dialog, 1);
    Press(dialog, dialog->GetAssignButton());
    // After a No, the dialog reports no change.
    EXPECT_FALSE(dialog->IsChanged());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(refuse),
                ExpectMessage("Assign serial device to COM5", question, true, wxID_NO));
  // After the No, COM5 is still the user's regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Entry(5))));
  // The tooltip names a non-link entry by its full path followed by "(not a link)".
  EXPECT_EQ(ComboToolTip(), "Select Port\n" + Arrow("COM5", (Entry(5) + " (not a link)").c_str()));

  auto replace = [&](TAssignSerialDeviceDialog* dialog) {
    ChooseRow(dialog, 1);
    Press(dialog, dialog->GetAssignButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(replace),
                ExpectMessage("Assign serial device to COM5", question, true, wxID_YES));
  // After the Yes, the file has become a link straight to ttyACM0's node.
  EXPECT_EQ(Link(5), tree.DevPath("ttyACM0"));
}

namespace {

// The dialog's question; while it is up another program is at work
// (`meanwhile`), then the user answers.
class AnswerAfter : public wxExpectModalBase<wxMessageDialog, AnswerAfter> {
 public:
  // `meanwhile` runs while the question is up, before the answer is returned.
  AnswerAfter(std::function<void()> meanwhile, int answer) : meanwhile(std::move(meanwhile)), answer(answer) {}

 protected:
  // The box is given `answer` as its result right after `meanwhile` has changed the files.
  int OnInvoked(wxMessageDialog*) const override {
    meanwhile();
    return answer;
  }

 private:
  std::function<void()> meanwhile;
  int answer;
};

}  // namespace

// The dialog looked at COM5 (the user's own file) and asked; before the user
// said yes, a folder of another program's took the file's place. It stays, and
// the dialog says so and shows what COM5 is now.
TEST_F(AssignSerialDeviceTest, WhatCameWhileTheDialogAskedIsLeftAlone) {
  fs::create_directories(std::string(PortMap::Folder().fn_str()));
  std::ofstream(Entry(5)) << "mine\n";
  ChoosePort(4);
  // The file is swapped for a non-empty directory, so the entry can no longer be replaced.
  auto swap = [&] {
    fs::remove(Entry(5));
    fs::create_directory(Entry(5));
    std::ofstream(Entry(5) + "/other") << "theirs\n";
  };
  wxString nowAfter;
  auto work = [&](TAssignSerialDeviceDialog* dialog) {
    ChooseRow(dialog, 1);
    Press(dialog, dialog->GetAssignButton());
    EXPECT_FALSE(dialog->IsChanged()) << "the dialog stays open";
    nowAfter = dialog->GetNowText()->GetLabelText();
  };
  // LastErrorMsg is read with errno set to EISDIR, to get the wording the error box is expected to
  // carry.
  errno = EISDIR;
  const wxString reason = TComPort::LastErrorMsg();
  // The expectations are met in order: the assign dialog, then the question answered Yes after the
  // swap, then the error box.
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(work), AnswerAfter(swap, wxID_YES),
                ExpectMessage("Error", "Assigning ttyACM0 to COM5 unsuccessful\n"
                                       "The port map entry " + wxString(Entry(5)) + " cannot be replaced: " +
                                       reason + "\n"));
  // After the failure the dialog rereads COM5 and still shows it as a non-link entry.
  EXPECT_EQ(nowAfter, "Now: " + Arrow("COM5", (Entry(5) + " (not a link)").c_str()));
  std::ifstream kept(Entry(5) + "/other");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "theirs\n");
  // remove_all is needed, since the entry is now a non-empty directory.
  fs::remove_all(Entry(5));
}

// When the port map folder cannot be created, the error names the folder and the reason, and the
// dialog stays open.
TEST_F(AssignSerialDeviceTest, AFolderThatCannotBeWrittenIsReportedAndTheDialogStays) {
  // A file where the program's settings folder should be: no folder can be made in it.
  const std::string zarvelin = std::string(PortMap::Folder().fn_str()) + "/..";
  // For a port map folder P/M, the path P/M/.. normalizes to "P/", and parent_path of that gives
  // P, the folder that holds the port map folder.
  const std::string settingsFolder = fs::path(zarvelin).lexically_normal().parent_path().string();
  const std::string saved = settingsFolder + ".saved";
  // P is moved aside and a plain file takes its name, so making the port map folder inside it
  // fails with ENOTDIR.
  fs::rename(settingsFolder, saved);
  std::ofstream(settingsFolder) << "x";
  errno = ENOTDIR;
  const wxString reason = TComPort::LastErrorMsg();
  ChoosePort(2);
  auto work = [&](TAssignSerialDeviceDialog* dialog) {
    ChooseRow(dialog, 0);
    Press(dialog, dialog->GetAssignButton());
    EXPECT_FALSE(dialog->IsChanged()) << "the dialog stays open";
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(work),
                ExpectMessage("Error", "Assigning FTDI FT232R USB UART (ttyUSB0) to COM3 unsuccessful\n"
                                       "The port map folder " + PortMap::Folder() + " cannot be written: " +
                                       reason + "\n"));
  // The plain file is removed and the saved folder is put back, so later tests find the folder as
  // it was.
  fs::remove(settingsFolder);
  fs::rename(saved, settingsFolder);
}

TEST_F(AssignSerialDeviceTest, Screenshot) {
  ASSERT_EQ(TPortAssignment(3).Assign(wxString(tree.DevPath("ttyACM0"))), "");
  // Built modeless for port 3 directly, rather than through the menu command, so it can be
  // captured and then destroyed.
  auto* dialog = new TAssignSerialDeviceDialog(frame, 3);
  dialog->Show();
  EXPECT_TRUE(SaveScreenshot(dialog, "assign_serial_device_dialog"));
  dialog->Destroy();
  YieldEvents();
}

// A simulated stack switch behind a stable name: assigned to COM4 in the
// dialog, then read through COM4.
TEST_F(AssignSerialDeviceTest, AReadGoesThroughThePortAssignedInTheDialog) {
  // A simulated stack switch reachable through a device path; its set-up error must be empty
  // before use.
  SimulatedStackSwitch device;
  ASSERT_EQ(device.SetupError(), "");
  const std::string stable = "usb-Zarvelin_Quadrix_0A01-if00-port0";
  // The stable name is linked to the simulated device, so the dialog lists it beside the fake
  // devices.
  tree.AddStableName(stable, device.SlavePath());
  TConfiguration_Qdr inDevice;
  inDevice.SetCallSign(wxString("OK1COM"));
  // The write query built from a configuration with call sign OK1COM supplies CFG_SIZE bytes,
  // which are loaded into the simulated device for the read to return.
  TWriteConfQuery_Qdr block = TProtocol_Qdr::BuildWriteConfQuery(inDevice);
  device.SetConfig(0, std::vector<uint8_t>(block.ConfigBytes(), block.ConfigBytes() + TReadConfQuery_Qdr::CFG_SIZE));

  // ID_SELECT_DEVICE + 1 selects the kind that the cast below expects to be the stack switch.
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  // Index 3 is COM4.
  ChoosePort(3);
  auto work = [&](TAssignSerialDeviceDialog* dialog) {
    const std::vector<wxString> rows = DialogRows(dialog);
    // The row is found by its label, because its position depends on what else the tree lists.
    const auto row = std::find(rows.begin(), rows.end(), "Zarvelin Quadrix (" + wxString(device.SlavePath()) + ")");
    // ASSERT inside the lambda only leaves the lambda; the test then fails through the link check
    // below.
    ASSERT_NE(row, rows.end()) << rows.size();
    ChooseRow(dialog, static_cast<int>(row - rows.begin()));
    Press(dialog, dialog->GetAssignButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE),
                wxExpectModal<TAssignSerialDeviceDialog>(work));
  EXPECT_EQ(Link(4), tree.StablePath(stable));

  // The read goes through COM4, and so through the link just made to the simulated device.
  wxTEST_DIALOG(SendCommand(frame, ID_READ_CFG),
                ExpectMessage("Information", "Configuration was successfuly read from device"));
  auto& stackSwitch = dynamic_cast<TDevice_Qdr&>(frame->CurrentDevice());
  EXPECT_EQ(stackSwitch.GetConfiguration_Qdr()->GetStrCallSign().Trim(), "OK1COM");
}

// The port menu says where each port leads, in the words of the tooltip: from
// the start, after the dialog, and when it opens after a change made elsewhere.
TEST_F(AssignSerialDeviceTest, ThePortMenuSaysWhereEachPortLeads) {
  // The port is assigned before the restart, so the menu built at start-up already shows the
  // assignment.
  ASSERT_EQ(TPortAssignment(3).Assign(wxString(tree.StablePath(FTDI))), "");
  Restart();
  wxMenu* menu = frame->GetPortMenu();
  // As the rows show, COM1 to COM10 carry an accelerator on their last digit and COM30 carries
  // none, and only an assigned port gets the dash and the device.
  const struct {
    int index;
    const wchar_t* label;
  } atStart[] = {
      {0, L"COM&1"},
      {2, L"COM&3 \u2014 FTDI FT232R USB UART (ttyUSB0)"},
      {9, L"COM1&0"},
      {29, L"COM30"},
  };
  for (const auto& item : atStart) EXPECT_EQ(menu->GetLabel(ID_SELECT_PORT + item.index), item.label);

  ChoosePort(4);
  auto assign = [&](TAssignSerialDeviceDialog* dialog) {
    ChooseRow(dialog, 1);  // ttyACM0
    Press(dialog, dialog->GetAssignButton());
  };
  wxTEST_DIALOG(SendCommand(frame, ID_ASSIGN_SERIAL_DEVICE), wxExpectModal<TAssignSerialDeviceDialog>(assign));
  // The menu label is updated as soon as the dialog closes, without reopening the menu.
  EXPECT_EQ(menu->GetLabel(ID_SELECT_PORT + 4), wxString(L"COM&5 \u2014 ttyACM0"));
  EXPECT_EQ(ComboToolTip(), "Select Port\n" + Arrow("COM5", "ttyACM0"));

  // Another program changes the map and the adapter is pulled out.
  ASSERT_EQ(TPortAssignment(1).Assign(wxString(tree.DevPath("ttyACM0"))), "");
  // Taking the stable name away makes COM3's target resolve to nothing.
  tree.RemoveStableName(FTDI);
  // Opening the menu makes the frame relabel every item from the current port map.
  wxMenuEvent opened(wxEVT_MENU_OPEN, 0, menu);
  frame->ProcessWindowEvent(opened);
  EXPECT_EQ(menu->GetLabel(ID_SELECT_PORT + 0), wxString(L"COM&1 \u2014 ttyACM0"));
  EXPECT_EQ(menu->GetLabel(ID_SELECT_PORT + 2), wxString(L"COM&3 \u2014 FTDI FT232R USB UART (missing)"));
  // Relabelling leaves the checked port, COM5, as it was.
  EXPECT_TRUE(menu->IsChecked(ID_SELECT_PORT + 4)) << "the selection stays";
}
