// The stack switch page: its summary and its stack type list.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

#include "Qdr_device_page.h"
#include "gui_test_support.h"
#include "qdr_summary_texts.h"

namespace {

class StackSwitchPageTest : public ConfiguratorTest {
 protected:
  void SetUp() override {
    ConfiguratorTest::SetUp();
    SendCommand(frame, ID_MENU_DEVICE + 1);
  }
  TDevice_Qdr& StackSwitch() { return dynamic_cast<TDevice_Qdr&>(frame->CurrentDevice()); }
  TConfiguration_Qdr& Configuration() { return *StackSwitch().GetConfiguration_Qdr(); }
  TDevicePanel_Qdr& Page() { return dynamic_cast<TDevicePanel_Qdr&>(*StackSwitch().GetDevicePanel()); }
};

}  // namespace

TEST_F(StackSwitchPageTest, AFreshStackSwitchIsSummarisedExactly) {
  EXPECT_EQ(TDevicePanel_Qdr::SummaryText(TConfiguration_Qdr()), wxString(qdr_summary::FRESH));
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), wxString(qdr_summary::FRESH));
  EXPECT_EQ(Page().GetStackTypeComboBox()->GetValue(), "Orvel Stack Selector");
}

TEST_F(StackSwitchPageTest, TheSummaryFollowsTheStackType) {
  struct TCase {
    uint8_t stackType;
    const char* present;
    const char* absent;
  };
  const TCase cases[] = {
      {MIRAST_STACK_DESIGN, "Stack type: Mirast Stack Design\n", "connected antennas"},
      {SORVIK_STACK, "Stack type: Sorvik Stack\n", "connected antennas"},
      {QUENDA_R8_ANTENNA_SWITCH, "  - connected antennas: 1,2,3,4,5,6,7,8\n", "main radio feed"},
      {TARNIS_FOUR_SQUARE, "  - in exclusive mode:\n", "/toggle"},
      {QUENDA_V2_VERTICAL_ARRAY, "  - in exclusive mode:\n", "connected antennas"},
      {QUENDA_S3_STACK, "  - in exclusive/toggle mode:\n", "subradio feed"},
  };
  for (const TCase& c : cases) {
    TConfiguration_Qdr configuration;
    configuration.SetStackType(c.stackType);
    const wxString summary = TDevicePanel_Qdr::SummaryText(configuration);
    EXPECT_TRUE(summary.Contains(c.present)) << int(c.stackType) << "\n" << summary;
    EXPECT_FALSE(summary.Contains(c.absent)) << int(c.stackType) << "\n" << summary;
  }
}

TEST_F(StackSwitchPageTest, MemoryLinesNameAuxAndSplitRxTx) {
  TConfiguration_Qdr configuration;
  configuration.SetTrSplitEnabled(true);
  t_status memory;
  memory.aux = 0x80 | 0x02;  // T/R split, antenna 2 on AUX
  memory.rx = 0x05;          // antennas 1 and 3
  memory.tx = 0x01;
  configuration.SetMemory(0, memory);
  const wxString summary = TDevicePanel_Qdr::SummaryText(configuration);
  EXPECT_TRUE(summary.Contains("Memory 1: AUX(2), RX: 1+3, TX: 1\n")) << summary;

  configuration.SetGenerMemDescription(false);
  configuration.SetAllowMemoryModification(false);
  configuration.SetDispTxRxSimultan(true);
  configuration.SetDispTxRxInTwoLines(true);
  const wxString other = TDevicePanel_Qdr::SummaryText(configuration);
  EXPECT_TRUE(other.Contains("    - Memory 1 description: Memory 1                \n")) << other;
  EXPECT_TRUE(other.Contains("  - memories cannot be modified by buttons\n")) << other;
  EXPECT_TRUE(other.Contains("    - TX,RX comb. displayed simultan. in two lines\n")) << other;
}

TEST_F(StackSwitchPageTest, ChoosingAStackTypeTakesItsDefaultsButKeepsTheCallSign) {
  Configuration().SetCallSign(wxString("OK1ABC"));
  Configuration().SetBaseButtonLabel(0, wxString("XX"));
  Configuration().SetJustRead();
  StackSwitch().UpdateControls();
  ASSERT_EQ(frame->GetStatusBar()->GetStatusText(1), "Configuration read from the device");

  wxComboBox* list = Page().GetStackTypeComboBox();
  const int row = list->FindString("Tarnis Four Square", true);
  ASSERT_NE(row, wxNOT_FOUND);
  list->SetSelection(row);
  wxCommandEvent event(wxEVT_COMBOBOX, TDevicePanel_Qdr::ID_COMBO_STACK_TYPE);
  event.SetEventObject(list);
  event.SetInt(row);
  list->GetEventHandler()->ProcessEvent(event);

  EXPECT_EQ(Configuration().GetStackType(), TARNIS_FOUR_SQUARE);
  EXPECT_EQ(Configuration().GetStrCallSign(), wxString("OK1ABC").Pad(6));
  EXPECT_EQ(Configuration().GetStripedStrBaseButtonLabel(0), "NE");
  EXPECT_EQ(Page().GetSummaryControl()->GetValue(), qdr_summary::TARNIS_FOUR_SQUARE_OK1ABC);
  EXPECT_FALSE(Configuration().IsJustRead());
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
}

TEST_F(StackSwitchPageTest, ThePageOffersEveryStackTypeAndTheAdvancedButton) {
  wxComboBox* list = Page().GetStackTypeComboBox();
  size_t rows = 0;
  while (TConstants_Qdr::STACK_TYPE_LIST[rows].caption) ++rows;
  ASSERT_EQ(list->GetCount(), rows);
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    const auto* row = static_cast<const TStackTypeItem*>(list->GetClientData(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(list->GetString(i), row->caption);
  }
  EXPECT_TRUE(list->HasFlag(wxCB_READONLY));
  auto* button = dynamic_cast<wxButton*>(Page().FindWindow(TDevicePanel_Qdr::ID_BUTTON_ADVANCED));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Advanced settings...");
  bool named = false;
  for (wxWindow* child : Page().GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child))
      named |= text->GetLabel() == "Quadrix" && text->GetFont().GetPointSize() == 15;
  EXPECT_TRUE(named);
}
