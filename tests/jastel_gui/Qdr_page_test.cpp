// The stack switch page: its summary and its stack type list.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

#include "Qdr_device_page.h"
#include "gui_test_support.h"
#include "qdr_summary_texts.h"

namespace {

// Sends a device-selection command so that the frame's current device is the stack switch. The
// fixture then reaches the device, its configuration and its page through the frame. These
// dynamic_cast calls on references throw std::bad_cast if the current device is of another type,
// which fails the test. The tests cover a fresh page's summary and its stack type. They check that
// changing the stack type replaces defaults but keeps the call sign, and that the page offers
// every stack type in a read-only list beside an Advanced button and a 15-point "Quadrix" label.
class StackSwitchPageTest : public ConfiguratorTest {
 protected:
  void SetUp() override {
    ConfiguratorTest::SetUp();
    SendCommand(frame, ID_SELECT_DEVICE + 1);
  }
  TDevice_Qdr& StackSwitch() { return dynamic_cast<TDevice_Qdr&>(frame->CurrentDevice()); }
  TConfiguration_Qdr& Configuration() { return *StackSwitch().GetConfiguration_Qdr(); }
  TDevicePanel_Qdr& Page() { return dynamic_cast<TDevicePanel_Qdr&>(*StackSwitch().GetDevicePanel()); }
};

}  // namespace

TEST_F(StackSwitchPageTest, AFreshStackSwitchIsShownWithItsSummary) {
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), wxString(qdr_summary::FRESH));
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Orvel Stack Selector");
}

TEST_F(StackSwitchPageTest, ChoosingAStackTypeTakesItsDefaultsButKeepsTheCallSign) {
  Configuration().SetCallSign(wxString("OK1ABC"));
  Configuration().SetBaseButtonLabel(0, wxString("XX"));
  // Marking the configuration as just read puts a message in the status bar, which the later stack
  // type change must clear.
  Configuration().SetJustRead();
  StackSwitch().UpdateControls();
  ASSERT_EQ(frame->GetStatusBar()->GetStatusText(1), "Configuration read from the device");

  wxComboBox* list = Page().GetStackTypeComboBox();
  // The search is case-sensitive, so the caption must match exactly.
  const int row = list->FindString("Tarnis Four Square", true);
  ASSERT_NE(row, wxNOT_FOUND);
  list->SetSelection(row);
  // SetSelection sends no event, so the combo box event is built by hand with the list as its
  // object and the row as its int.
  wxCommandEvent event(wxEVT_COMBOBOX, TDevicePanel_Qdr::ID_COMBO_STACK_TYPE);
  event.SetEventObject(list);
  event.SetInt(row);
  list->GetEventHandler()->ProcessEvent(event);

  EXPECT_EQ(Configuration().GetStackType(), TARNIS_FOUR_SQUARE);
  // The call sign survives, padded to six characters.
  EXPECT_EQ(Configuration().GetStrCallSign(), wxString("OK1ABC").Pad(6));
  // The first base button label is replaced by the four square default.
  EXPECT_EQ(Configuration().GetStripedStrBaseButtonLabel(0), "NE");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::TARNIS_FOUR_SQUARE_OK1ABC);
  // Changing the stack type counts as an edit, so the just-read flag and its status text are both
  // cleared.
  EXPECT_FALSE(Configuration().IsJustRead());
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
}

TEST_F(StackSwitchPageTest, ThePageOffersEveryStackTypeAndTheAdvancedButton) {
  wxComboBox* list = Page().GetStackTypeComboBox();
  size_t rows = 0;
  while (TConstants_Qdr::STACK_TYPE_LIST[rows].caption) ++rows;
  ASSERT_EQ(list->GetCount(), rows);
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    // Every row must carry its stack type item as client data, and its caption must match the row
    // text.
    const auto* row = static_cast<const TStackTypeItem*>(list->GetClientData(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(list->GetString(i), row->caption);
  }
  EXPECT_TRUE(list->HasFlag(wxCB_READONLY));
  auto* button = dynamic_cast<wxButton*>(Page().FindWindow(TDevicePanel_Qdr::ID_BUTTON_ADVANCED));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Advanced settings...");
  // The device name label is found by its text and its 15-point font among the page's direct
  // children.
  bool named = false;
  for (wxWindow* child : Page().GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child))
      named |= text->GetLabel() == "Quadrix" && text->GetFont().GetPointSize() == 15;
  EXPECT_TRUE(named);
}
